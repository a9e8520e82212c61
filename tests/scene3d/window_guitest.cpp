/*
 * Draws the same scene in turn into an on-screen wxGLCanvas and a headless framebuffer, to check
 * that two GL contexts can alternate without disturbing each other. Each target has its own
 * operator and SScene, and the background colour tells which one was read. Around the drawing, a
 * texture made in the window's context is followed until it is deleted while the headless context
 * is current.
 */
#include "SceneTestSupport.h"

#include "platform/gl/GLAttributes.h"
#include "scene3d/Camera.h"
#include "scene3d/GLOperator.h"
#include "scene3d/Texture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <memory>

namespace {

using V = wxZO3DVector;

// Reads from whichever context and read buffer are current, with y counted from the bottom.
std::array<int, 4> ReadPixel(int x, int y)
{
    unsigned char p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// A red triangle over the left half of a 64 × 48 view, drawn through an operator.
struct SScene
{
    SScene()
    {
        camera->GetMatrix().SetTranslation(V(0, 0, wxZO3DGetDepthRange() / 2));
        world->SetRootModel(root);
        // Without lighting the triangle's colour reaches the pixels unchanged, so the test can
        // compare for exact red.
        shape->AddFlags(wxZO3DShape::kLightingOff);
        root->GetShapes().push_back(shape);
        // With the origin in the view's centre, pixel (8, 24) is the point (-24, 0), inside the
        // triangle, and (56, 24) is (24, 0), outside it.
        auto triangle = AddPrimitive<wxZO3DPolygonPrimitive>(*shape, {{-30, -20, 0}, {0, -20, 0}, {-30, 20, 0}});
        triangle->SetColour(wxZO3DColor(1, 0, 0, 1));
    }
    void Render(wxZO3DLibOperator& op, const wxZO3DColor& background)
    {
        const int size[2] = {64, 48};
        op.SetViewportSize(camera, size);
        op.SetupState();
        op.Clear(background);
        op.ApplyCamera(camera);
        op.DrawWorld(world, 1);
    }
    // The order of these members matters: root is built from world, and shape from root.
    std::shared_ptr<wxZO3DOrthoCamera> camera = std::make_shared<wxZO3DOrthoCamera>();
    std::shared_ptr<wxZO3DWorld> world = std::make_shared<wxZO3DWorld>();
    std::shared_ptr<wxZO3DModel> root = std::make_shared<wxZO3DModel>(world.get(), nullptr);
    std::shared_ptr<CTestShape> shape = std::make_shared<CTestShape>(root.get());
};

TEST(WindowOperator, DrawsInTurnWithTheHeadlessContext)
{
    const int* attributes = GetBestGLAttributes(nullptr);
    ASSERT_NE(attributes, nullptr);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "GL", wxDefaultPosition, wxSize(160, 120));
    wxGLCanvas* canvas = new wxGLCanvas(frame, wxID_ANY, attributes, wxDefaultPosition, wxSize(64, 48));
    frame->Show();
    auto glContext = std::make_unique<wxGLContext>(canvas);
    // A GL context needs a window that is on screen, so this yields until the canvas is shown, for
    // 200 turns of 10 ms at most.
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    wxYield();
    auto windowOp = std::make_unique<wxZO3DGLContextOperator>(glContext.get(), canvas);

    NZoGL::CFramebuffer framebuffer;
    ASSERT_TRUE(framebuffer.Create(64, 48));
    wxZO3DGLOperator headlessOp;
    SScene windowScene, headlessScene;
    const std::array<int, 4> red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, green = {0, 255, 0, 255};

    // A texture uploaded in the window's context ...
    windowOp->MakeCurrent();
    auto texture = std::make_unique<wxZO3DTexture>();
    texture->SetImage(wxImage(4, 4, true));
    texture->Upload();
    const unsigned textureName = texture->GetTextureName();
    ASSERT_NE(textureName, 0u);

    for (int round = 0; round < 2; ++round) {
        // In the second round the headless context is still current here, so the operator must
        // switch to its own context during Render.
        windowScene.Render(*windowOp, wxZO3DColor(0, 0, 1, 1));
        glFinish();
        // Nothing has been presented before Flush, so the drawn frame is still in the back buffer.
        glReadBuffer(GL_BACK);
        EXPECT_EQ(ReadPixel(8, 24), red) << "window, round " << round;
        EXPECT_EQ(ReadPixel(56, 24), blue) << "window, round " << round;

        ASSERT_TRUE(framebuffer.Bind());
        headlessScene.Render(headlessOp, wxZO3DColor(0, 1, 0, 1));
        glFinish();
        EXPECT_EQ(ReadPixel(8, 24), red) << "headless, round " << round;
        EXPECT_EQ(ReadPixel(56, 24), green) << "headless, round " << round;
    }
    // Presenting makes the window's context current again.
    windowOp->Flush();
    EXPECT_FALSE(NZoGL::CHeadlessContext::Get()->IsCurrent());
    EXPECT_TRUE(NZoGL::CContext::GetCurrent());

    // ... is deleted in that context even while the headless one is current.
    ASSERT_TRUE(framebuffer.Bind());
    texture.reset();
    // The deletion had to switch contexts and must put the headless one back.
    EXPECT_TRUE(NZoGL::CHeadlessContext::Get()->IsCurrent());
    // Texture names belong to a context, so the question has to be asked in the window's own.
    windowOp->MakeCurrent();
    EXPECT_FALSE(glIsTexture(textureName));

    // Teardown runs from user to used: the operator holds pointers to the context and the canvas,
    // and the canvas goes with its frame.
    NZoGL::CWindowContext::ReleaseGlx();
    windowOp.reset();
    glContext.reset();
    frame->Destroy();
    wxYield();
}

} // namespace
