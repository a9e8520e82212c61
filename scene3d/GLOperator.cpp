#include "scene3d/GLOperator.h"

#include "platform/gl/GLContext.h"
#include "scene3d/Camera.h"
#include "scene3d/Model.h"
#include "scene3d/Shape.h"
#include "scene3d/Texture.h"

#include <GL/gl.h>

wxZO3DLight::~wxZO3DLight() = default;

wxZO3DLibOperator::~wxZO3DLibOperator() = default;

void wxZO3DGLOperator::SetupState()
{
    MakeCurrent();
    if (m_stateReady)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glAlphaFunc(GL_GREATER, 0.0f);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    // Blending and the alpha test are switched on by the shapes around their
    // translucent groups.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    wxZO3DTexture::NoteMaxTextureSize(maxTextureSize);
    m_stateReady = true;
}

void wxZO3DGLOperator::Clear(const wxZO3DColor& background)
{
    glClearColor(background.GetRed(), background.GetGreen(), background.GetBlue(), background.GetAlpha());
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void wxZO3DGLOperator::SetupLighting(const wxZO3DColor& ambient)
{
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient.GetData());
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
}

void wxZO3DGLOperator::ApplyCamera(const std::shared_ptr<wxZO3DCamera>& camera)
{
    if (camera)
        camera->Apply();
}

void wxZO3DGLOperator::SetupLight(const std::shared_ptr<wxZO3DLight>& light, int index)
{
    if (light)
        light->Setup(index);
}

void wxZO3DGLOperator::DrawWorld(const std::shared_ptr<wxZO3DWorld>& world, int pass)
{
    if (!world)
        return;
    // Gradient fills clear their stencil bits together where they can.
    wxZO3DShape::CStencilClearBatch batch(ClearsStencilAtEnd());
    wxZO3DShape::CFlushPacing pacing(ShapesPerFlush());
    world->Render(pass);
}

void wxZO3DGLOperator::Flush()
{
    glFlush();
    SwapBuffers();
}

void wxZO3DGLOperator::SetViewportSize(const std::shared_ptr<wxZO3DCamera>& camera, const int size[2])
{
    if (!camera)
        return;
    camera->SetViewportWidth(size[0]);
    camera->SetViewportHeight(size[1]);
}

void wxZO3DGLOperator::CompileModel(wxZO3DModel* model)
{
    if (model)
        model->CompileShapes();
}

void wxZO3DGLOperator::UploadModelTextures(wxZO3DModel* model)
{
    if (model)
        model->UploadTextures();
}

// ---------------------------------------------------------------- window

wxZO3DGLContextOperator::wxZO3DGLContextOperator(wxGLContext* context, wxGLCanvas* window)
    : m_context(context)
    , m_window(window)
{
    if (m_context && m_window)
        m_handle = NZoGL::CWindowContext::Create(m_context, m_window);
}

wxZO3DGLContextOperator::~wxZO3DGLContextOperator() = default;

void wxZO3DGLContextOperator::MakeCurrent()
{
    if (m_handle)
        m_handle->MakeCurrent();
}

void wxZO3DGLContextOperator::SwapBuffers()
{
    if (m_handle)
        m_handle->SwapBuffers();
}
