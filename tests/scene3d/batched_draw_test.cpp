// Drawing in one array call must give the pixels, and leave the current
// colour, that sending the vertices one by one gives; and gradient fills,
// whose stencil bit is cleared over a rectangle rather than by drawing the
// silhouette again, must leave the stencil as clear as they found it.
#include "SceneTestSupport.h"

#include "scene3d/PolygonShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using V = wxZO3DVector;

constexpr float kGround = -5.0f;

class BatchedDrawTest : public CSceneFixture
{
protected:
    int Width() const override { return 96; }
    int Height() const override { return 72; }

    std::vector<unsigned char> Pixels()
    {
        std::vector<unsigned char> rgba(size_t(Width()) * size_t(Height()) * 4);
        EXPECT_TRUE(m_framebuffer.ReadRGBA(rgba.data()));
        return rgba;
    }
    std::vector<unsigned char> Stencil()
    {
        std::vector<unsigned char> values(size_t(Width()) * size_t(Height()), 0xFF);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width(), Height(), GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, values.data());
        return values;
    }
    // Clears, sets the camera and the state a shape's group draws in, then draws.
    void DrawWith(int colourMode, const std::function<void()>& draw)
    {
        op.SetupState();
        op.Clear(wxZO3DColor(0, 0, 0, 1));
        op.ApplyCamera(camera);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glShadeModel(colourMode == 0 ? GL_FLAT : GL_SMOOTH);
        // A ground behind the untilted shapes that the tilted ones cross:
        // depth rounding shows along the crossing.
        glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3f(-48, -36, kGround);
        glVertex3f(48, -36, kGround);
        glVertex3f(48, 36, kGround);
        glVertex3f(-48, 36, kGround);
        glEnd();
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        draw();
        glFinish();
    }
    std::array<float, 4> CurrentColour()
    {
        std::array<float, 4> colour{};
        glGetFloatv(GL_CURRENT_COLOR, colour.data());
        return colour;
    }
};

// Corners of a star (concave) or a regular polygon around (x, y), tilted
// in depth by `tilt` per unit of x.
std::vector<V> Ring(float x, float y, float radius, int corners, bool star, float tilt = 0.0f)
{
    std::vector<V> points;
    for (int k = 0; k < corners; ++k) {
        const float a = float(k) * 6.2831853f / float(corners) + 0.1f;
        const float r = star && k % 2 ? radius * 0.45f : radius;
        const float px = x + r * std::cos(a);
        points.emplace_back(px, y + r * std::sin(a), tilt * px);
    }
    return points;
}

// The k-th of a few distinct colours, some translucent.
wxZO3DColor Colour(size_t k)
{
    const float c = float(k % 7) / 6.0f;
    return wxZO3DColor(c, 1.0f - c, float(k % 3) / 2.0f, k % 4 == 3 ? 0.5f : 1.0f);
}

