// The primitive bases, through a small point kind of the test's own: defaults,
// clones, the item state, point loading and the geometry queries.
#include "EngineTestSupport.h"

#include "engine/Calculator.h"
#include "engine/ModelKeeper.h"
#include "engine/Primitive.h"
#include "platform/gl/GLContext.h"
#include "scene3d/Canvas.h"
#include "scene3d/Model.h"
#include "scene3d/RasterCanvas.h"

#include <cmath>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// The smallest concrete kind of point shape: it fills in what the base leaves open with fixed or
// empty answers, so that the tests see the behaviour of the base alone.
class CTestPoints : public CManyPointsShape
{
public:
    using CManyPointsShape::CManyPointsShape;
    // The copy constructor does the cloning, so what a clone shares, copies or resets is decided
    // by the base classes' copy constructors.
    TPtr Clone() const override { return TPtr(new CTestPoints(*this)); }
    wxZO3DModel* CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices) override
    {
        return canvas.CreatePolygon(vertices);
    }
    void BuildSwfObject(std::shared_ptr<zoSwfObject>&, const std::shared_ptr<CZoDocRoot>&) override {}
    // Feeds the same three bytes whatever the points are, which makes the digest a known constant.
    // The count tells a digest that was computed again from one that was kept.
    void FeedDigest(SSha256Context& context) override
    {
        ++fed;
        Sha256Update(context, "abc", 3);
    }
    void FillExportRecord(const std::shared_ptr<SItemExportState>&) override {}
    int GetDigestTag() const override { return 0; }
    int fed = 0;
};

// A calculator that hands out the points 0, 1, 2, ... n - 1 as (i, 10 i).
class CCountingCalculator : public CCalculatorBase
{
public:
    // The offset (3, 4) lets a test see that a shape takes over the calculator's matrix along with
    // its points.
    explicit CCountingCalculator(int n) : m_n(n) { m_matrix.Translate(3, 4); }
    void Setup(const CInfo&, const CZoObjTypes::CZoObjPtr&, double) override {}
    TPoint GetPoint(int i, bool) const override { return TPoint(i, 10 * i); }
    int GetPointCount() const override { return m_n; }
    // This is not the middle of the points for any count, so a shape that answers (7, 8) must have
    // taken its centre from here.
    TPoint GetCentre() const override { return TPoint(7, 8); }

private:
    int m_n;
};

// The calculator gives point i the x value i, so this list shows the order in which the points
// were loaded.
std::vector<double> XsOf(const CManyPointsShape& shape)
{
    std::vector<double> xs;
    for (const auto& p : shape.GetPoints())
        xs.push_back(p.anchor.x);
    return xs;
}

} // namespace

