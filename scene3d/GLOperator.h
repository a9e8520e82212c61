// Back-end operators: every OpenGL call a canvas needs to draw a frame, made
// through one operator object that the canvas owns for its whole life.
#pragma once

#include "scene3d/Math3D.h"

#include <functional>
#include <memory>

class wxGLCanvas;
class wxGLContext;
class wxZO3DCamera;
class wxZO3DModel;
class wxZO3DWorld;

namespace NZoGL {
class CWindowContext;
}

// A light that a canvas may configure; it is told the index it occupies.
class wxZO3DLight
{
public:
    virtual ~wxZO3DLight();
    virtual void Setup(int index) = 0;
};

class wxZO3DLibOperator
{
public:
    virtual ~wxZO3DLibOperator();
    // Makes the context current and sets the fixed-function state the first time.
    virtual void SetupState() = 0;
    virtual void Clear(const wxZO3DColor& background) = 0;
    virtual void SetupLighting(const wxZO3DColor& ambient) = 0;
    virtual void ApplyCamera(const std::shared_ptr<wxZO3DCamera>& camera) = 0;
    virtual void SetupLight(const std::shared_ptr<wxZO3DLight>& light, int index) = 0;
    virtual void DrawWorld(const std::shared_ptr<wxZO3DWorld>& world, int pass) = 0;
    // One layer of the world (see wxZO3DWorld::RenderLayer). An operator
    // that knows no layers draws the whole world for the scene layer.
    virtual void DrawWorldLayer(const std::shared_ptr<wxZO3DWorld>& world, int pass, int layer);
    // A picture of what the frame holds so far (its colours, with the view
    // they were drawn in), for DrawKeptPicture to put back; false
    // (nothing kept) where the operator cannot keep one.
    virtual bool KeepPicture() { return false; }
    // Puts the kept picture into the frame in place of clearing it; false,
    // with the frame untouched, when there is none or the view (viewport,
    // projection, camera) is no longer the one it was drawn in.
    virtual bool DrawKeptPicture() { return false; }
    // Draws the scene into the kept picture again inside the window rectangle
    // that the world box (x0, y0, x1, y1 at z = 0) covers, cleared to the
    // background there first, then puts the picture into the frame;
    // drawScene gets the world box that the rectangle covers (null when the
    // view gives none). False,
    // with the frame untouched, when there is no picture to draw into or
    // DrawKeptPicture fails.
    virtual bool RedrawKeptPictureArea(const float box[4], const wxZO3DColor& background,
                                       const std::function<void(const float*)>& drawScene)
    {
        (void)box;
        (void)background;
        (void)drawScene;
        return false;
    }
    virtual void DropKeptPicture() {}
    // Finishes the frame and presents it.
    virtual void Flush() = 0;
    virtual void SetViewportSize(const std::shared_ptr<wxZO3DCamera>& camera, const int size[2]) = 0;
    // The display lists / textures of the model's own shapes (children are not visited).
    virtual void CompileModel(wxZO3DModel* model) = 0;
    virtual void UploadModelTextures(wxZO3DModel* model) = 0;
    virtual void MakeCurrent() = 0;
};

// OpenGL 1.x for every step; making a context current and presenting are left
// to the derived operators.
class wxZO3DGLOperator : public wxZO3DLibOperator
{
public:
    void SetupState() override;
    void Clear(const wxZO3DColor& background) override;
    void SetupLighting(const wxZO3DColor& ambient) override;
    void ApplyCamera(const std::shared_ptr<wxZO3DCamera>& camera) override;
    void SetupLight(const std::shared_ptr<wxZO3DLight>& light, int index) override;
    void DrawWorld(const std::shared_ptr<wxZO3DWorld>& world, int pass) override;
    void DrawWorldLayer(const std::shared_ptr<wxZO3DWorld>& world, int pass, int layer) override;
    void Flush() override;
    void SetViewportSize(const std::shared_ptr<wxZO3DCamera>& camera, const int size[2]) override;
    void CompileModel(wxZO3DModel* model) override;
    void UploadModelTextures(wxZO3DModel* model) override;
    void MakeCurrent() override {}
    virtual void SwapBuffers() {}

protected:
    // Whether drawing a world clears the gradients' stencil numbers at its
    // end (see wxZO3DShape::CStencilClearBatch).
    virtual bool ClearsStencilAtEnd() const { return true; }
    // How many shapes drawing a world sends between flushes (see
    // wxZO3DShape::CFlushPacing); 0, never.
    virtual int ShapesPerFlush() const { return 0; }

private:
    void DrawLayerOf(wxZO3DWorld& world, int pass, int layer, bool clearsStencilAtEnd);
    static void ClearDepthAndStencil();

    bool m_stateReady = false;
};

// The operator of an on-screen window: makes the window's GLX context current
// (releasing the headless context first) and swaps the window's buffers.
// Neither the context nor the window is owned; the window must outlive it.
class wxZO3DGLContextOperator : public wxZO3DGLOperator
{
public:
    wxZO3DGLContextOperator(wxGLContext* context, wxGLCanvas* window);
    ~wxZO3DGLContextOperator() override;

    void MakeCurrent() override;
    void SwapBuffers() override;
    // The picture is a framebuffer object of the window's context that the
    // back buffer's colours are copied into and back from.
    bool KeepPicture() override;
    bool DrawKeptPicture() override;
    bool RedrawKeptPictureArea(const float box[4], const wxZO3DColor& background,
                               const std::function<void(const float*)>& drawScene) override;
    void DropKeptPicture() override;

private:
    struct SPicture;

    wxGLContext* m_context;
    wxGLCanvas* m_window;
    std::shared_ptr<NZoGL::CWindowContext> m_handle;
    std::unique_ptr<SPicture> m_picture;
};
