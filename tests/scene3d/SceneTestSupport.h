// Helpers of the scene tests: a headless framebuffer to draw into and read
// back, and a minimal concrete shape that sends its primitives the way a
// shape's opaque group does (no display lists, no masks).
#pragma once

#include "platform/gl/GLContext.h"
#include "scene3d/Model.h"
#include "scene3d/Primitive.h"
#include "scene3d/Shape.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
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
        primitive.GetVertices().push_back(std::make_shared<wxZO3DVertex>(wxZO3DVector(p[0], p[1], p[2])));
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
