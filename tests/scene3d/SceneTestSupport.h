// Helpers of the scene tests: a headless framebuffer to draw into and read
// back, a scene with a camera drawn into it, and a minimal concrete shape that
// sends its primitives the way a shape's opaque group does (no display lists,
// no masks).
#pragma once

#include "platform/gl/GLContext.h"
#include "scene3d/Camera.h"
#include "scene3d/GLOperator.h"
#include "scene3d/Model.h"
#include "scene3d/Primitive.h"
#include "scene3d/Shape.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

class CTestShape : public wxZO3DShape
{
public:
    using wxZO3DShape::wxZO3DShape;
    CTestShape* Clone() const override { return new CTestShape(*this); }
    void Compile() override { ++compiled; }
    void Draw(int, const wxZO3DMatrix& colourMatrix) override
    {
        if (!GetModel() || !GetModel()->GetWorld())
            return;
        ++drawn;
        glShadeModel(GetStateA() == 0 ? GL_FLAT : GL_SMOOTH);
        for (const auto& primitive : GetPrimitives()) {
            if (primitive->GetTextures().empty()) {
                glDisable(GL_TEXTURE_2D);
            } else {
                glEnable(GL_TEXTURE_2D);
                for (const auto& texture : primitive->GetTextures())
                    texture->Bind();
            }
            auto* polygon = dynamic_cast<wxZO3DPolygonPrimitive*>(primitive.get());
            if (polygon) {
                static const GLenum modes[] = {GL_POLYGON, GL_TRIANGLES, GL_QUADS};
                const int mode = polygon->GetMode();
                glBegin(mode >= 0 && mode <= 2 ? modes[mode] : GL_POLYGON);
                polygon->Draw(colourMatrix);
                glEnd();
            } else {
                primitive->Draw(colourMatrix);
            }
        }
        glDisable(GL_TEXTURE_2D);
    }
    int compiled = 0;
    int drawn = 0;
};

// Adds vertices at the points to a primitive.
inline void AddPoints(wxZO3DPrimitive& primitive, std::initializer_list<std::array<float, 3>> points)
{
    for (const auto& p : points)
        primitive.GetVertices().emplace_back(wxZO3DVector(p[0], p[1], p[2]));
}

// A shape on a model with one primitive of the kind, the primitive owned by the shape.
template <typename Primitive>
std::shared_ptr<Primitive> AddPrimitive(CTestShape& shape, std::initializer_list<std::array<float, 3>> points)
{
    auto primitive = std::make_shared<Primitive>(&shape);
    AddPoints(*primitive, points);
    shape.GetPrimitives().push_back(primitive);
    return primitive;
}

// Draws into a headless framebuffer; reads pixels with y counted from the top.
class CHeadlessFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        ASSERT_TRUE(m_framebuffer.Create(Width(), Height()));
        ASSERT_TRUE(m_framebuffer.Bind());
    }
    virtual int Width() const { return 64; }
    virtual int Height() const { return 48; }

    std::array<int, 4> Pixel(int x, int yFromTop)
    {
        std::vector<unsigned char> rgba(size_t(Width()) * Height() * 4);
        EXPECT_TRUE(m_framebuffer.ReadRGBA(rgba.data()));
        const unsigned char* p = rgba.data() + (size_t(yFromTop) * Width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    NZoGL::CFramebuffer m_framebuffer;
};

using Rgba = std::array<int, 4>;

// A world with a root model seen by an orthographic camera at zoom 1, drawn
// into the headless framebuffer. Without mirroring, pixel column i shows x in
// [i - W/2, i - W/2 + 1] and row r (from the top) y in [H/2 - r, H/2 - r + 1]
// (y up); mirrored, as documents are drawn, row r shows y in
// [r - H/2, r - H/2 + 1] (y down).
class CSceneFixture : public CHeadlessFixture
{
protected:
    void SetUp() override
    {
        CHeadlessFixture::SetUp();
        camera->GetMatrix().SetTranslation(wxZO3DVector(0, 0, wxZO3DGetDepthRange() / 2));
        if (YDown())
            camera->AddFlags(wxZO3DCamera::kMirrorY);
        const int size[2] = {Width(), Height()};
        op.SetViewportSize(camera, size);
        world->SetRootModel(root);
    }
    virtual bool YDown() const { return false; }

    std::shared_ptr<wxZO3DModel> AddModel()
    {
        auto model = std::make_shared<wxZO3DModel>(world.get(), root.get());
        root->GetChildren().push_back(model);
        return model;
    }
    // A shape attached as the canvas attaches it: lighting and culling off.
    template <typename Shape>
    std::shared_ptr<Shape> AddShape(wxZO3DModel& model)
    {
        auto shape = std::make_shared<Shape>(&model);
        shape->AddFlags(wxZO3DShape::kLightingOff);
        shape->SetCulling(false);
        model.GetShapes().push_back(shape);
        return shape;
    }
    // Uploads the textures and compiles the display lists of the whole tree.
    void Prepare()
    {
        op.SetupState();
        root->UploadAll();
        root->CompileAll();
    }
    void Render(int pass = 1, const wxZO3DColor& background = wxZO3DColor(0, 0, 0, 1))
    {
        op.SetupState();
        op.Clear(background);
        op.ApplyCamera(camera);
        root->UpdateWorldMatrices();
        op.DrawWorld(world, pass);
        op.Flush();
    }
    // The pixel (column, row from the top) that shows the scene point (x, y).
    std::array<int, 2> PixelOf(float x, float y) const
    {
        const int column = int(std::floor(x + float(Width() / 2)));
        const int row = YDown() ? int(std::floor(y + float(Height() / 2)))
                                : int(std::floor(float(Height() - Height() / 2 + 1) - y));
        return {column, row};
    }
    std::array<int, 4> At(float x, float y)
    {
        const auto p = PixelOf(x, y);
        return Pixel(p[0], p[1]);
    }
    // Expects the colour at each scene point.
    struct SProbe {
        float x, y;
        Rgba colour;
    };
    void ExpectPixels(const std::vector<SProbe>& probes, const std::string& context = std::string())
    {
        for (const auto& p : probes)
            EXPECT_EQ(At(p.x, p.y), p.colour) << context << " at " << p.x << "," << p.y;
    }
    // The stencil value at the scene point (x, y).
    int StencilAt(float x, float y)
    {
        const auto p = PixelOf(x, y);
        GLint value = -1;
        glReadPixels(p[0], Height() - 1 - p[1], 1, 1, GL_STENCIL_INDEX, GL_INT, &value);
        return value;
    }

    std::shared_ptr<wxZO3DOrthoCamera> camera = std::make_shared<wxZO3DOrthoCamera>();
    std::shared_ptr<wxZO3DWorld> world = std::make_shared<wxZO3DWorld>();
    std::shared_ptr<wxZO3DModel> root = std::make_shared<wxZO3DModel>(world.get(), nullptr);
    wxZO3DGLOperator op;
};