// The defaults are not all zero or off: option B and visibility start on, the blur has two passes,
// and a line width of 5 is answered even though there is no fill style yet.
TEST(PrimitiveTest, NewShapeHasItsDefaults)
{
    CTestPoints shape(nullptr, nullptr);
    EXPECT_FALSE(shape.GetOptionA());
    EXPECT_TRUE(shape.GetOptionB());
    EXPECT_EQ(shape.GetLinkedObject(), nullptr);
    EXPECT_TRUE(shape.IsShown());
    EXPECT_FALSE(shape.GetFlag());
    EXPECT_FALSE(shape.IsFixedSize());
    EXPECT_EQ(shape.GetFillStyle(), nullptr);
    EXPECT_EQ(shape.GetLineWidth(), 5.0);
    EXPECT_TRUE(shape.GetBlur() == SBlur());
    EXPECT_EQ(shape.GetBlur().passes, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(shape.GetMatrix().Get(r, c), r == c ? 1.0 : 0.0);
    EXPECT_EQ(shape.GetCanvas(), nullptr);
    EXPECT_EQ(shape.GetFirstModel(), nullptr);
    EXPECT_EQ(shape.GetSource(), nullptr);
    EXPECT_TRUE(shape.GetPoints().empty());
}

// A clone takes over the state of its original in three ways: the keeper and the digest are
// shared, the points and the fill are copied, and the blur goes back to its default.
TEST(PrimitiveTest, CloneSharesKeeperAndDigestCopiesPointsButNotFillOrBlur)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    CTestPoints shape(rect, nullptr);
    shape.GetMatrix().Translate(5, 6);
    shape.SetFillStyle(MakeSolidFill(CColour(10, 20, 30, 200), 4.0));
    SBlur blur;
    blur.enabled = true;
    blur.x = 3;
    shape.SetBlur(blur);
    shape.SetOptionA(true);
    shape.SetOptionB(false);
    shape.SetFixedSize(true);
    shape.SetShown(false);
    shape.AddPoint(CPointF(1, 1), kPointVertex);
    shape.SetExplicitCentre(CPointF(9, 9));
    shape.BindCanvas(nullptr);
    // Taken before cloning, so that the clone has a computed digest to take over.
    const auto digest = shape.GetShapeDigest();

    const auto clone = std::dynamic_pointer_cast<CTestPoints>(shape.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetMatrix().Get(0, 2), 5.0);
    EXPECT_TRUE(clone->GetBlur() == SBlur());
    // The two fills are different objects of equal colour and width. The last check of this test
    // relies on that.
    EXPECT_NE(clone->GetFillStyle(), shape.GetFillStyle());
    EXPECT_EQ(ColourOfShape(*clone), CColour(10, 20, 30, 200));
    EXPECT_EQ(clone->GetLineWidth(), 4.0);
    EXPECT_TRUE(clone->GetOptionA());
    EXPECT_FALSE(clone->GetOptionB());
    EXPECT_TRUE(clone->IsFixedSize());
    EXPECT_FALSE(clone->IsShown());
    EXPECT_EQ(clone->GetSource(), rect);
    // The keeper is one object for both shapes, unlike the points and the fill.
    EXPECT_EQ(clone->GetModelKeeper(), shape.GetModelKeeper());
    ASSERT_EQ(clone->GetPoints().size(), 1u);
    EXPECT_POINT_NEAR(clone->GetPoints()[0].anchor, 1, 1, 0);
    CManyPointsShape::SetPointAt(clone->GetPoints()[0], CPointF(2, 2));
    EXPECT_POINT_NEAR(shape.GetPoints()[0].anchor, 1, 1, 0) << "the clone's points are its own";
    // The explicit centre stays, so a radial gradient does not jump when an
    // effect starts drawing a clone.
    EXPECT_POINT_NEAR(clone->GetCentre(), 9, 9, 0);
    // The count is compared with the clone's own value from before the call, so the check holds
    // whatever count the clone started with.
    const int fedBefore = clone->fed;
    EXPECT_EQ(clone->GetShapeDigest(), digest);
    EXPECT_EQ(clone->fed, fedBefore);

    *shape.GetFillStyle() *= 0.0;
    // Scaling the original's fill down to nothing must leave the clone's alpha of 200 alone. With
    // a shared fill it would have become 0.
    EXPECT_EQ(ColourOfShape(*clone).GetAlpha(), 200);
}

