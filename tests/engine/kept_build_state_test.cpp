// What a build keeps to avoid working the same thing out again: the point
// lists of calculators, shared by the shapes loaded from them, and the last
// transitions of a build context. Kept values must always equal what
// computing them afresh gives.
#include "EngineTestSupport.h"

#include "engine/Calculator.h"
#include "engine/PointCache.h"
#include "engine/PrimitiveKinds.h"
#include "engine/ShapeConstruction.h"
#include "platform/gl/GLContext.h"
#include "scene3d/Model.h"
#include "scene3d/Primitive.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/Shape.h"

#include <cstring>
#include <utility>
#include <vector>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// The points as the calculator gives them one by one, in the form.
CManyPointsShape::TPoints Computed(const CCalculatorBase& calculator, EPointForm form)
{
    // Each point is asked of the calculator directly, past any kept list, so the result can serve
    // as the yardstick. The order of the calls to add is the order a list of that form must have.
    CManyPointsShape::TPoints points;
    const int n = calculator.GetPointCount();
    const auto add = [&](int i, bool side) {
        CManyPointsShape::AddPoint(points, calculator.GetPoint(i, side), kPointVertex);
    };
    if (form == kPointFormInOrder) {
        for (int i = 0; i < n; ++i)
            add(i, false);
    } else if (form == kPointFormZigzag) {
        // Works from both ends towards the middle: n = 5 gives 0, 4, 1, 3, and the point left
        // over, 2, is added after the loop.
        for (int i = 0; i < n / 2; ++i) {
            add(i, false);
            add(n - 1 - i, false);
        }
        if (n % 2 != 0)
            add(n / 2, false);
    } else {
        // Runs to n inclusive, so the calculator is also asked for index n. Both sides of an index
        // go in together: n = 4 gives 10 points.
        for (int i = 0; i <= n; ++i) {
            add(i, false);
            add(i, true);
        }
    }
    return points;
}

// Equal as values, bit for bit.
bool SamePoints(const CManyPointsShape::TPoints& a, const CManyPointsShape::TPoints& b)
{
    if (a.size() != b.size())
        return false;
    // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, while NaNs with the
    // same bits count as equal. The loop indexes b by the length of a, so the sizes must have been
    // compared first.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || std::memcmp(&a[i].anchor.x, &b[i].anchor.x, sizeof(double)) != 0 ||
            std::memcmp(&a[i].anchor.y, &b[i].anchor.y, sizeof(double)) != 0)
            return false;
    return true;
}

// The smallest concrete shape with a point list, for tests that load, clone and change points but
// build no model. The digest tag is the same for every instance, so it cannot be what tells two of
// them apart.
class CQuadPoints : public CManyPointsShape
{
public:
    CQuadPoints() : CManyPointsShape(nullptr, nullptr) {}
    TPtr Clone() const override { return TPtr(new CQuadPoints(*this)); }
    wxZO3DModel* CreateCanvasModel(wxZO3DCanvas&, const TVertices&) override { return nullptr; }
    int GetDigestTag() const override { return 0; }
};

} // namespace

TEST(PointCacheTest, KeptListsEqualTheComputedPointsAndDifferWithAnyInput)
{
    STestDocument doc;
    auto wide = doc.Add<CZoOvalItem>(50, 50, 120, 40);
    auto sheared = doc.Add<CZoOvalItem>(60, 80, 120, 40);
    sheared->SetShearAngle(0.3);
    // Its width differs from wide's by the least step a stored size takes
    // next to a whole number (sizes are kept in 16.16 fixed point).
    auto nearly = doc.Add<CZoOvalItem>(50, 50, 120.0 + 2.0 / 65536.0, 40);
    auto moved = doc.Add<CZoOvalItem>(150, 20, 120, 40);
    moved->SetRotation(1.0);
    const CInfo context = doc.Context(0);
    const struct
    {
        std::shared_ptr<CZoOvalItem> item;
        double offset;
    } setups[] = {{wide, 3.0}, {wide, -3.0}, {wide, 0.0}, {sheared, 3.0}, {nearly, 3.0}, {moved, 3.0}};
    // Holding the lists keeps them alive to the end of the test. If one were freed, a later list
    // could get its address, and the comparison of pointers below would take the two for one.
    std::vector<std::shared_ptr<const CManyPointsShape::TPoints>> lists;
    for (const auto& setup : setups) {
        for (const EPointForm form : {kPointFormInOrder, kPointFormZigzag, kPointFormEdgeRing}) {
            // A new calculator for each form, so lists found equal across setups cannot come from
            // state held in one calculator.
            COvalCalculator calculator;
            calculator.Setup(context, setup.item, setup.offset);
            const auto first = GetCalculatorPoints(calculator, form);
            const auto again = GetCalculatorPoints(calculator, form);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first, again) << "asked again, the kept list";
            EXPECT_TRUE(SamePoints(*first, Computed(calculator, form))) << setup.offset << " form " << form;
            // The order of filling matters below: a list's index is setup * 3 + form, so index / 3
            // gives the setup and index % 3 the form.
            lists.push_back(first);
        }
    }
    // Only an oval that moved and turned (its place is in the matrix) gets
    // the lists of the one it equals in size; the least step of a width, the
    // shear, the offset and the form each give lists of their own.
    for (size_t a = 0; a < lists.size(); ++a)
        for (size_t b = a + 1; b < lists.size(); ++b) {
            // For example a = 1 and b = 16 are setups 0 (wide) and 5 (moved), both in form 1, so
            // they must be the same list. With b = 17 the forms differ and the lists must too.
            const bool movedCopy = a / 3 == 0 && b / 3 == 5 && a % 3 == b % 3;
            EXPECT_EQ(lists[a] == lists[b], movedCopy)
                << "setups " << a / 3 << " and " << b / 3 << ", forms " << a % 3 << " and " << b % 3;
        }
}

