/*
 * Tests the primitive kinds first as plain geometry and then as drawn pixels. The geometry tests
 * add primitives to one shape under one model and check picking, selection, boxes, colours and
 * cloning; a change to the model's matrix or stroke settings therefore affects the later checks of
 * the same test. The drawing tests put a shape into a scene, render it and read single pixels at
 * known scene positions. The last test counts the polygons GL receives, because overlapping parts
 * of a stroke cannot be told apart by colour.
 */
#include "SceneTestSupport.h"

#include "scene3d/Camera.h"
#include "scene3d/GLOperator.h"
#include "scene3d/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using V = wxZO3DVector;

class PrimitiveTest : public ::testing::Test
{
protected:
    // The order of these members matters: the model takes the world's address and the shape the
    // model's, and members are constructed in declaration order and destroyed in reverse.
    wxZO3DWorld world;
    wxZO3DModel model{&world, nullptr};
    CTestShape shape{&model};

    // Casts a ray from z = 5 straight down, so a figure in the plane z = 0 is met at (x, y, 0).
    bool Cast(wxZO3DPrimitive& p, float x, float y, V& hit)
    {
        return p.IntersectRay(V(x, y, 5), V(0, 0, -1), hit);
    }
};

TEST_F(PrimitiveTest, StripsSlideAndFansTurn)
{
    // The same four points give different faces. The strip's triangles 0-1-2 and 1-2-3 fill the
    // unit square. The fan's triangles 0-1-2 and 0-2-3 leave out the part on the right, where
    // (0.9, 0.8) lies.
    auto strip = AddPrimitive<wxZO3DTriangleStripPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    auto fan = AddPrimitive<wxZO3DTriangleFanPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    V hit;
    ASSERT_TRUE(Cast(*strip, 0.9f, 0.8f, hit));
    EXPECT_TRUE(hit.IsEqual(V(0.9f, 0.8f, 0)));
    EXPECT_FALSE(Cast(*fan, 0.9f, 0.8f, hit));
    EXPECT_TRUE(Cast(*fan, 0.2f, 0.2f, hit));

    auto polygon = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    EXPECT_TRUE(Cast(*polygon, 1.9f, 1.9f, hit));
    // A ray in the polygon's plane never hits it.
    EXPECT_FALSE(polygon->IntersectRay(V(-1, 1, 0), V(1, 0, 0), hit));
    // World space: the model's matrix moves what the ray meets.
    model.GetMatrix().SetTranslation(V(10, 0, 0));
    // Carries the new translation into the world matrix before the rays are cast. The square then
    // spans x from 10 to 12, so x = 1 misses and x = 11 hits.
    model.UpdateWorldMatrix();
    EXPECT_FALSE(Cast(*polygon, 1, 1, hit));
    ASSERT_TRUE(Cast(*polygon, 11, 1, hit));
    EXPECT_TRUE(hit.IsEqual(V(11, 1, 0)));
}