TEST(PrimitiveTest, DigestIsTheShaOfTheFedBytesComputedOnce)
{
    CTestPoints shape(nullptr, nullptr);
    // This is the SHA-256 of "abc", the bytes that FeedDigest supplies, written in lower case hex.
    EXPECT_EQ(*shape.GetShapeDigest(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    shape.GetShapeDigest();
    // Two calls fed the bytes once, so the second was answered from the stored digest. A change
    // made to a shape after the first call is therefore not a reason for the digest to be computed
    // again.
    EXPECT_EQ(shape.fed, 1);
}

// Each bit applies its own part of the item's state and leaves the rest of the shape as it was.
TEST(PrimitiveTest, ItemStateAppliesMatrixAlphaAndBlurByBits)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(40, 30);
    rect->SetDouble(NPropId::kAlpha, 127.5);
    const CInfo context = doc.Context(0);

    CTestPoints all(rect, nullptr);
    all.GetMatrix().Translate(1, 2);
    all.ApplyItemState(rect, context, kItemStateAll);
    // The shape had no fill, so applying the alpha gives it a white one first. Half of 255 is
    // 127.5, rounded to 128.
    EXPECT_EQ(ColourOfShape(all), CColour(255, 255, 255, 128));
    // The item's position is combined with the matrix already set and does not replace it: 1 + 40
    // = 41 and 2 + 30 = 32.
    EXPECT_POINT_NEAR(all.GetMatrix().Transform(CPointF(0, 0)), 41, 32, 1e-12);

    CTestPoints alphaOnly(rect, nullptr);
    alphaOnly.SetFillStyle(MakeSolidFill(CColour(1, 2, 3, 100)));
    alphaOnly.ApplyItemState(rect, context, kItemStateAlpha);
    // An existing fill keeps its colour, and its alpha is multiplied by the item's: 100 x 127.5 /
    // 255 = 50.
    EXPECT_EQ(ColourOfShape(alphaOnly), CColour(1, 2, 3, 50));
    EXPECT_EQ(alphaOnly.GetMatrix().Get(0, 2), 0.0);

    CTestPoints matrixOnly(rect, nullptr);
    matrixOnly.ApplyItemState(rect, context, kItemStateMatrix);
    // Without the alpha bit no white fill is made, so the shape still has none.
    EXPECT_EQ(matrixOnly.GetFillStyle(), nullptr);
    EXPECT_EQ(matrixOnly.GetMatrix().Get(1, 2), 30.0);
}

// The edge is centred on the rectangle's outline, so half of its width is added outside or taken
// off inside. For 100 x 60 and an edge of 10 the half sizes are 50 + 5 and 30 + 5 when grown, 50 -
// 5 and 30 - 5 when inset.
TEST(PrimitiveTest, RectangleLoadsGrownOrInsetAndFailsWhenTheEdgeIsTooThick)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(100, 50, 100, 60);
    rect->SetDouble(NPropId::kEdgeWidth, 10);
    const CInfo context = doc.Context(0);

    CTestPoints grown(rect, nullptr);
    ASSERT_TRUE(grown.LoadRectangle(rect, context, false));
    ASSERT_EQ(grown.GetPoints().size(), 4u);
    // The corners are relative to the rectangle's centre and start at the one where both
    // coordinates are positive. The matrix then carries them to (100, 50).
    const CPointF expected[] = {{55, 35}, {-55, 35}, {-55, -35}, {55, -35}};
    for (int i = 0; i < 4; ++i)
        EXPECT_POINT_NEAR(grown.GetPoints()[i].anchor, expected[i].x, expected[i].y, 1e-12);
    EXPECT_POINT_NEAR(grown.GetMatrix().Transform(CPointF(0, 0)), 100, 50, 1e-12);

    CTestPoints inset(rect, nullptr);
    ASSERT_TRUE(inset.LoadRectangle(rect, context, true));
    EXPECT_POINT_NEAR(inset.GetPoints()[0].anchor, 45, 25, 1e-12);

    // Half of this edge is 35, more than half the height of 60, so nothing is left inside.
    rect->SetDouble(NPropId::kEdgeWidth, 70);
    CTestPoints tooThick(rect, nullptr);
    // Moved beforehand, so that the checks below can tell a matrix left alone from one that was
    // reset or overwritten by the failed load.
    tooThick.GetMatrix().Translate(9, 9);
    EXPECT_FALSE(tooThick.LoadRectangle(rect, context, true));
    EXPECT_TRUE(tooThick.GetPoints().empty());
    EXPECT_EQ(tooThick.GetMatrix().Get(0, 2), 9.0);
}

// A quad strip takes its points in turn from the front and the back of the outline, so that each
// pair spans the shape: 0, n - 1, 1, n - 2 and so on. With an odd count the middle point comes
// last and alone, as in 0, 4, 1, 3, 2.
TEST(PrimitiveTest, CalculatorPointsLoadInOrderOrAsAQuadStrip)
{
    const struct
    {
        int n;
        bool inOrder;
        std::vector<double> xs;
        // The expected result of the load. Two points are too few for an area, so it is false, but
        // the points, the matrix and the centre are loaded all the same.
        bool enough;
    } cases[] = {{5, true, {0, 1, 2, 3, 4}, true},
                 {5, false, {0, 4, 1, 3, 2}, true},
                 {6, false, {0, 5, 1, 4, 2, 3}, true},
                 {2, true, {0, 1}, false}};
    for (const auto& c : cases) {
        CTestPoints shape(nullptr, nullptr);
        EXPECT_EQ(shape.LoadFromCalculator(CCountingCalculator(c.n), c.inOrder), c.enough) << c.n;
        EXPECT_EQ(XsOf(shape), c.xs) << c.n << " " << c.inOrder;
        EXPECT_EQ(shape.GetMatrix().Get(0, 2), 3.0);
        EXPECT_POINT_NEAR(shape.GetCentre(), 7, 8, 0);
    }
}