TEST(PointCacheTest, ListsStayRightPastTheLimitAndOutliveIt)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto first = doc.Add<CZoOvalItem>(50, 50, 10, 10);
    COvalCalculator calculator;
    calculator.Setup(context, first, 1.0);
    const auto held = GetCalculatorPoints(calculator, kPointFormEdgeRing);
    // A copy of the values, not of the pointer: a change made to the held list in place would show
    // against it.
    const CManyPointsShape::TPoints copy = *held;
    // More ovals of other sizes than a thread keeps lists.
    for (size_t i = 0; i <= GetPointListLimit(); ++i) {
        // Widths go up by an eighth, 11, 11.125, 11.25 and so on, which 16.16 fixed point stores
        // exactly. So every oval has a size of its own, and none has the width 10 of the first.
        auto item = doc.Add<CZoOvalItem>(50, 50, 11.0 + double(i) / 8.0, 10);
        COvalCalculator other;
        other.Setup(context, item, 1.0);
        GetCalculatorPoints(other, kPointFormEdgeRing);
        EXPECT_LE(GetKeptPointListCount(), GetPointListLimit());
    }
    EXPECT_TRUE(SamePoints(*held, copy)) << "a shape's list outlives its place among the kept";
    // Whether the first oval's list is still kept or has to be made again, the answer must equal
    // the computed points.
    EXPECT_TRUE(
        SamePoints(*GetCalculatorPoints(calculator, kPointFormEdgeRing), Computed(calculator, kPointFormEdgeRing)));
}

TEST(ShapePointsTest, ShapesShareAKeptListUntilOneChangesItsPoints)
{
    STestDocument doc;
    auto oval = doc.Add<CZoOvalItem>(50, 50, 60, 30);
    const CInfo context = doc.Context(0);
    COvalCalculator calculator;
    calculator.Setup(context, oval, 2.0);
    // The shapes below load with false, which has to give this zigzag order, since c's points are
    // compared with this list's values in the end.
    const auto kept = GetCalculatorPoints(calculator, kPointFormZigzag);
    const CManyPointsShape::TPoints original = *kept;

    CQuadPoints a, b, c;
    ASSERT_TRUE(a.LoadFromCalculator(calculator, false));
    ASSERT_TRUE(b.LoadFromCalculator(calculator, false));
    EXPECT_TRUE(a.GetPointList().IsSharedWith(b.GetPointList()));
    EXPECT_TRUE(b.HasSameModelAs(a));
    // The cast is sound because CQuadPoints::Clone makes its result with the class's own copy
    // constructor.
    const auto clone = std::static_pointer_cast<CQuadPoints>(a.Clone());
    EXPECT_TRUE(clone->GetPointList().IsSharedWith(a.GetPointList())) << "a clone reads the same shared list";

    // Changes, through each way in, reach no other shape and not the kept list.
    a.GetPoints()[0].anchor.x = 1000;
    b.AddPoint(CPointF(7, 7), kPointVertex);
    CManyPointsShape::SetPointAt(clone->GetPoints()[1], CPointF(-5, -5));
    EXPECT_FALSE(a.GetPointList().IsSharedWith(b.GetPointList()));
    EXPECT_TRUE(SamePoints(*kept, original));
    EXPECT_EQ(a.GetPoints()[0].anchor.x, 1000);
    EXPECT_EQ(b.GetPoints().size(), original.size() + 1);
    EXPECT_EQ(b.GetPoints().back().anchor.x, 7);
    EXPECT_EQ(clone->GetPoints()[1].anchor.x, -5);
    // Point 0 is where a wrote 1000. The clone shared a's list until then, so the original value
    // here shows that the write went to a's own copy.
    EXPECT_EQ(clone->GetPoints()[0].anchor.x, original[0].anchor.x);
    ASSERT_TRUE(c.LoadFromCalculator(calculator, false));
    // std::as_const picks the reading GetPoints. The non-const one is the way a, d and the clone
    // get a list they may change.
    EXPECT_TRUE(SamePoints(std::as_const(c).GetPoints(), original)) << "a later shape still gets the kept points";
    EXPECT_FALSE(a.HasSameModelAs(c)) << "a changed point is a changed shape";
    EXPECT_FALSE(b.HasSameModelAs(c));

    // A list held for changing is never swapped for a shared one: loading
    // appends to it.
    CQuadPoints d;
    // The reference is taken while d is still empty, before the load. It must go on naming d's
    // list afterwards, which the push_back through it checks.
    CManyPointsShape::TPoints& own = d.GetPoints();
    ASSERT_TRUE(d.LoadFromCalculator(calculator, false));
    EXPECT_FALSE(d.GetPointList().IsSharedWith(c.GetPointList()));
    own.push_back(SShapePoint{CPointF(3, 3), kPointBreak});
    EXPECT_EQ(d.GetPoints().size(), original.size() + 1);
    EXPECT_EQ(d.GetPoints().back().kind, kPointBreak);
    EXPECT_TRUE(SamePoints(*kept, original));
}