TEST_F(PrimitiveTest, TooFewVerticesOrNoOwnerNeverHit)
{
    V hit;
    auto fan = AddPrimitive<wxZO3DTriangleFanPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(Cast(*fan, 0.2f, 0.2f, hit)); // a fan needs four
    // Three vertices do not complete the first quad of a quad strip, so there is no face to meet.
    auto quads = AddPrimitive<wxZO3DQuadStripPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(Cast(*quads, 0.2f, 0.2f, hit));
    // Without a shape there is no model to place the points in the world. The tests answer false,
    // and the centre is the origin instead of the mean (1/3, 1/3, 0).
    wxZO3DPolygonPrimitive orphan(nullptr);
    AddPoints(orphan, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(Cast(orphan, 0.2f, 0.2f, hit));
    EXPECT_FALSE(orphan.HitTest(V(0, 0, -1), V(0, 0, 1), true));
    EXPECT_TRUE(orphan.GetCenter(false).IsEqual(V(0, 0, 0)));
    // The same holds one level up: this primitive has a shape, but the shape has no model.
    CTestShape unbound(nullptr);
    auto loose = AddPrimitive<wxZO3DPolygonPrimitive>(unbound, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(Cast(*loose, 0.2f, 0.2f, hit));
    // Polylines are never picked.
    auto line = AddPrimitive<wxZO3DPolylinePrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(Cast(*line, 0.2f, 0.2f, hit));
}

TEST_F(PrimitiveTest, ThinLinesArePickedWidened)
{
    // A line list quad 0.2 units high around y = 0; the widened quad reaches
    // 5.5 × width × 0.1 beyond the centre line.
    auto line = AddPrimitive<wxZO3DLineListPrimitive>(shape, {{0, -0.1f, 0}, {4, -0.1f, 0}, {4, 0.1f, 0}, {0, 0.1f, 0}});
    V hit;
    // The user float is the stroke width. At width 1 the reach is 5.5 × 1 × 0.1 = 0.55, so y = 0.5
    // hits and y = 0.6 misses.
    model.SetUserFloat(1);
    EXPECT_TRUE(Cast(*line, 2, 0.5f, hit));
    EXPECT_FALSE(Cast(*line, 2, 0.6f, hit));
    // Taken literally, this width would reach only 0.0055 from the centre line, and a ray at y =
    // 0.5 would miss.
    model.SetUserFloat(0.01f); // below 0.05 counts as 1
    EXPECT_TRUE(Cast(*line, 2, 0.5f, hit));
    // The widening formula would give a reach of 11 here. The quad keeps its own half height of
    // 0.1 instead, so 0.5 misses and 0.05 hits.
    model.SetUserFloat(20); // wide strokes are picked as drawn
    EXPECT_FALSE(Cast(*line, 2, 0.5f, hit));
    EXPECT_TRUE(Cast(*line, 2, 0.05f, hit));

    // Strokes that follow the zoom are picked by their box.
    auto stroke = AddPrimitive<wxZO3DLineStripPrimitive>(shape, {{0, 0, 0}, {4, 4, 0}, {8, 0, 0}});
    // The box spans x from 0 to 8 and y from 0 to 4, so (1, 3) counts although the triangle of the
    // three points is only 1 high at x = 1. Selection by a quad uses the box in the same way.
    model.m_followsZoom = true;
    EXPECT_TRUE(Cast(*stroke, 1, 3, hit));
    EXPECT_FALSE(Cast(*stroke, 9, 1, hit));
    EXPECT_TRUE(stroke->IntersectsQuad(V(1, -1, 1), V(1, 5, 1), V(1, 5, -1), V(1, -1, -1)));
    model.m_followsZoom = false;
    EXPECT_FALSE(Cast(*stroke, 1, 3, hit)); // the triangle walk: in the box, outside the stroke
    EXPECT_TRUE(Cast(*stroke, 4, 1, hit));
}

TEST_F(PrimitiveTest, QuadSelection)
{
    auto polygon = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    // The selecting quad is a wall standing on the plane z = 0. At x = 1 it cuts through the
    // square; at x = 3 it stands beside it.
    EXPECT_TRUE(polygon->IntersectsQuad(V(1, -1, 1), V(1, 3, 1), V(1, 3, -1), V(1, -1, -1)));
    EXPECT_FALSE(polygon->IntersectsQuad(V(3, -1, 1), V(3, 3, 1), V(3, 3, -1), V(3, -1, -1)));
    auto strip = AddPrimitive<wxZO3DTriangleStripPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_TRUE(strip->IntersectsQuad(V(0.5f, -1, 1), V(0.5f, 3, 1), V(0.5f, 3, -1), V(0.5f, -1, -1)));
}

TEST_F(PrimitiveTest, HalfSpaceTests)
{
    // HitTest takes a point of the plane, its normal and a flag. With true all vertices must lie
    // in front of the plane, with false one is enough.
    auto flat = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(flat->HitTest(V(0, 0, 0), V(0, 0, 1), true)); // on the plane is not positive
    EXPECT_FALSE(flat->HitTest(V(0, 0, 0), V(0, 0, 1), false));
    // The plane x = 0.5 has only the vertex (1, 0, 0) in front, so the answer is true for one
    // vertex and false for all.
    EXPECT_TRUE(flat->HitTest(V(0.5f, 0, 0), V(1, 0, 0), false));
    EXPECT_TRUE(flat->HitTest(V(-1, 0, 0), V(1, 0, 0), false));
    EXPECT_FALSE(flat->HitTest(V(0.5f, 0, 0), V(1, 0, 0), true));
    EXPECT_TRUE(flat->HitTest(V(-1, 0, 0), V(1, 0, 0), true));
    // Without vertices, "all in front" holds trivially and "at least one in front" cannot hold.
    auto empty = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {});
    EXPECT_TRUE(empty->HitTest(V(0, 0, 0), V(0, 0, 1), true));
    EXPECT_FALSE(empty->HitTest(V(0, 0, 0), V(0, 0, 1), false));
}

TEST_F(PrimitiveTest, CentresBoxesAndNormals)
{
    auto square = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    EXPECT_TRUE(square->GetCenter(false).IsEqual(V(1, 1, 0)));
    EXPECT_TRUE(square->GetCenter(true).IsEqual(V(0, 0, 0)));
    auto far = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{10, 5, 0}, {20, 5, 0}, {15, 7, 0}});
    const wxZO3DRect box = far->GetBoundingRect();
    EXPECT_FLOAT_EQ(box.GetMinX(), 0); // the box always holds the origin
    EXPECT_FLOAT_EQ(box.GetMaxX(), 20);
    EXPECT_FLOAT_EQ(box.GetMinY(), 0);

    // Bit for bit the box of including the points one by one, also with
    // negative zeros and values that are not numbers.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The lists cover ordinary values, zeros of both signs, NaN in each coordinate and a single
    // point. The result of comparing with NaN depends on the order of the operands, so a faster
    // box computation can easily differ there.
    const std::vector<std::vector<std::array<float, 3>>> pointLists = {
        {{-3, 4, 1}, {5, -6, -2}, {1, 1, 7}},
        {{-0.0f, 2, -0.0f}, {-1, -0.0f, 3}},
        {{nan, 1, 2}, {-4, nan, -5}, {3, 2, nan}},
        {{2, 3, 4}},
    };
    for (const auto& points : pointLists) {
        auto primitive = std::make_shared<wxZO3DPolygonPrimitive>(&shape);
        // The reference box starts from the default rectangle and takes the points in list order,
        // since with NaN the order can change the outcome.
        wxZO3DRect expected;
        for (const auto& p : points) {
            primitive->GetVertices().emplace_back(V(p[0], p[1], p[2]));
            expected.Include(V(p[0], p[1], p[2]));
        }
        wxZO3DRect actual = primitive->GetBoundingRect();
        // The bytes are compared because == treats 0 and -0 as equal and NaN as unequal to itself.
        // Both would hide or fake a difference.
        EXPECT_EQ(std::memcmp(actual.GetMin()->GetData(), expected.GetMin()->GetData(), 4 * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(actual.GetMax()->GetData(), expected.GetMax()->GetData(), 4 * sizeof(float)), 0);
    }

    auto triangle = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    triangle->UpdateNormal();
    EXPECT_TRUE(triangle->GetNormal().IsEqual(V(0, 0, 1)));
    square->UpdateNormal();
    EXPECT_TRUE(square->GetNormal().IsEqual(V(0, 0, 1)));
    auto line = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}});
    // Two vertices define no plane, so UpdateNormal has to leave this normal as it was set.
    line->SetNormal(V(1, 2, 3));
    line->UpdateNormal();
    EXPECT_TRUE(line->GetNormal().IsEqual(V(1, 2, 3)));
}