TEST_F(BatchedDrawTest, ArraysDrawWhatVertexCallsDraw)
{
    const wxZO3DMatrix tint(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1);
    const struct {
        std::string name;
        std::vector<V> points;
        int colourMode;
        bool tinted;
    } cases[] = {
        {"ellipse-like polygon, one colour", Ring(-10, 0, 28, 90, false), 0, false},
        {"star, one colour", Ring(5, 3, 30, 12, true), 0, false},
        {"polygon, per-vertex colours", Ring(0, 0, 30, 9, false), 1, false},
        {"star, per-vertex colours, tinted", Ring(-4, 2, 33, 14, true), 1, true},
        {"tilted polygon crossing the ground", Ring(3, -2, 30, 90, false, 0.37f), 0, false},
        {"tilted star crossing the ground, per-vertex colours", Ring(-3, 1, 32, 10, true, -0.61f), 1, false},
    };
    auto model = AddModel();
    auto shape = AddShape<CTestShape>(*model);
    for (const auto& c : cases) {
        shape->SetStateA(c.colourMode);
        const wxZO3DMatrix colourMatrix = c.tinted ? tint : wxZO3DMatrix();
        auto polygon = std::make_shared<wxZO3DPolygonPrimitive>(shape.get());
        for (size_t k = 0; k < c.points.size(); ++k) {
            wxZO3DVertex vertex(c.points[k]);
            vertex.SetColour(Colour(k));
            polygon->GetVertices().push_back(vertex);
        }
        DrawWith(c.colourMode, [&] {
            glBegin(GL_POLYGON);
            polygon->Draw(colourMatrix);
            glEnd();
        });
        const auto byVertex = Pixels();
        const auto colourByVertex = CurrentColour();
        DrawWith(c.colourMode, [&] { EXPECT_TRUE(polygon->DrawBatched(GL_POLYGON, colourMatrix)) << c.name; });
        EXPECT_EQ(Pixels(), byVertex) << c.name;
        EXPECT_EQ(CurrentColour(), colourByVertex) << c.name;
        // Something was drawn over the ground, so the comparison says something.
        DrawWith(c.colourMode, [] {});
        EXPECT_NE(byVertex, Pixels()) << c.name;
    }
}

TEST_F(BatchedDrawTest, GradientFansAndStripsDrawInOneCallAsVertexByVertex)
{
    auto model = AddModel();
    auto square = AddShape<wxZO3DPolygonShape>(*model);
    square->AddQuad(V(-40, -30, 0), V(40, -30, 0), V(40, 30, 0), V(-40, 30, 0));
    const wxZO3DMatrix tint(1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.75f);
    for (bool circular : {false, true}) {
        square->GetGradientPrimitives().clear();
        square->SetGradient(circular, V(-12, -5, 0), wxZO3DColor(1, 0.2f, 0, 1), V(20, 9, 0),
                            wxZO3DColor(0, 0.4f, 1, 0.6f));
        for (const wxZO3DMatrix& colourMatrix : {wxZO3DMatrix(), tint}) {
            const std::string name = std::string(circular ? "circular" : "linear") +
                                     (colourMatrix.IsIdentity() ? "" : ", tinted");
            DrawWith(1, [&] {
                glEnable(GL_BLEND);
                for (const auto& primitive : square->GetGradientPrimitives())
                    primitive->Draw(colourMatrix);
            });
            const auto byVertex = Pixels();
            const auto colourByVertex = CurrentColour();
            DrawWith(1, [&] {
                glEnable(GL_BLEND);
                for (const auto& primitive : square->GetGradientPrimitives()) {
                    auto* continuous = dynamic_cast<wxZO3DContinuousPrimitive*>(primitive.get());
                    ASSERT_TRUE(continuous) << name;
                    EXPECT_TRUE(continuous->DrawBatched(colourMatrix)) << name;
                }
            });
            glDisable(GL_BLEND);
            EXPECT_EQ(Pixels(), byVertex) << name;
            EXPECT_EQ(CurrentColour(), colourByVertex) << name;
        }
    }
    // Without per-vertex colours the strip's flat colours come from chosen
    // vertices only: that stays with the vertex calls.
    square->SetStateA(0);
    for (const auto& primitive : square->GetGradientPrimitives())
        EXPECT_FALSE(dynamic_cast<wxZO3DContinuousPrimitive&>(*primitive).DrawBatched(wxZO3DMatrix()));
}