TEST(PrimitiveTest, PointShapeBoundsExtentAndRadius)
{
    CTestPoints empty(nullptr, nullptr);
    // With no points the extent is 0 to 1 and not an empty range, while the radius and the bounds
    // are zero.
    EXPECT_EQ(empty.GetExtentAlong(0.3), CPolygonLikeShape::TExtent(0.0, 1.0));
    EXPECT_EQ(empty.GetRadius(CPointF(0, 0)), 0.0);
    EXPECT_EQ(empty.GetLocalBounds().size.x, 0.0);

    CTestPoints shape(nullptr, nullptr);
    shape.AddPoint(CPointF(10, 0), kPointVertex);
    shape.AddPoint(CPointF(-2, 4), kPointVertex);
    shape.AddPoint(CPointF(0, -6), kPointVertex);
    const auto bounds = shape.GetLocalBounds();
    EXPECT_POINT_NEAR(bounds.origin, -2, -6, 0);
    EXPECT_POINT_NEAR(bounds.size, 12, 10, 0);
    // With no explicit centre set, the centre is the middle of the bounds and not the mean of the
    // points: -2 + 12 / 2 = 4 and -6 + 10 / 2 = -1.
    EXPECT_POINT_NEAR(shape.GetCentre(), 4, -1, 0);
    // The extent is the range of the points projected on a direction: the x values at angle 0, the
    // y values after a quarter turn.
    EXPECT_EQ(shape.GetExtentAlong(0), CPolygonLikeShape::TExtent(-2.0, 10.0));
    const auto turned = shape.GetExtentAlong(M_PI / 2);
    EXPECT_NEAR(turned.first, -6, 1e-12);
    EXPECT_NEAR(turned.second, 4, 1e-12);
    // Every point counts for the radius, the first too.
    EXPECT_DOUBLE_EQ(shape.GetRadius(CPointF(0, 0)), 10.0);
}

TEST(PrimitiveTest, PointsAreIndependentAndOutliveTheirShape)
{
    // Points from two shapes in turn, one replaced, and a copy of the list
    // kept after the shapes are gone.
    CManyPointsShape::TPoints kept;
    CManyPointsShape::AddPoint(kept, CPointF(5, 5), kPointVertex);
    {
        CTestPoints a(nullptr, nullptr), b(nullptr, nullptr);
        for (int i = 0; i < 100; ++i) {
            a.AddPoint(CPointF(i, -i), i % 3);
            b.AddPoint(CPointF(1000 + i, 0), kPointVertex);
        }
        // Replaces the kind as well as the position, so the loop below expects kPointVertex at
        // index 50.
        CManyPointsShape::SetPointAt(a.GetPoints()[50], CPointF(-1, -1));
        // The copy is made before the two writes that follow. Point 0 of the copy must therefore
        // still have x = 0 and not 88, which the loop checks at i = 0.
        kept.insert(kept.end(), a.GetPoints().begin(), a.GetPoints().end());
        b.GetPoints()[0].anchor.x = 77; // writes reach no other point
        a.GetPoints()[0].anchor.x = 88;
    }
    ASSERT_EQ(kept.size(), 101u);
    EXPECT_EQ(kept[0].anchor.x, 5);
    for (int i = 0; i < 100; ++i) {
        // Index 0 holds the point added before the shapes existed, so the points of the first
        // shape start at 1.
        const SShapePoint& point = kept[size_t(i) + 1];
        const double x = i == 50 ? -1 : i, y = i == 50 ? -1 : -i;
        EXPECT_EQ(point.anchor.x, x) << i;
        EXPECT_EQ(point.anchor.y, y) << i;
        EXPECT_EQ(point.kind, i == 50 ? kPointVertex : i % 3) << i;
    }
}