TEST_F(PrimitiveTest, ElementColoursByKind)
{
    const wxZO3DColor red(1, 0, 0, 1);
    // Pairs a primitive with one entry per vertex that tells whether SetColour should reach that
    // vertex.
    struct SCase
    {
        std::shared_ptr<wxZO3DPrimitive> primitive;
        std::vector<bool> coloured;
    };
    const std::initializer_list<std::array<float, 3>> six = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0},
                                                             {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    // Strips and fans skip the first two vertices, which complete no face. The quad strip takes
    // vertices 2 and 4, one for each of its two quads. Line kinds colour all vertices, polygons
    // and polylines just the first.
    const SCase cases[] = {
        {AddPrimitive<wxZO3DTriangleStripPrimitive>(shape, six), {false, false, true, true, true, true}},
        {AddPrimitive<wxZO3DQuadStripPrimitive>(shape, six), {false, false, true, false, true, false}},
        {AddPrimitive<wxZO3DTriangleFanPrimitive>(shape, six), {false, false, true, true, true, true}},
        {AddPrimitive<wxZO3DLineStripPrimitive>(shape, six), {true, true, true, true, true, true}},
        {AddPrimitive<wxZO3DLineListPrimitive>(shape, six), {true, true, true, true, true, true}},
        {AddPrimitive<wxZO3DPolygonPrimitive>(shape, six), {true, false, false, false, false, false}},
        {AddPrimitive<wxZO3DPolylinePrimitive>(shape, six), {true, false, false, false, false, false}},
    };
    for (const SCase& c : cases) {
        c.primitive->SetColour(red);
        // typeid gives the actual class only when applied to a reference to a polymorphic object;
        // on the pointer it would name the pointer type.
        const wxZO3DPrimitive& primitive = *c.primitive;
        const char* kind = typeid(primitive).name();
        const auto& vertices = c.primitive->GetVertices();
        // Red has a green component of 0, so a vertex counts as coloured when its green is 0. This
        // relies on the default vertex colour having some green.
        for (size_t i = 0; i < vertices.size(); ++i)
            EXPECT_EQ(vertices[i].GetColour().GetGreen() == 0.0f, c.coloured[i])
                << kind << " vertex " << i;
        // GetColour returns the address of the first coloured vertex's colour, for example vertex
        // 2 in a strip. It points into the vertex list and so becomes invalid when that list
        // reallocates.
        const size_t first = size_t(std::find(c.coloured.begin(), c.coloured.end(), true) - c.coloured.begin());
        EXPECT_EQ(c.primitive->GetColour(), &vertices[first].GetColour()) << kind;
    }
    // With no vertex that carries the primitive's colour, be it because of the kind or because the
    // list is empty, GetColour gives null.
    wxZO3DContinuousPrimitive plain(&shape);
    AddPoints(plain, {{0, 0, 0}});
    EXPECT_EQ(plain.GetColour(), nullptr);
    EXPECT_EQ(wxZO3DPolygonPrimitive(&shape).GetColour(), nullptr);
}