// Leaves out the cells whose window rectangle (under the fixture's camera)
// lies wholly outside the window box, and counts them.
class CBoxCells : public wxZO3DContinuousPrimitive::CCellFilter
{
public:
    CBoxCells(const int box[4], int width, int height) : m_box(box), m_width(width), m_height(height) {}
    bool Misses(const wxZO3DVector* const corners[], size_t count) const override
    {
        float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
        for (size_t i = 0; i < count; ++i) {
            const float p[2] = {corners[i]->GetX() + float(m_width / 2), corners[i]->GetY() + float(m_height / 2)};
            for (int k = 0; k < 2; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        }
        const bool misses = high[0] < float(m_box[0] - 1) || low[0] > float(m_box[0] + m_box[2] + 1) ||
                            high[1] < float(m_box[1] - 1) || low[1] > float(m_box[1] + m_box[3] + 1);
        m_missed += misses ? 1 : 0;
        return misses;
    }
    int Missed() const { return m_missed; }

private:
    const int* m_box;
    int m_width, m_height;
    mutable int m_missed = 0;
};

// Under a scissor box, a gradient's fan and strips sent without the
// triangles and quads that lie outside it (by the shape's own test, and by
// a counting one for boxes that split them into several runs) give the
// pixels and leave the current colour of sending them whole.
TEST_F(BatchedDrawTest, GradientCellsOutsideTheScissorBoxDrawNothing)
{
    auto model = AddModel();
    auto square = AddShape<wxZO3DPolygonShape>(*model);
    square->AddQuad(V(-40, -30, 0), V(40, -30, 0), V(40, 30, 0), V(-40, 30, 0));
    square->SetStateA(1);
    const wxZO3DMatrix tint(1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.75f);
    const struct {
        bool circular;
        V p1, p2;
        int box[4]; // x, y from the bottom left, width, height
        bool tinted;
    } cases[] = {
        {true, V(-12, -5, 0), V(2, 3, 0), {50, 30, 40, 30}, false},  // the ring across its start
        {true, V(-12, -5, 0), V(2, 3, 0), {10, 8, 12, 40}, true},    // fan and ring on one side
        {true, V(20, 10, 0), V(8, 2, 0), {60, 40, 6, 5}, false},     // a few cells of each
        {true, V(0, 0, 0), V(20, 0, 0), {53, 41, 10, 10}, false},    // inner fan triangles whole
        {false, V(-10, 0, 0), V(15, 1, 0), {68, 10, 20, 50}, false}, // the band beyond p2 only
        {false, V(0, 0, 0), V(1, 20, 0), {10, 6, 30, 20}, true},     // the band beyond p1 only
    };
    for (const auto& c : cases) {
        square->GetGradientPrimitives().clear();
        square->SetGradient(c.circular, c.p1, wxZO3DColor(1, 0.2f, 0, 1), c.p2, wxZO3DColor(0, 0.4f, 1, 0.6f));
        const wxZO3DMatrix colourMatrix = c.tinted ? tint : wxZO3DMatrix();
        const std::string name = std::string(c.circular ? "circular" : "linear") + " within " +
                                 std::to_string(c.box[0]) + "," + std::to_string(c.box[1]);
        auto underScissor = [&](const std::function<void(wxZO3DContinuousPrimitive&)>& draw) {
            DrawWith(1, [&] {
                glEnable(GL_BLEND);
                glEnable(GL_ALPHA_TEST);
                glEnable(GL_SCISSOR_TEST);
                glScissor(c.box[0], c.box[1], c.box[2], c.box[3]);
                for (const auto& primitive : square->GetGradientPrimitives())
                    draw(dynamic_cast<wxZO3DContinuousPrimitive&>(*primitive));
                glDisable(GL_SCISSOR_TEST);
                glDisable(GL_BLEND);
                glDisable(GL_ALPHA_TEST);
            });
        };
        underScissor([&](wxZO3DContinuousPrimitive& p) { EXPECT_TRUE(p.DrawBatched(colourMatrix)) << name; });
        const auto whole = Pixels();
        const auto colourOfWhole = CurrentColour();
        const CBoxCells counted(c.box, Width(), Height());
        underScissor([&](wxZO3DContinuousPrimitive& p) {
            EXPECT_TRUE(p.DrawBatchedCells(colourMatrix, counted)) << name;
        });
        EXPECT_GT(counted.Missed(), 0) << name;
        EXPECT_EQ(Pixels(), whole) << name;
        EXPECT_EQ(CurrentColour(), colourOfWhole) << name;
        DrawWith(1, [&] {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.box[0], c.box[1], c.box[2], c.box[3]);
            square->DrawGradient(colourMatrix);
            glDisable(GL_SCISSOR_TEST);
        });
        EXPECT_EQ(Pixels(), whole) << name;
        EXPECT_EQ(CurrentColour(), colourOfWhole) << name;
    }
}