TEST(KeptTransitionsTest, ABuildKeepsItsLastTransitionsAndForgetsThemAfterwards)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(20, 30, 40, 40);
    auto oval = doc.Add<CZoOvalItem>(100, 100, 40, 40);
    AddMove(rect, 0, 10, CPointF(120, 30));
    const CInfo context = doc.Context(4);
    // Both results live until the comparison is done, so two transitions made anew cannot share an
    // address.
    EXPECT_NE(context.GetTransitionAt(rect, false), context.GetTransitionAt(rect, false))
        << "outside a build, each is made anew";
    zowx::geom::SPSR before;
    {
        // Transitions are kept for as long as this object lives. It ends with the block, before
        // the document is changed.
        const CInfo::CKeptTransitions kept(context);
        const auto statics = context.GetTransitionAt(rect, false);
        EXPECT_EQ(context.GetTransitionAt(rect, false), statics);
        const auto withFades = context.GetTransitionAt(rect, true);
        EXPECT_NE(withFades, statics) << "the context applies fades: a transition of its own";
        EXPECT_EQ(context.GetTransitionAt(rect, true), withFades);
        before = GetTransformAt(context, rect);
        EXPECT_EQ(GetTransformAt(context, rect).position.x, statics->ComputeTransform().position.x);
        // Asking for the oval pushes out what was kept for the rectangle, which the next check
        // relies on. The old transition stays alive through statics, so a new one cannot have its
        // address.
        EXPECT_NE(GetTransformAt(context, oval).position.x, before.position.x) << "another object, another one";
        EXPECT_NE(context.GetTransitionAt(rect, false), statics) << "only the last object's is kept";
        CInfo copy(context);
        EXPECT_NE(copy.GetTransitionAt(rect, false), copy.GetTransitionAt(rect, false))
            << "a copy of the context keeps none";

        CInfoForUI editor(doc.page, doc.root, doc.root, 4, CInfo::kEditorFrameLimit);
        // The editor's context needs a keeper of its own; the one above was made for the other
        // context.
        const CInfo::CKeptTransitions editorKept(editor);
        EXPECT_EQ(editor.GetTransitionAt(rect, true), editor.GetTransitionAt(rect, false))
            << "without fades to apply, one transition serves both";
    }
    // After the build the document changes; the next build sees it.
    rect->IZoMoveUnitOwner::GetAt(0)->SetCenter(CPointF(20, 30));
    // The move now ends where the rectangle starts, so x is 20 at frame 4 too. The same context is
    // used again, so a transition left over from the first build would give the old place.
    const CInfo::CKeptTransitions kept(context);
    EXPECT_DOUBLE_EQ(GetTransformAt(context, rect).position.x, 20);
    // Shows that the check above can fail: before the change the rectangle was somewhere else at
    // this frame.
    EXPECT_NE(before.position.x, 20);
}

TEST(KeptVertexBlockTest, AShapeBuiltAfterAMarkedOneHasNoMarkers)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    const int size[2] = {40, 40};
    wxZO3DGLRasterCanvas canvas(size);
    const std::vector<CPointF> points = {{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}, {20, 10}};
    // Builds a strip of the six points, with every second one marked if asked, and reads the flags
    // back from the vertices of the model. Without a model the list is empty and matches neither
    // expectation.
    const auto markersOf = [&](bool marked) {
        const auto strip = std::static_pointer_cast<CManyPointsShape>(CreateQuadStripFromPoints(points));
        if (marked)
            for (size_t i = 1; i < points.size(); i += 2)
                strip->GetPoints()[i].kind = kPointMarked;
        wxZO3DModel* model = strip->BuildModel(&canvas, wxZO3DVector(0, 0, 1, 1));
        std::vector<int> markers;
        if (!model)
            return markers;
        for (const wxZO3DVertex& vertex : model->GetShapes().at(0)->GetPrimitives().at(0)->GetVertices())
            markers.push_back(vertex.GetPosition().GetFlag());
        return markers;
    };
    // The marked strip has to come first. The second has as many points, so flags left in a reused
    // block would show at indices 1, 3 and 5.
    EXPECT_EQ(markersOf(true), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(markersOf(false), (std::vector<int>(6, 0))) << "the block of the call before leaves no marker";
}