// The second mask is united with the one above it, so both link to the first and can be treated as
// one mask.
TEST(PrimitiveTest, MaskShapesLinkToTheFirstMaskOfTheirUnitedChain)
{
    STestDocument doc;
    auto first = doc.Add<CZoRectItem>(0, 0);
    auto second = doc.Add<CZoRectItem>(0, 0);
    auto plain = doc.Add<CZoRectItem>(0, 0);
    first->SetInt(NPropId::kMaskLayer, 2);
    second->SetInt(NPropId::kMaskLayer, 1);
    second->SetBool(NPropId::kUniteWithAboveMask, true);
    const CInfo context = doc.Context(0);
    EXPECT_EQ(CTestPoints(second, &context).GetLinkedObject(), first);
    EXPECT_EQ(CTestPoints(first, &context).GetLinkedObject(), first);
    // An item that is no mask links to nothing, and neither does a mask whose shape is made
    // without a context, as the next line shows.
    EXPECT_EQ(CTestPoints(plain, &context).GetLinkedObject(), nullptr);
    EXPECT_EQ(CTestPoints(second, nullptr).GetLinkedObject(), nullptr);
}

// The sign of the width is dropped and half of it is 2. A shear of 60 degrees stretches that along
// x to 2 / cos 60 = 4, while y stays at 2.
TEST(PrimitiveTest, EdgeHalfWidthWidensWithTheShear)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    rect->SetShearAngle(M_PI / 3);
    const CPointF e = GetEdgeHalfWidth(-4, rect, doc.Context(0));
    EXPECT_NEAR(e.x, 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(e.y, 2.0);
}

TEST(ModelKeeperTest, KeeperRemovesItsModelsFromTheCanvas)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    const int size[2] = {16, 16};
    wxZO3DGLRasterCanvas canvas(size);
    const size_t before = canvas.GetRootModel()->GetChildren().size();
    const wxZO3DVector a(0, 0, 0), b(4, 0, 0), c(4, 4, 0), d(0, 4, 0);
    wxZO3DModel* kept = canvas.CreateQuad(a, b, c, d);
    wxZO3DModel* other = canvas.CreateQuad(a, b, c, d);
    {
        CTestPoints shape(nullptr, nullptr);
        // Hidden before any model is added, so that AddModel has to pass the state on to the
        // model, as the check of IsVisible shows.
        shape.SetShown(false);
        shape.BindCanvas(&canvas);
        shape.AddModel(kept);
        // Adding the same model twice must count once, or it would be removed from the canvas
        // twice.
        shape.AddModel(kept);
        EXPECT_EQ(shape.GetModelKeeper()->GetCount(), 1u);
        EXPECT_TRUE(shape.OwnsModel(kept));
        EXPECT_FALSE(shape.OwnsModel(other));
        EXPECT_EQ(shape.GetCanvas(), &canvas);
        EXPECT_EQ(shape.GetFirstModel(), kept);
        EXPECT_FALSE(kept->IsVisible());
        EXPECT_EQ(canvas.GetRootModel()->GetChildren().size(), before + 2);
    }
    // The shape is gone, and its keeper took only its own model off the canvas. The other model
    // was never added to it and stays.
    EXPECT_EQ(canvas.GetRootModel()->GetChildren().size(), before + 1);
    // A keeper without a canvas has nothing to remove models from, so clearing it leaves the model
    // where it is.
    C3DModelKeeper noCanvas(nullptr);
    noCanvas.Add(other);
    noCanvas.Clear();
    EXPECT_EQ(canvas.GetRootModel()->GetChildren().size(), before + 1);
}

// Handles alternate between corners and edge middles. The rectangle is 100 x 40 at (10, 20), so
// handle 1 is at 10 + 100 / 2 = 60 on the top edge.
TEST(BuildContextTest, HandlesRunClockwiseFromTheTopLeftCorner)
{
    zowx::geom::CRectF r;
    SetRectBounds(r, 10, 20, 100, 40);
    const CPointF expected[] = {{10, 20}, {60, 20}, {110, 20}, {110, 40}, {110, 60}, {60, 60}, {10, 60}, {10, 40}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_POINT_NEAR(GetRectHandlePoint(i, r), expected[i].x, expected[i].y, 0);
        EXPECT_POINT_NEAR(GetRectHandlePoint(i + 8, r), expected[i].x, expected[i].y, 0);
    }
    // Indices wrap round in both directions, so -1 and -9 both mean handle 7. The remainder of a
    // negative number is negative or zero in C++, so a bare % 8 would not do.
    EXPECT_POINT_NEAR(GetRectHandlePoint(-1, r), 10, 40, 0);
    EXPECT_POINT_NEAR(GetRectHandlePoint(-9, r), 10, 40, 0);
}

