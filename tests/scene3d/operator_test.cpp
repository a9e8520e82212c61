/*
 * Drives the GL operators and reads the effect back through GL queries, pixel reads or the camera,
 * light and shape objects handed in. Two small subclasses replace virtual calls with counters or a
 * stored index, so a call can be checked without a window. GL state outlives an operator object,
 * so tests first set values that differ from the expected ones and put back some of what they
 * leave changed.
 */
#include "SceneTestSupport.h"

#include "scene3d/Camera.h"
#include "scene3d/GLOperator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = wxZO3DVector;

class CountingOperator : public wxZO3DGLOperator
{
public:
    void MakeCurrent() override { ++madeCurrent; }
    void SwapBuffers() override { ++swapped; }
    int madeCurrent = 0;
    int swapped = 0;
};

// The index starts at -1, so a Setup call with any index from 0 up can be told from no call.
class CIndexLight : public wxZO3DLight
{
public:
    void Setup(int i) override { index = i; }
    int index = -1;
};

class OperatorTest : public CHeadlessFixture
{
};

TEST_F(OperatorTest, FixedFunctionStateIsSetOncePerOperator)
{
    // Starting from the opposite values proves that SetupState wrote the state and did not merely
    // find it there.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_ALWAYS);
    CountingOperator op;
    op.SetupState();
    EXPECT_EQ(op.madeCurrent, 1);
    const GLenum enabled[] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_NORMALIZE};
    for (GLenum cap : enabled)
        EXPECT_TRUE(glIsEnabled(cap)) << std::hex << cap;
    // Configured, not enabled: the shapes switch them around translucent groups.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    const struct {
        GLenum name;
        GLint value;
    } values[] = {{GL_DEPTH_FUNC, GL_LESS},         {GL_DEPTH_WRITEMASK, GL_TRUE},
                  {GL_ALPHA_TEST_FUNC, GL_GREATER}, {GL_FRONT_FACE, GL_CCW},
                  {GL_CULL_FACE_MODE, GL_BACK},     {GL_BLEND_SRC, GL_SRC_ALPHA},
                  {GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA}};
    for (const auto& v : values) {
        // GL leaves the target unwritten when it rejects a query, and -1 matches none of the
        // expected values.
        GLint got = -1;
        glGetIntegerv(v.name, &got);
        EXPECT_EQ(got, v.value) << std::hex << v.name;
    }

    glDepthFunc(GL_ALWAYS);
    op.SetupState();
    EXPECT_EQ(op.madeCurrent, 2); // current every time ...
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_ALWAYS); // ... but the state only once
    // Put back by hand, since this operator will not set it again.
    glDepthFunc(GL_LESS);
}

TEST_F(OperatorTest, ClearLightingAndFlush)
{
    CountingOperator op;
    op.SetupState();
    // With all eight stencil bits writable, a read-back of 0 instead of 5 shows that Clear sets
    // its own clear value.
    glClearStencil(5);
    glStencilMask(0xFF);
    op.Clear(wxZO3DColor(1, 0, 0.5f, 1));
    // The blue component 0.5 becomes 127.5 of 255 and is stored as 128.
    EXPECT_EQ(Pixel(3, 3), (std::array<int, 4>{255, 0, 128, 255}));
    GLint stencil = -1;
    glReadPixels(3, 3, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
    EXPECT_EQ(stencil, 0);

    op.SetupLighting(wxZO3DColor(0.25f, 0.5f, 0.75f, 1));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    float ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[2], 0.75f);
    GLint twoSide = 0;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
    EXPECT_EQ(twoSide, 1);
    glDisable(GL_LIGHTING);

    auto light = std::make_shared<CIndexLight>();
    op.SetupLight(light, 3);
    EXPECT_EQ(light->index, 3);
    op.SetupLight(nullptr, 1);

    op.Flush(); // presents through the virtual SwapBuffers
    EXPECT_EQ(op.swapped, 1);
    wxZO3DGLOperator plain;
    plain.Flush(); // flushes, presents nothing
}

TEST_F(OperatorTest, ViewportSizeAndModelsWithoutChildren)
{
    wxZO3DGLOperator op;
    auto camera = std::make_shared<wxZO3DOrthoCamera>();
    const int size[2] = {320, 200};
    op.SetViewportSize(camera, size);
    EXPECT_EQ(camera->GetViewportWidth(), 320);
    EXPECT_EQ(camera->GetViewportHeight(), 200);

    wxZO3DWorld world;
    wxZO3DModel model(&world, nullptr);
    auto own = std::make_shared<CTestShape>(&model);
    model.GetShapes().push_back(own);
    auto child = std::make_shared<wxZO3DModel>(&world, &model);
    model.GetChildren().push_back(child);
    auto childShape = std::make_shared<CTestShape>(child.get());
    child->GetShapes().push_back(childShape);
    // Both calls handle the model's own shapes and do not descend, so the child's counter stays 0.
    // A null model is accepted.
    op.CompileModel(&model);
    op.UploadModelTextures(&model);
    op.CompileModel(nullptr);
    op.UploadModelTextures(nullptr);
    EXPECT_EQ(own->compiled, 1);
    EXPECT_EQ(childShape->compiled, 0);
    op.DrawWorld(nullptr, 1);
    op.ApplyCamera(nullptr);
}

TEST(ContextOperator, WithoutContextOrWindowDoesNothing)
{
    // Dropping the current context first lets the last check show that neither call brings one
    // back.
    NZoGL::CHeadlessContext::Release();
    wxZO3DGLContextOperator op(nullptr, nullptr);
    op.MakeCurrent();
    op.SwapBuffers();
    EXPECT_FALSE(NZoGL::CContext::GetCurrent());
}

} // namespace
