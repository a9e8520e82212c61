// Primitives turned into scene models: the model each kind asks for, its
// colour, placement and depth, and the stencil copy of a mask.
#include "EngineTestSupport.h"

#include "engine/PrimitiveKinds.h"
#include "platform/gl/GLContext.h"
#include "scene3d/Model.h"
#include "scene3d/PolygonShape.h"
#include "scene3d/Primitive.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/Shape.h"

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// Gives each test a canvas of its own, so that counts of models and pointers into the scene do not
// carry over from one test to the next.
class SceneBuildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        const int size[2] = {32, 32};
        canvas = std::make_unique<wxZO3DGLRasterCanvas>(size);
    }

    // Null can mean no model, no shape, no primitive or a primitive of another type. A test that
    // expects null therefore shows only that this type was not made.
    template <class TPrimitive>
    const TPrimitive* FirstPrimitiveOf(wxZO3DModel* model)
    {
        if (!model || model->GetShapes().empty() || model->GetShapes()[0]->GetPrimitives().empty())
            return nullptr;
        return dynamic_cast<const TPrimitive*>(model->GetShapes()[0]->GetPrimitives()[0].get());
    }

    // Builds a zigzag strip whose y alternates between 0 and 1. The strip is stored in kept
    // because its destruction would take the model off the canvas and leave the returned pointer
    // dangling.
    wxZO3DModel* Strip(int points)
    {
        auto strip = std::make_shared<CQStrip>(nullptr, nullptr);
        for (int i = 0; i < points; ++i)
            strip->AddPoint(CPointF(i, i % 2), kPointVertex);
        kept.push_back(strip);
        return strip->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    }

    std::unique_ptr<wxZO3DGLRasterCanvas> canvas;
    // Declared after the canvas and so destroyed before it. The shapes remove their models from
    // the canvas when they go, which needs a canvas that still exists.
    std::vector<CPrimitive::TPtr> kept;
};

} // namespace

// An even count makes a quad strip and an odd one a triangle strip, since quads use up the points
// in pairs. Three points are a single triangle and become a plain polygon.
TEST_F(SceneBuildTest, QuadStripsByTheirVertexCount)
{
    EXPECT_NE(FirstPrimitiveOf<wxZO3DQuadStripPrimitive>(Strip(4)), nullptr);
    EXPECT_NE(FirstPrimitiveOf<wxZO3DTriangleStripPrimitive>(Strip(5)), nullptr);
    wxZO3DModel* triangle = Strip(3);
    ASSERT_NE(triangle, nullptr);
    EXPECT_NE(dynamic_cast<wxZO3DPolygonShape*>(triangle->GetShapes()[0].get()), nullptr);
    EXPECT_EQ(FirstPrimitiveOf<wxZO3DQuadStripPrimitive>(Strip(3)), nullptr);
    EXPECT_EQ(FirstPrimitiveOf<wxZO3DTriangleStripPrimitive>(Strip(0)), nullptr) << "0 is even";
}