TEST_F(BatchedDrawTest, GradientFillsLeaveNoStencilBehind)
{
    // An outlined gradient ellipse (its silhouette reaches beyond its
    // vertices by the line width), a gradient square inside a mask (its bit is
    // the second layer's) and a gradient on a shape whose primitive cannot
    // be bounded (cleared by drawing its silhouette again).
    auto ellipseModel = AddModel();
    auto ellipse = AddShape<wxZO3DPolygonShape>(*ellipseModel);
    std::vector<V> corners = Ring(-20, 5, 16, 60, false);
    wxZO3DPolygonShape::PointList points;
    for (const auto& p : corners)
        points.push_back(std::make_shared<V>(p));
    ellipse->AddPolygon(points, true);
    ellipse->AddFlags(wxZO3DShape::kOutline);
    ellipse->SetLineWidth(4.0f);
    ellipse->SetOutlineColour(wxZO3DColor(1, 1, 1, 1));
    ellipse->SetGradient(true, V(-20, 5, 0), wxZO3DColor(1, 0, 0, 1), V(-8, 5, 0), wxZO3DColor(0, 0, 1, 1));

    auto maskModel = AddModel();
    auto mask = AddShape<wxZO3DPolygonShape>(*maskModel);
    mask->AddQuad(V(0, -20, 0), V(40, -20, 0), V(40, 20, 0), V(0, 20, 0));
    mask->SetMaskMode(false, wxZO3DMatrix(), wxZO3DMatrix(0.0f));
    auto insideModel = AddModel();
    auto inside = AddShape<wxZO3DPolygonShape>(*insideModel);
    inside->AddQuad(V(-5, -10, 0), V(45, -10, 0), V(45, 10, 0), V(-5, 10, 0));
    inside->SetGradient(false, V(0, 0, 0), wxZO3DColor(0, 1, 0, 1), V(40, 0, 0), wxZO3DColor(1, 1, 0, 1));
    auto closeModel = AddModel();
    auto close = mask->CloneFor(closeModel.get());
    close->SetStateB(wxZO3DShape::kMaskCloseLayer);
    closeModel->GetShapes().push_back(close);

    auto stripModel = AddModel();
    auto strip = AddShape<wxZO3DShape>(*stripModel);
    auto stripPrimitive = std::make_shared<wxZO3DTriangleStripPrimitive>(strip.get());
    AddPoints(*stripPrimitive, {{-40, -30, 0}, {-40, -15, 0}, {-25, -30, 0}, {-25, -15, 0}});
    strip->GetPrimitives().push_back(stripPrimitive);
    strip->SetGradient(false, V(-40, -30, 0), wxZO3DColor(1, 0, 1, 1), V(-25, -15, 0), wxZO3DColor(0, 1, 1, 1));
    int box[4];
    EXPECT_FALSE(strip->GetWindowBounds(box));

    Render(0);
    const auto stencil = Stencil();
    EXPECT_EQ(std::count(stencil.begin(), stencil.end(), 0), std::ptrdiff_t(stencil.size()));
    EXPECT_NE(At(-20.5f, 5.5f), (Rgba{0, 0, 0, 255}));  // the ellipse's gradient
    EXPECT_NE(At(20.5f, 0.5f), (Rgba{0, 0, 0, 255}));   // the masked gradient inside the mask
    EXPECT_EQ(At(43.5f, 0.5f), (Rgba{0, 0, 0, 255}));   // and not outside it
    EXPECT_NE(At(-32.5f, -22.5f), (Rgba{0, 0, 0, 255})); // the strip's gradient
}

} // namespace