TEST_F(PrimitiveTest, ClonesKeepTheirKindCopyTheirVerticesAndShareWhatTheyShould)
{
    auto strip = AddPrimitive<wxZO3DQuadStripPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    auto texture = std::make_shared<wxZO3DTexture>();
    texture->SetImage(wxImage(3, 5, true));
    strip->GetTextures().push_back(texture);
    // Clone hands back a raw pointer that the caller owns. The cast below checks that the copy is
    // still a quad strip and not just its base class.
    std::unique_ptr<wxZO3DPrimitive> clone(strip->Clone());
    EXPECT_NE(dynamic_cast<wxZO3DQuadStripPrimitive*>(clone.get()), nullptr);
    ASSERT_EQ(clone->GetVertices().size(), 4u);
    EXPECT_TRUE(clone->GetVertices()[3].GetPosition().IsEqual(V(1, 1, 0)));
    // Counted as four bytes for each pixel of the 3 × 5 image, which makes 60.
    EXPECT_EQ(strip->GetTextureMemory(), 3 * 5 * 4);

    CTestShape other(&model);
    // Both clones belong to the other shape and have their own vertices. They differ in the
    // textures: the shallow one points to the same texture object, the deep one gets a new object
    // of the same size.
    auto shallow = strip->CloneFor(&other);
    auto deep = strip->CloneDeepFor(&other);
    EXPECT_EQ(shallow->GetShape(), &other);
    EXPECT_TRUE(shallow->GetVertices()[1].GetPosition().IsEqual(V(1, 0, 0)));
    EXPECT_EQ(shallow->GetTextures()[0], texture);
    EXPECT_NE(deep->GetTextures()[0], texture);
    EXPECT_EQ(deep->GetTextures()[0]->GetWidth(), 3);
    EXPECT_TRUE(deep->GetVertices()[2].GetPosition().IsEqual(V(0, 1, 0)));
    EXPECT_NE(dynamic_cast<wxZO3DQuadStripPrimitive*>(deep.get()), nullptr);
    // Clones hold vertices of their own: moving the source's point moves no clone.
    strip->GetVertices()[1].GetPosition().SetY(7);
    EXPECT_FLOAT_EQ(clone->GetVertices()[1].GetPosition().GetY(), 0);
    EXPECT_FLOAT_EQ(shallow->GetVertices()[1].GetPosition().GetY(), 0);
    EXPECT_FLOAT_EQ(deep->GetVertices()[1].GetPosition().GetY(), 0);

    wxZO3DPolylinePrimitive polyline(&shape);
    // These settings belong to the polyline itself, so a Clone that copied only what primitives
    // have in common would lose them.
    polyline.SetWidth(3);
    polyline.SetStipplePattern(0x0F0F);
    polyline.SetStippleFactor(2);
    std::unique_ptr<wxZO3DPolylinePrimitive> polylineClone(polyline.Clone());
    EXPECT_FLOAT_EQ(polylineClone->GetWidth(), 3);
    EXPECT_EQ(polylineClone->GetStipplePattern(), 0x0F0F);
    EXPECT_EQ(polylineClone->GetStippleFactor(), 2);
}