TEST_F(SceneBuildTest, ModelsArePlacedAtTheirDepthAndColoured)
{
    auto polygon = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    polygon->AddPoint(CPointF(0, 0), kPointVertex);
    polygon->AddPoint(CPointF(4, 0), kPointVertex);
    polygon->AddPoint(CPointF(4, 4), kPointVertex);
    polygon->GetMatrix().Translate(10, 20);
    polygon->SetFillStyle(MakeSolidFill(CColour(255, 0, 0, 255)));
    wxZO3DModel* model = polygon->BuildModel(canvas.get(), wxZO3DVector(0, 0, 7, 1));
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(polygon->OwnsModel(model));
    // The shape's matrix supplies x and y and the position passed to BuildModel supplies the
    // depth: (1, 1, 0) goes to (1 + 10, 1 + 20, 7).
    const wxZO3DVector moved = model->GetMatrix().Transform(wxZO3DVector(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(moved.GetX(), 11);
    EXPECT_FLOAT_EQ(moved.GetY(), 21);
    EXPECT_FLOAT_EQ(moved.GetZ(), 7);
    ASSERT_NE(canvas->GetModelColour(model), nullptr);
    // Green is checked because it tells the red fill from white, where it would be 1.
    EXPECT_FLOAT_EQ(canvas->GetModelColour(model)->GetGreen(), 0.0f);

    // One stop colours the model in it, none in white.
    auto one = std::make_shared<CFillStyleGradC>();
    one->GetStops() = {{0.5, CColour(0, 0, 255, 255)}};
    polygon->SetFillStyle(one);
    // Building again removes the earlier model, so the pointer has to be taken anew from each
    // call.
    model = polygon->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(canvas->GetModelColour(model)->GetRed(), 0.0f);
    polygon->SetFillStyle(std::make_shared<CFillStyleGradL>());
    model = polygon->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(canvas->GetModelColour(model)->GetRed(), 1.0f);

    auto line = std::make_shared<CPolyLine>(nullptr, nullptr);
    line->AddPoint(CPointF(0, 0), kPointVertex);
    line->AddPoint(CPointF(3, 3), kPointVertex);
    wxZO3DModel* outline = line->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(canvas->GetModelColour(outline), nullptr);
    // A polyline without a fill style is drawn half transparent.
    EXPECT_FLOAT_EQ(canvas->GetModelColour(outline)->GetAlpha(), 0.5f);

    auto strip = std::make_shared<CLineStrip>(nullptr, nullptr);
    strip->AddPoint(CPointF(0, 0), kPointVertex);
    strip->AddPoint(CPointF(3, 3), kPointVertex);
    strip->SetFillStyle(MakeSolidFill(CColour(), 6.0));
    wxZO3DModel* stroke = strip->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    // The line width travels with the model as its user value, and the flag checked next marks the
    // stroke as one that follows the zoom.
    EXPECT_FLOAT_EQ(stroke->GetUserFloat(), 6.0f);
    EXPECT_TRUE(stroke->m_followsZoom);
}

TEST_F(SceneBuildTest, MaskMarkerKeepsTheStencilCopyOfItsShape)
{
    // A marker without a mask shape has nothing to copy and builds no model.
    EXPECT_EQ(std::make_shared<CEndOfMask>(nullptr)->BuildModel(canvas.get(), wxZO3DVector(0, 0, 3, 1)), nullptr);
    auto mask = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    mask->AddPoint(CPointF(0, 0), kPointVertex);
    mask->AddPoint(CPointF(4, 0), kPointVertex);
    mask->AddPoint(CPointF(4, 4), kPointVertex);
    // The mask is built before its marker, because the marker copies the model that this call
    // makes.
    wxZO3DModel* shape = mask->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    auto marker = std::make_shared<CEndOfMask>(mask);
    wxZO3DModel* copy = marker->BuildModel(canvas.get(), wxZO3DVector(0, 0, 5, 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shape);
    EXPECT_TRUE(marker->OwnsModel(copy));
    // The copy belongs to the marker alone, so each of the two shapes removes only its own model.
    EXPECT_FALSE(mask->OwnsModel(copy));
    EXPECT_FLOAT_EQ(shape->GetMatrix().Transform(wxZO3DVector(0, 0, 0, 1)).GetZ(), 5.0f)
        << "the mask moves to the depth of its marker";
    // The two depths are exchanged: the mask was built at 1 and the marker at 5, and now the
    // mask's model lies at 5 and the copy at 1.
    EXPECT_FLOAT_EQ(copy->GetMatrix().Transform(wxZO3DVector(0, 0, 0, 1)).GetZ(), 1.0f);
}

// A shape has at most the models of its last build on the canvas. Two builds add one model in all,
// and releasing the shape brings the count back to where it began.
TEST_F(SceneBuildTest, RebuildingRemovesThePreviousModels)
{
    auto polygon = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    polygon->AddPoint(CPointF(0, 0), kPointVertex);
    polygon->AddPoint(CPointF(4, 0), kPointVertex);
    polygon->AddPoint(CPointF(4, 4), kPointVertex);
    const size_t before = canvas->GetRootModel()->GetChildren().size();
    polygon->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    polygon->BuildModel(canvas.get(), wxZO3DVector(0, 0, 1, 1));
    EXPECT_EQ(canvas->GetRootModel()->GetChildren().size(), before + 1);
    polygon.reset();
    EXPECT_EQ(canvas->GetRootModel()->GetChildren().size(), before);
}