TEST(BuildContextTest, ContextsReportTheirKindPageAndBackground)
{
    STestDocument doc;
    // The low byte is red here too: 0x11, 0x22, 0x33 in the order red, green, blue.
    doc.root->SetInt(NPropId::kBackgroundColor, 0x00332211);
    CInfo plain = doc.Context(3);
    EXPECT_TRUE(plain.AppliesEffects());
    EXPECT_TRUE(plain.GetCtorFlag());
    EXPECT_FALSE(plain.IsEditorView());
    EXPECT_FALSE(plain.ShowsMaskEdge());
    EXPECT_EQ(plain.GetPageSize().width, 200);
    EXPECT_EQ(plain.GetBackgroundColour(), CColour(0x11, 0x22, 0x33, 255));
    EXPECT_NE(dynamic_cast<CTransitionM*>(plain.CreateStaticTransition(doc.page, 0).get()), nullptr);
    // A plain context uses CTransitionM only for static transitions, whereas the editor's context
    // below uses it for CreateTransition as well.
    EXPECT_EQ(dynamic_cast<CTransitionM*>(plain.CreateTransition(doc.page, 0).get()), nullptr);

    CInfoForUI editor(doc.page, doc.root, doc.root, 0, CInfo::kEditorFrameLimit);
    EXPECT_FALSE(editor.AppliesEffects());
    EXPECT_FALSE(editor.GetCtorFlag());
    EXPECT_TRUE(editor.IsEditorView() && editor.ShowsMaskEdge() && editor.ShowsMaskedPart());
    EXPECT_NE(dynamic_cast<CTransitionM*>(editor.CreateTransition(doc.page, 0).get()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CInfoForUI>(editor.Clone()), nullptr);
    EXPECT_FALSE(editor.GetSelectionBounds());

    // The page and its owner are empty here. The colour then falls back to opaque black and the
    // size to zero, although the root that is passed in has a background colour.
    CInfo orphan(std::weak_ptr<CZoItemOwner>(), doc.root, std::weak_ptr<IZoPageOwner>(), 0, 1, true);
    EXPECT_EQ(orphan.GetBackgroundColour(), CColour(0, 0, 0, 255));
    EXPECT_EQ(orphan.GetPageSize().height, 0);
}

TEST(BuildContextTest, FadesCountOnlyInContextsThatApplyThem)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    AddFade(rect, 0, 2, 0, true);
    AddMove(rect, 1, 2, CPointF(50, 0));
    // The fade is already half done at its first frame. The editor's context does not apply
    // effects and reports full alpha for the same frame.
    EXPECT_DOUBLE_EQ(GetAlphaAt(doc.Context(0), rect), 0.5);
    CInfoForUI editor(doc.page, doc.root, doc.root, 0, CInfo::kEditorFrameLimit);
    EXPECT_DOUBLE_EQ(GetAlphaAt(editor, rect), 1.0);
    // The move of 50 begins at frame 1 and takes two frames. A frame shows the state reached at
    // its end, so x is 25 at frame 1 and 50 at frame 2.
    EXPECT_POINT_NEAR(GetTransformAt(doc.Context(1), rect).position, 25, 0, 1e-12);
    EXPECT_POINT_NEAR(GetSizeAt(doc.Context(1), rect), 100, 100, 1e-12);
    EXPECT_POINT_NEAR(GetFlipScaleAt(doc.Context(1), rect), 1, 1, 0);
    EXPECT_FALSE(IsLineModeAt(doc.Context(1), rect));
    EXPECT_EQ(GetMatrixAt(doc.Context(2), rect).Get(0, 2), 50.0);
}