TEST(Vertex, PositionsAreCopiedWithTheirMarker)
{
    wxZO3DVector point(1, 2, 3);
    point.SetFlag(1);
    wxZO3DVertex a(point);
    point.SetX(9);
    EXPECT_FLOAT_EQ(a.GetPosition().GetX(), 1);
    // The marker starts a new contour: it survives every copy, also the ones
    // a growing vertex list makes.
    std::vector<wxZO3DVertex> list;
    // A hundred insertions make the vector reallocate several times, so the early elements have
    // been moved or copied repeatedly.
    for (int i = 0; i < 100; ++i)
        list.push_back(a);
    // Default construction followed by assignment takes another path than the copy constructor,
    // and the marker has to survive it too.
    wxZO3DVertex b;
    b = list.front();
    for (const wxZO3DVertex* vertex : {&a, &list.front(), &list.back(), &b}) {
        EXPECT_EQ(vertex->GetPosition().GetFlag(), 1);
        EXPECT_TRUE(vertex->GetPosition().IsEqual(V(1, 2, 3)));
    }
    // The vertices share no position, so moving b leaves a at x = 1.
    b.GetPosition().SetX(5);
    EXPECT_FLOAT_EQ(a.GetPosition().GetX(), 1);
    EXPECT_TRUE(a.GetNormal().IsEqual(V(0, 0, 0)));
    EXPECT_FLOAT_EQ(a.GetColour().GetAlpha(), 1);
    wxZO3DColor marked(0.1f, 0.2f, 0.3f, 0.4f);
    // A colour has a marker of its own, and SetColour has to carry it along with the four
    // components.
    marked.SetFlag(1);
    a.SetColour(marked);
    EXPECT_EQ(a.GetColour().GetFlag(), 1);
    EXPECT_FLOAT_EQ(a.GetColour().GetAlpha(), 0.4f);
}

// ---------------------------------------------------------------- drawing

// A 64 × 48 view at zoom 1: pixel column i shows x in [i − 32, i − 31], pixel row
// r (from the top) shows y in [24 − r, 25 − r].
class RenderTest : public CSceneFixture
{
protected:
    // The base fixture is set up first. The model is then hung under the root, where Render finds
    // it, and lighting is turned off so that the pixels show the colours exactly as set.
    void SetUp() override
    {
        CSceneFixture::SetUp();
        root->GetChildren().push_back(model);
        model->GetShapes().push_back(shape);
        shape->AddFlags(wxZO3DShape::kLightingOff);
    }

    // These initialisers run when the fixture is constructed, before SetUp. The shape takes the
    // model's plain pointer, so the model has to stay declared first.
    std::shared_ptr<wxZO3DModel> model = std::make_shared<wxZO3DModel>(world.get(), root.get());
    std::shared_ptr<CTestShape> shape = std::make_shared<CTestShape>(model.get());
};

const std::array<int, 4> kBlack = {0, 0, 0, 255};
const std::array<int, 4> kRed = {255, 0, 0, 255};
const std::array<int, 4> kGreen = {0, 255, 0, 255};
const std::array<int, 4> kBlue = {0, 0, 255, 255};

TEST_F(RenderTest, TriangleCoversExactPixels)
{
    auto triangle = AddPrimitive<wxZO3DPolygonPrimitive>(*shape, {{-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}});
    triangle->SetColour(wxZO3DColor(1, 0, 0, 1));
    Render();
    // The slanted side is the line x + y = 0. The pixel centres (-0.5, -0.5) and (0.5, 0.5) lie
    // just on either side of it, and the other probes check the straight sides and the corners in
    // the same way.
    const struct {
        float x, y;
        std::array<int, 4> colour;
    } probes[] = {
        {-5.5f, -5.5f, kRed},  {-9.5f, -9.5f, kRed},   {-10.5f, -5.5f, kBlack}, {-5.5f, -10.5f, kBlack},
        {8.5f, -9.5f, kRed},   {-0.5f, -0.5f, kRed},   {0.5f, 0.5f, kBlack},    {5.5f, 5.5f, kBlack},
        {-9.5f, 8.5f, kRed},   {-9.5f, 10.5f, kBlack}, {20.5f, 0.5f, kBlack},
    };
    for (const auto& p : probes)
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(RenderTest, ModelMatrixAndColourMatrixApply)
{
    auto square = AddPrimitive<wxZO3DPolygonPrimitive>(*shape, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    square->SetColour(wxZO3DColor(1, 0, 0, 1));
    // The square moves to x from 10 to 14 and y from -10 to -6, with its centre at (12, -8). The
    // probe at (2, 2) is where it would appear if the matrix were ignored.
    model->GetMatrix().SetTranslation(V(10, -10, 0));
    Render();
    EXPECT_EQ(At(12, -8), kRed);
    EXPECT_EQ(At(2, 2), kBlack);

    // A colour matrix that swaps red and blue, as masks hand to their content.
    op.SetupState();
    // Draw is called directly to pass it a colour matrix, so the surrounding steps are done by
    // hand: wipe the red square, set up the camera, then multiply the model's matrix onto the
    // modelview stack. The camera has to come first.
    op.Clear(wxZO3DColor(0, 0, 0, 1));
    op.ApplyCamera(camera);
    glMatrixMode(GL_MODELVIEW);
    glMultMatrixf(model->GetWorldMatrix().GetData());
    // The matrix equals its own transpose, so the swap of red and blue comes out the same whether
    // it is read by rows or by columns.
    shape->Draw(1, wxZO3DMatrix(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(At(12, -8), kBlue);
}

TEST_F(RenderTest, StripTrianglesTakeTheirProvokingColours)
{
    auto strip = AddPrimitive<wxZO3DTriangleStripPrimitive>(*shape,
                                                            {{-20, -10, 0}, {20, -10, 0}, {-20, 10, 0}, {20, 10, 0}});
    // Under flat shading a strip triangle takes the colour of its last vertex: 2 for the first
    // triangle and 3 for the second. Vertices 0 and 1 keep their default colour, which must not
    // appear.
    strip->GetVertices()[2].SetColour(wxZO3DColor(0, 1, 0, 1));
    strip->GetVertices()[3].SetColour(wxZO3DColor(0, 0, 1, 1));
    Render();
    // The triangles meet along the diagonal from (-20, 10) to (20, -10). At x = -19.5 it lies at y
    // = 9.75, so the probe at 9.4 is still just inside the green one.
    const struct {
        float x, y;
        std::array<int, 4> colour;
    } probes[] = {
        {-15.5f, -5.5f, kGreen}, {-19.5f, 9.4f, kGreen}, {15.5f, 5.5f, kBlue}, {19.5f, -9.4f, kBlue},
        {-20.5f, 0.5f, kBlack},  {20.5f, 0.5f, kBlack},  {0.5f, 10.5f, kBlack}, {0.5f, -10.5f, kBlack},
    };
    for (const auto& p : probes)
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(RenderTest, TextureCoordinateVOneIsTheTopOfTheImage)
{
    wxImage image(2, 2, false);
    // Row 0 of a wxImage is its top row: red above, blue below.
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 255, 0, 0);
    image.SetRGB(0, 1, 0, 0, 255);
    image.SetRGB(1, 1, 0, 0, 255);
    auto texture = std::make_shared<wxZO3DTexture>();
    texture->SetImage(image);
    auto quad = AddPrimitive<wxZO3DPolygonPrimitive>(*shape, {{-8, -8, 0}, {8, -8, 0}, {8, 8, 0}, {-8, 8, 0}});
    // The corners with v = 1 are the upper ones of the quad, so red has to appear in the upper
    // half.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        quad->GetVertices()[size_t(i)].GetTexCoords().emplace_back(uv[i][0], uv[i][1], 0);
    quad->GetTextures().push_back(texture);
    op.SetupState();
    op.UploadModelTextures(model.get());
    // GL never hands out 0 as a texture name, so a value other than 0 shows that the upload
    // created a texture.
    ASSERT_NE(texture->GetTextureName(), 0u);
    Render();
    EXPECT_EQ(At(0.5f, 7.5f), kRed);
    EXPECT_EQ(At(-7.5f, 0.5f), kRed);
    EXPECT_EQ(At(0.5f, -0.5f), kBlue);
    EXPECT_EQ(At(7.5f, -7.5f), kBlue);
    EXPECT_EQ(At(0.5f, 8.5f), kBlack);
}

TEST_F(RenderTest, PolylineModes)
{
    // The points sit on pixel centres, so the horizontal part fills one row of pixels and does not
    // waver between two.
    auto line = AddPrimitive<wxZO3DPolylinePrimitive>(*shape, {{-20.5f, 0.5f, 0}, {20.5f, 0.5f, 0}, {20.5f, 10.5f, 0}});
    line->SetColour(wxZO3DColor(0, 1, 0, 1));
    // Counts the green pixels in a row, one step per pixel and without x1. From -19.5 up to 19.5
    // that makes 39.
    auto lit = [&](float x0, float x1, float y) {
        int count = 0;
        for (float x = x0; x < x1; x += 1)
            count += At(x, y) == kGreen;
        return count;
    };
    Render();
    EXPECT_EQ(lit(-19.5f, 19.5f, 0.5f), 39);
    // A closing side from (20.5, 10.5) back to (-20.5, 0.5) would cross y = 5.5 at x = 0, in the
    // middle of this range.
    EXPECT_EQ(lit(-10.5f, 10.5f, 5.5f), 0); // an open strip has no closing side
    EXPECT_EQ(At(20.5f, 5.5f), kGreen);

    // The pattern repeats eight pixels on and eight off. Any 39 pixels in a row then contain 16 to
    // 23 lit ones, depending on where the pattern starts.
    line->SetStipplePattern(0x00FF);
    Render();
    EXPECT_GT(lit(-19.5f, 19.5f, 0.5f), 15);
    EXPECT_LT(lit(-19.5f, 19.5f, 0.5f), 24);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

    line->SetStipplePattern(wxZO3DPolylinePrimitive::kNoStipple);
    line->AddFlags(wxZO3DPolylinePrimitive::kClosed);
    Render();
    EXPECT_GT(lit(-10.5f, 10.5f, 5.5f), 0); // the closing side
    line->AddFlags(wxZO3DPolylinePrimitive::kSegments); // segments win over closed
    Render();
    // Segments take the vertices in pairs. The first two form a line and the third is left without
    // a partner, so the upright part disappears.
    EXPECT_EQ(At(20.5f, 5.5f), kBlack);
    EXPECT_EQ(lit(-10.5f, 10.5f, 5.5f), 0);
    EXPECT_EQ(lit(-19.5f, 19.5f, 0.5f), 39);
}

TEST_F(RenderTest, ZoomFollowingStrokesDrawWideGeometry)
{
    // Zoom 4: a scene unit is 4 pixels; the stroke is 4 units wide in the
    // document, its GL line only 1.5 × 4 = 6 pixels.
    camera->SetZoomX(4);
    camera->SetZoomY(4);
    auto stroke = AddPrimitive<wxZO3DLineStripPrimitive>(*shape, {{-6, 0, 0}, {6, 0, 0}});
    stroke->GetVertices()[0].SetColour(wxZO3DColor(0, 1, 0, 1));
    stroke->GetVertices()[1].SetColour(wxZO3DColor(0, 1, 0, 1));
    model->m_followsZoom = true;
    model->m_zoomFactor = 1.5f;
    model->SetUserFloat(4);
    glDisable(GL_CULL_FACE);
    Render();
    // The GL line width is the camera's zoom times the model's factor, 4 × 1.5. The document width
    // of 4 units plays no part in it.
    EXPECT_FLOAT_EQ(stroke->GetLineWidth(), 6.0f);
    // Rows counted from the top; the line lies on the boundary of rows 27 and 28.
    EXPECT_EQ(Pixel(32, 22), kGreen) << "5.5 px above: the wide quads";
    // Four units at zoom 4 reach 8 pixels to each side, while a 6-pixel line reaches just 3. Green
    // at 6.5 pixels therefore comes from the wide quads, and 9.5 is past their edge.
    EXPECT_EQ(Pixel(32, 34), kGreen) << "6.5 px below";
    EXPECT_EQ(Pixel(32, 18), kBlack) << "9.5 px above: beyond the stroke";

    // The GL line is now 4 × 1 = 4 pixels wide and reaches 2 to each side, so the row 5.5 pixels
    // away stays black.
    model->m_zoomFactor = 1.0f; // 4 px: a plain line
    Render();
    EXPECT_EQ(Pixel(32, 22), kBlack);
    EXPECT_EQ(Pixel(32, 27), kGreen);
}

TEST_F(RenderTest, FilledOutlineStrokesSmoothTheirEdges)
{
    // A green stroke 3 units wide along y = 0 from x = -10.5 to 10.5: its
    // sides and ends run through pixel centres, which it covers by half.
    auto stroke = AddPrimitive<wxZO3DLineStripPrimitive>(*shape, {{-10.5f, 0, 0}, {10.5f, 0, 0}});
    for (auto& vertex : stroke->GetVertices())
        vertex.SetColour(wxZO3DColor(0, 1, 0, 1));
    stroke->AddFlags(wxZO3DLineStripPrimitive::kFilledOutline);
    model->m_followsZoom = true;
    model->m_zoomFactor = 1.0f;
    model->SetUserFloat(3);
    Render();
    // At width 3 the sides lie at y = ±1.5, straight through pixel centres. Half coverage gives
    // 128, a pixel further in gives 255 and one further out 0. A tolerance of 4 allows for
    // rounding in the blending.
    const struct
    {
        float x, y;
        int green;
    } probes[] = {
        {0.5f, 0.5f, 255}, {0.5f, -0.5f, 255}, {0.5f, 1.5f, 128}, {0.5f, -1.5f, 128}, {0.5f, 2.5f, 0},
        {10.5f, 0.5f, 128}, {11.5f, 0.5f, 0},  {-10.5f, 0.5f, 128}, {-11.5f, 0.5f, 0},
    };
    for (const auto& p : probes)
        EXPECT_NEAR(At(p.x, p.y)[1], p.green, 4) << p.x << "," << p.y;
    EXPECT_EQ(At(0.5f, 1.5f)[0], 0) << "the fringe keeps the stroke's colour";
}

} // namespace

namespace {

// Counts the polygons a draw call produces, through GL's feedback mode.
template <typename DrawFn>
int CountPolygons(DrawFn draw)
{
    std::vector<GLfloat> buffer(1 << 16);
    // The buffer has to be given to GL before feedback mode is entered. While that mode is on,
    // primitives are transformed and clipped as usual but written here instead of to the frame
    // buffer.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer overflowed. In that case the loop does not run and the count is 0.
    const GLint used = glRenderMode(GL_RENDER);
    int polygons = 0;
    for (GLint i = 0; i < used;) {
        const GLint token = GLint(buffer[size_t(i++)]);
        if (token == GL_POLYGON_TOKEN) {
            ++polygons;
            // A polygon token is followed by its vertex count and then by x, y and z for each
            // vertex. For a quad, 4 × 3 + 1 = 13 values are skipped to reach the next token.
            i += GLint(buffer[size_t(i)]) * 3 + 1;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            // A line has two vertices of three values. Skipping a wrong amount here would make the
            // walk take coordinates for tokens.
            i += 6;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN
                   || token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        }
    }
    return polygons;
}

TEST_F(RenderTest, WideStrokeJointsOnlyBetweenInnerSegments)
{
    model->m_followsZoom = true;
    model->SetUserFloat(8);
    op.SetupState();
    op.ApplyCamera(camera);
    // Culled faces do not reach the feedback buffer, so culling has to be off for the quads to be
    // counted whichever way they are wound.
    glDisable(GL_CULL_FACE);
    auto polygonsOf = [&](int segments) {
        // A new shape and stroke for each call keep the strokes of earlier calls out of the count.
        CTestShape s(model.get());
        auto stroke = AddPrimitive<wxZO3DLineStripPrimitive>(s, {});
        // n segments need n + 1 points. They zigzag between y = 0 and y = 5, so that each inner
        // point is a real corner, and stay well inside the view, where clipping cannot change the
        // count.
        for (int i = 0; i <= segments; ++i)
            AddPoints(*stroke, {{float(i * 5 - 15), float(i % 2 * 5), 0}});
        return CountPolygons([&] { stroke->Draw(wxZO3DMatrix()); });
    };
    // Bodies: one strip of 2n − 1 quads; caps: 2 quads; joints: n − 3 quads.
    const int one = polygonsOf(1), three = polygonsOf(3), four = polygonsOf(4), five = polygonsOf(5);
    ASSERT_GT(one, 0);
    // GL may report a quad as one polygon or as two triangles. Measuring it on the single segment,
    // which has three quads, makes the counts below independent of that.
    const int perQuad = one / 3; // 1 body + 2 caps
    ASSERT_EQ(one, 3 * perQuad);
    // Three segments have 2 × 3 - 1 = 5 body quads, 2 caps and 3 - 3 = 0 joints. Four segments add
    // two body quads and the first joint, which makes 10, and five reach 13.
    EXPECT_EQ(three, (5 + 2) * perQuad);
    EXPECT_EQ(four, (7 + 2 + 1) * perQuad);
    EXPECT_EQ(five, (9 + 2 + 2) * perQuad);
    EXPECT_EQ(polygonsOf(0), 0); // a single point: no segment, nothing drawn
}

} // namespace
