// Pages built into primitive lists: which items, in which order, with which
// sources and options; masks, tied items, backgrounds, move-unit ghosts and
// the editor's selection.
#include "EngineTestSupport.h"

#include "engine/ItemBuilders.h"
#include "engine/MaskSpan.h"
#include "engine/PrimitiveKinds.h"

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// Stands in for the editor's view. Tests fill the public fields before the view is handed to
// Editor(), and askedLevel records the level of the last selection query, with -1 meaning that
// none was made. It is mutable because the query is const.
class CFakeView : public IEditorViewState
{
public:
    void GetSelectionPaths(std::set<CZoObjTypes::CZoObjPtr>& out, int level) const override
    {
        askedLevel = level;
        out.insert(selected.begin(), selected.end());
    }
    // Any id other than kViewMaskedPart is answered with maskEdge.
    bool IsViewOptionChecked(int id) const override { return id == kViewMaskedPart ? maskedPart : maskEdge; }

    std::vector<CZoObjTypes::CZoObjPtr> selected;
    bool maskedPart = true;
    bool maskEdge = true;
    mutable int askedLevel = -1;
};

// A rectangle without an edge: one fill primitive.
std::shared_ptr<CZoRectItem> PlainRect(STestDocument& doc, double x = 50, double y = 50)
{
    auto rect = doc.Add<CZoRectItem>(x, y);
    rect->SetDouble(NPropId::kEdgeWidth, 0);
    return rect;
}

// Starts from an empty list at each call, so one context can be built repeatedly after its items
// change. Results kept in the context, such as the selection bounds, are read from it after this
// call.
CPrimitive::TList Build(CInfo& context)
{
    CPrimitive::TList list;
    context.BuildPage(list);
    return list;
}

// The view's options and selection are loaded here, before any build, so tests make a new editor
// after changing the fake. Without a view neither is loaded and the editor's defaults apply.
std::unique_ptr<CInfoForUI> Editor(STestDocument& doc, const CFakeView* view = nullptr, int frame = 0)
{
    auto editor = std::make_unique<CInfoForUI>(doc.page, doc.root, doc.root, frame, CInfo::kEditorFrameLimit);
    if (view) {
        editor->LoadMaskViewOptions(view);
        editor->LoadSelection(view);
    }
    return editor;
}

// One letter per primitive: the row of its source (R), an end of mask of the
// row's shape (E), something without a source (-).
std::string Layout(const CPrimitive::TList& list, const std::vector<CZoObjTypes::CZoObjPtr>& rows)
{
    std::string out;
    for (const auto& p : list) {
        CZoObjTypes::CZoObjPtr source = p->GetSource();
        char kind = 'R';
        if (const auto* marker = dynamic_cast<const CEndOfMask*>(p.get())) {
            // A marker has to be traced through its mask shape to find the row. One without a
            // shape gets a null source and so prints as "-" for rows that hold no null.
            source = marker->GetMaskShape() ? marker->GetMaskShape()->GetSource() : nullptr;
            kind = 'E';
        }
        // The number printed is the index in rows, not the position in the list. Every entry ends
        // in a space, hence the trailing space in the expected strings.
        const auto at = std::find(rows.begin(), rows.end(), source);
        if (at == rows.end()) {
            out += "- ";
            continue;
        }
        out += kind;
        out += std::to_string(at - rows.begin());
        out += ' ';
    }
    return out;
}

} // namespace

TEST(MaskSpanTest, SpansOfMaskGroups)
{
    STestDocument doc;
    std::vector<std::shared_ptr<CZoRectItem>> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(PlainRect(doc));
    rows[2]->SetInt(NPropId::kMaskLayer, 3);
    const CZoItemOwner* owner = doc.page.get();
    const auto expect = [&](int index, int m, int n, const char* what) {
        const MaskSpan span = GetMaskSpan(owner, index);
        EXPECT_EQ(span.first, index) << what;
        EXPECT_EQ(span.maskRows, m) << what;
        EXPECT_EQ(span.maskedRows, n) << what;
    };
    // The layer count includes the mask row itself: layer 3 at row 2 covers rows 2 to 4, which is
    // 1 mask row and 2 masked rows.
    expect(2, 1, 2, "layer 3 at index 2 of 10");
    // Both counts are -1 when no span starts at the row, while first still echoes the index that
    // was asked for.
    expect(0, -1, -1, "no mask");
    rows[9]->SetInt(NPropId::kMaskLayer, 5);
    // Layer 5 on row 9 would reach row 13, but the owner ends at row 9. The masked count is cut to
    // 0 and the row still counts as a mask.
    expect(9, 1, 0, "last row, past the end");
    rows[5]->SetInt(NPropId::kMaskLayer, 4);
    rows[6]->SetInt(NPropId::kMaskLayer, 1);
    rows[6]->SetBool(NPropId::kUniteWithAboveMask, true);
    // Layer 4 on row 5 covers rows 5 to 8. Row 6 is united with it and moves from the masked rows
    // to the mask rows, leaving rows 7 and 8 masked.
    expect(5, 2, 2, "two united masks with layer 4");
    expect(6, -1, -1, "a united mask below another mask");
    rows[5]->SetInt(NPropId::kFolderLevel, 2);
    rows[6]->SetInt(NPropId::kFolderLevel, 1);
    // Row 6 now lies at folder level 1, above row 5's level 2, so it no longer joins the mask. It
    // counts as masked instead: 1 + 3 still makes 4.
    expect(5, 1, 3, "a shallower united mask ends the mask rows");
    EXPECT_EQ(GetMaskSpan(nullptr, 0).maskRows, -1);
    EXPECT_EQ(GetMaskSpan(owner, 40).maskRows, -1);
}

TEST(FrameBuilderTest, ItemsAliveInTheFrameLimitAndOfTheConsumersKind)
{
    STestDocument doc;
    auto late = PlainRect(doc);
    // Start 20 with 10 frames means alive on frames 20 to 29, so frame 25 finds the item and frame
    // 30 does not. The editor finds it even from frame 0, because its frame limit reaches further.
    late->SetInt(NPropId::kStartFrame, 20);
    late->SetInt(NPropId::kFrameCount, 10);
    CInfo at25 = doc.Context(25);
    CInfo at30 = doc.Context(30);
    EXPECT_EQ(Build(at25).size(), 1u);
    EXPECT_EQ(Build(at30).size(), 0u);
    EXPECT_EQ(Build(*Editor(doc)).size(), 1u);

    late->SetInt(NPropId::kStartFrame, 0);
    // The two flags are independent: kPublish decides for the plain context and kShowOnEditor for
    // the editor. Each half of the test turns one off and checks that the other consumer still
    // gets the item.
    late->SetBool(NPropId::kPublish, false);
    CInfo at0 = doc.Context(0);
    EXPECT_EQ(Build(at0).size(), 0u);
    EXPECT_EQ(Build(*Editor(doc)).size(), 1u);
    late->SetBool(NPropId::kPublish, true);
    late->SetBool(NPropId::kShowOnEditor, false);
    EXPECT_EQ(Build(at0).size(), 1u);
    EXPECT_EQ(Build(*Editor(doc)).size(), 0u);

    // A negative frame limit and an expired page pointer both give an empty list instead of
    // failing.
    CInfo negative(doc.page, doc.root, doc.root, 0, -1, true);
    EXPECT_TRUE(Build(negative).empty());
    CInfo orphan(std::weak_ptr<CZoItemOwner>(), doc.root, doc.root, 0, 1, true);
    EXPECT_TRUE(Build(orphan).empty());
}

TEST(FrameBuilderTest, MaskGroupsCloseAfterTheirLastMaskedRow)
{
    STestDocument doc;
    std::vector<CZoObjTypes::CZoObjPtr> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(PlainRect(doc));
    rows[0]->SetInt(NPropId::kMaskLayer, 3);
    CInfo context = doc.Context(0);
    // Layer 3 covers rows 0 to 2, so the marker E0 falls between R2 and R3. With layer 1 the mask
    // covers nothing but itself and closes at once.
    EXPECT_EQ(Layout(Build(context), rows), "R0 R1 R2 E0 R3 ");
    rows[0]->SetInt(NPropId::kMaskLayer, 1);
    EXPECT_EQ(Layout(Build(context), rows), "R0 E0 R1 R2 R3 ");

    rows[0]->SetInt(NPropId::kMaskLayer, 3);
    rows[1]->SetInt(NPropId::kMaskLayer, 1);
    rows[1]->SetBool(NPropId::kUniteWithAboveMask, true);
    const auto list = Build(context);
    // The markers close in reverse order of the masks, E1 before E0, and both wait for R2, the
    // last row that the first mask covers.
    EXPECT_EQ(Layout(list, rows), "R0 R1 R2 E1 E0 R3 ");
    // The united masks' shapes continue one linked run.
    EXPECT_EQ(list[0]->GetLinkedObject(), rows[0]);
    EXPECT_EQ(list[1]->GetLinkedObject(), rows[0]);
    // Option A is off on the shape that starts the run and on for the one that continues it.
    EXPECT_FALSE(list[0]->GetOptionA());
    EXPECT_TRUE(list[1]->GetOptionA());
}

TEST(FrameBuilderTest, EditorMaskOptionsShowEdgesAndHideTheMaskedPart)
{
    STestDocument doc;
    std::vector<CZoObjTypes::CZoObjPtr> rows;
    for (int i = 0; i < 2; ++i)
        rows.push_back(PlainRect(doc));
    rows[0]->SetInt(NPropId::kMaskLayer, 2);
    CFakeView view;
    auto editor = Editor(doc, &view);
    auto list = Build(*editor);
    // The leading "-" is the mask's edge line. It has no source, so it answers for no item, and
    // its flag sets it apart from page content.
    EXPECT_EQ(Layout(list, rows), "- R0 R1 E0 ");
    ASSERT_NE(dynamic_cast<CPolyLine*>(list[0].get()), nullptr) << "the mask edge comes first";
    EXPECT_TRUE(list[0]->GetFlag());
    EXPECT_TRUE(list[1]->GetOptionB());

    view.maskedPart = false;
    view.maskEdge = false;
    // A new editor is needed here, since the view's options are loaded when the editor is made.
    list = Build(*Editor(doc, &view));
    EXPECT_EQ(Layout(list, rows), "R0 R1 E0 ");
    EXPECT_FALSE(list[0]->GetOptionB()) << "without the masked part the mask hides what it does not cover";
}

TEST(FrameBuilderTest, BackgroundCoversThePageInsideAPageMask)
{
    STestDocument doc;
    doc.root->SetPageSize(ZoPageSize(640, 480));
    auto background = CZoImageItem::Create();
    background->SetImage(wxImage(100, 100));
    // With this flag the image keeps its proportions and covers the page. The larger of 640/100
    // and 480/100 is 6.4, so it becomes 640 x 640. Centred on a height of 480, it runs from y =
    // -80 to 560.
    background->SetBool(NPropId::kImageFlag, true);
    doc.page->SetBackgroundItem(background);
    auto front = PlainRect(doc);
    CInfo context = doc.Context(0);
    auto list = Build(context);
    // The front item comes first, then the page mask, the image and the marker that closes the
    // mask. The mask is needed because the image sticks out above and below the page.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->GetSource(), front);
    const auto* pageMask = dynamic_cast<CConvexPolygon*>(list[1].get());
    ASSERT_NE(pageMask, nullptr);
    EXPECT_POINT_NEAR(pageMask->GetPoints()[2].anchor, 640, 480, 0);
    EXPECT_FALSE(pageMask->GetOptionB());
    const auto* image = dynamic_cast<CImage*>(list[2].get());
    ASSERT_NE(image, nullptr);
    EXPECT_POINT_NEAR(image->GetMatrix().Transform(CPointF(0, 0)), 0, -80, 1e-9);
    EXPECT_POINT_NEAR(image->GetMatrix().Transform(CPointF(100, 100)), 640, 560, 1e-9);
    const auto* marker = dynamic_cast<CEndOfMask*>(list[3].get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetMaskShape(), list[1]);
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_FALSE(list[i]->IsShown()) << i;
    EXPECT_TRUE(list[0]->IsShown());
    // The placement goes into the primitive's matrix and must not be written back to the item,
    // which belongs to the document.
    EXPECT_EQ(background->GetCenter().x, 0.0) << "the page's own background item is left alone";

    // Without the flag the image is stretched to exactly 640 x 480. Nothing sticks out, so the
    // page mask and its marker are left out and two primitives remain.
    background->SetBool(NPropId::kImageFlag, false);
    list = Build(context);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_POINT_NEAR(dynamic_cast<CImage*>(list[1].get())->GetMatrix().Transform(CPointF(100, 100)), 640, 480, 1e-9);

    // A loaded background without a natural size takes the page size.
    background->SetBool(NPropId::kImageFlag, true);
    // A width of 0 gives no proportions to scale by, so the page size takes its place. The mask
    // and marker are still built, hence four primitives again.
    background->GetNumberMap()[NPropId::kOriginalWidth.GetId()] = 0;
    list = Build(context);
    ASSERT_EQ(list.size(), 4u);

    // The pre-scene item is built only when asked and only without a background.
    auto prescene = PlainRect(doc);
    // PlainRect has put the item on the page, so it is taken off first. Otherwise it would also be
    // built as an ordinary row.
    doc.page->RemoveItemObject(prescene);
    doc.page->SetPresceneItem(prescene);
    context.SetBuildsPrescene(true);
    // Still four, because a background is set. Once that is removed the count is front item plus
    // pre-scene item, and with the option off just the front item.
    EXPECT_EQ(Build(context).size(), 4u);
    doc.page->SetBackgroundItem(nullptr);
    EXPECT_EQ(Build(context).size(), 2u);
    context.SetBuildsPrescene(false);
    EXPECT_EQ(Build(context).size(), 1u);
}

TEST(FrameBuilderTest, TiedMembersAnswerForTheTiedItem)
{
    STestDocument doc;
    auto tied = doc.Add<CZoTiedItem>(100, 100);
    tied->SetOriginalSize(CPointF(100, 100));
    auto member = CZoRectItem::Create();
    member->SetDouble(NPropId::kEdgeWidth, 0);
    member->SetCenter(CPointF(10, 0));
    tied->AppendItem(member);
    tied->SetDouble(NPropId::kAlpha, 127.5);
    CInfo context = doc.Context(0);
    auto list = Build(context);
    ASSERT_EQ(list.size(), 1u);
    // The member is built, but its primitive names the tied item as source, so a lookup by source
    // leads to the group and not to the member.
    EXPECT_EQ(list[0]->GetSource(), tied);
    const auto* shape = dynamic_cast<CBasicShape*>(list[0].get());
    // The member's centre counts from the tied item's: (100, 100) + (10, 0) = (110, 100). The
    // group's alpha of 127.5 also reaches the member's fill, which ends at 128.
    EXPECT_POINT_NEAR(shape->GetMatrix().Transform(CPointF(0, 0)), 110, 100, 1e-9);
    EXPECT_EQ(ColourOfShape(*shape).GetAlpha(), 128);

    auto editorList = Build(*Editor(doc));
    ASSERT_EQ(editorList.size(), 2u) << "the member and the group's box shade";
    EXPECT_EQ(editorList[1]->GetSource(), tied);
    EXPECT_TRUE(editorList[1]->GetFlag());
}

TEST(FrameBuilderTest, MoveUnitGhostAnswersForTheUnit)
{
    STestDocument doc;
    auto rect = PlainRect(doc, 20, 20);
    auto unit = AddMove(rect, 1, 4, CPointF(150, 150));
    auto list = Build(*Editor(doc));
    // From front to back: the label with the unit's number, the ghost, then the item itself. The
    // ghost names the unit as its source and the last primitive names the rectangle, which tells
    // the two shapes apart.
    ASSERT_EQ(list.size(), 3u);
    const auto* label = dynamic_cast<CLetter*>(list[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "1");
    EXPECT_EQ(label->GetFace(), "MS UI Gothic");
    EXPECT_FALSE(label->IsShown());
    EXPECT_TRUE(label->IsFixedSize());
    EXPECT_EQ(label->GetBackgroundColour(), 0x80FFFFFFu);
    EXPECT_POINT_NEAR(label->GetMatrix().Transform(CPointF(0, 0)), 150, 150, 1e-9);
    EXPECT_EQ(list[1]->GetSource(), unit);
    const auto* ghost = dynamic_cast<CBasicShape*>(list[1].get());
    // The ghost is drawn at half the item's alpha, 255 x 0.5 rounded up to 128, and stands at the
    // unit's target point.
    EXPECT_EQ(ColourOfShape(*ghost).GetAlpha(), 128);
    EXPECT_POINT_NEAR(ghost->GetMatrix().Transform(CPointF(0, 0)), 150, 150, 1e-9);
    EXPECT_EQ(list[2]->GetSource(), rect);

    rect->SetBool(NPropId::kShowMoveTransition, false);
    EXPECT_EQ(Build(*Editor(doc)).size(), 1u);
    CInfo context = doc.Context(0);
    EXPECT_EQ(Build(context).size(), 1u) << "no ghosts when publishing";
}

TEST(FrameBuilderTest, GhostOfAMaskShowsOnlyItsOutline)
{
    STestDocument doc;
    auto mask = PlainRect(doc);
    mask->SetInt(NPropId::kMaskLayer, 1);
    AddMove(mask, 1, 4, CPointF(150, 150));
    CFakeView view;
    // With mask edges off, the item's own outline is not built, so the one outline in the list
    // must be the ghost's.
    view.maskEdge = false;
    const auto list = Build(*Editor(doc, &view));
    // The ghost's outline (editor aid, no source), the label, the ghost's
    // fill, the mask's own fill, then a marker for each of the two fills:
    // the ghost of a mask masks as its item does.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_NE(dynamic_cast<CPolyLine*>(list[0].get()), nullptr);
    EXPECT_EQ(list[0]->GetSource(), nullptr);
    EXPECT_TRUE(list[0]->GetFlag());
    EXPECT_NE(dynamic_cast<CLetter*>(list[1].get()), nullptr);
    ASSERT_NE(dynamic_cast<CEndOfMask*>(list[4].get()), nullptr);
    // The markers close the most recent mask first: index 4 belongs to the item's fill at 3, index
    // 5 to the ghost's fill at 2. Swapping them would break the nesting.
    EXPECT_EQ(dynamic_cast<CEndOfMask*>(list[4].get())->GetMaskShape(), list[3]);
    ASSERT_NE(dynamic_cast<CEndOfMask*>(list[5].get()), nullptr);
    EXPECT_EQ(dynamic_cast<CEndOfMask*>(list[5].get())->GetMaskShape(), list[2]);
}

TEST(FrameBuilderTest, SelectionHandlesFollowTheSelectedItems)
{
    STestDocument doc;
    auto a = PlainRect(doc, 50, 50);
    auto b = PlainRect(doc, 150, 100);
    CFakeView view;
    auto none = Editor(doc, &view);
    Build(*none);
    // With nothing selected there are no bounds at all, not an empty box, so callers must test
    // before they dereference. The view is still asked, at row level.
    EXPECT_FALSE(none->GetSelectionBounds());
    EXPECT_EQ(view.askedLevel, IEditorViewState::kSelectionRows);

    // SetRotation takes radians. The top-left corner lies at (-50, -20) from the centre; a quarter
    // turn makes that (20, -50), and adding the centre (50, 50) gives (70, 0). Handle 4 is the
    // opposite corner, at (30, 100).
    a->SetRotation(M_PI / 2);
    a->SetSize(CPointF(100, 40));
    view.selected = {a};
    auto one = Editor(doc, &view);
    const auto list = Build(*one);
    ASSERT_TRUE(one->GetSelectionBounds());
    const auto handles = *one->GetSelectionBounds();
    EXPECT_POINT_NEAR(handles[0], 70, 0, 1e-9) << "top-left of the turned rectangle";
    EXPECT_POINT_NEAR(handles[4], 30, 100, 1e-9);
    ASSERT_NE(dynamic_cast<CPolyLine*>(list.front().get()), nullptr) << "the selection marker is in front";
    EXPECT_EQ(list.front()->GetSource(), nullptr);
    // The selection marker has no source, like a mask edge, but its flag is off, so the flag
    // cannot be used to find every editor aid.
    EXPECT_FALSE(list.front()->GetFlag());

    view.selected = {a, b};
    auto two = Editor(doc, &view);
    Build(*two);
    // Several items share one upright box. The turned rectangle spans 30 to 70 by 0 to 100 and the
    // other 100 to 200 by 50 to 150, so the union runs from (30, 0) to (200, 150).
    const auto both = *two->GetSelectionBounds();
    EXPECT_POINT_NEAR(both[0], 30, 0, 1e-9);
    EXPECT_POINT_NEAR(both[4], 200, 150, 1e-9);

    auto line = doc.Add<CZoStraightItem>(100, 100, 40, 30);
    line->SetDouble(NPropId::kRotation, 0);
    view.selected = {line, b};
    auto withLine = Editor(doc, &view);
    const auto lineList = Build(*withLine);
    // The line spans x from 80 to 120 and y from 85 to 115. The left edge of the union therefore
    // comes from the line and the top edge, 50, from the rectangle.
    EXPECT_POINT_NEAR((*withLine->GetSelectionBounds())[0], 80, 50, 1e-9);
    EXPECT_EQ(dynamic_cast<CPolyLine*>(lineList.front().get())->GetPoints().size(), 2u) << "a line's marker";
}

TEST(FrameBuilderTest, PointMarkersComeFromTheLastStrip)
{
    STestDocument doc;
    auto first = doc.Add<CZoPencilItem>(0, 0);
    first->AppendListPoint(1, 1, true);
    auto second = doc.Add<CZoPencilItem>(10, 10);
    second->AppendListPoint(1, 2, true);
    second->AppendListPoint(3, 4, true);
    CFakeView view;
    view.selected = {second};
    auto editor = Editor(doc, &view);
    Build(*editor);
    const auto markers = editor->GetPointMarkers();
    // Two markers match the two points of the selected strip; the other strip has one point and
    // adds none. Positions are in page coordinates: (10, 10) + (3, 4) = (13, 14). The second entry
    // of points stays at zero.
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_POINT_NEAR(markers[1].points[0], 13, 14, 1e-9);
    EXPECT_POINT_NEAR(markers[1].points[1], 0, 0, 0);
}

TEST(FrameBuilderTest, OrderingEndsOnNeighboursWithOptionAAndNoLinkedObject)
{
    STestDocument doc;
    auto mask = PlainRect(doc);
    mask->SetInt(NPropId::kMaskLayer, 1);
    CInfo context = doc.Context(0);
    CPrimitive::TList list;
    for (int i = 0; i < 3; ++i) {
        auto loose = std::make_shared<CConvexPolygon>(nullptr, nullptr);
        // Option A says that a shape continues a linked run, but these three have no linked
        // object. A search for the start of the run must stop at them and not go round for ever.
        loose->SetOptionA(true);
        list.push_back(loose);
    }
    auto linked = std::make_shared<CConvexPolygon>(mask, &context);
    linked->SetOptionA(true);
    list.push_back(linked);
    // Kept before the ordering, which moves the list's entries. The first loose shape must end up
    // directly behind the linked one.
    const auto loose = list[0];
    context.OrderPrimitives(list);
    EXPECT_EQ(list[0], linked) << "the linked shape moves in front";
    EXPECT_EQ(list[1], loose);
}

TEST(FrameBuilderTest, ListOperations)
{
    const auto a = CreateNullPrimitive(), b = CreateNullPrimitive(), pivot = CreateNullPrimitive();
    const auto c = CreateNullPrimitive(), d = CreateNullPrimitive();
    CPrimitive::TList target = {c};
    // What stands before the pivot goes to the front of the target, what follows goes to the back,
    // and the pivot itself is dropped: {a, b} + {c} + {d}.
    SpliceAroundPivot({a, b, pivot, d}, target, pivot);
    EXPECT_EQ(target, (CPrimitive::TList{a, b, c, d}));
    // This source does not contain the pivot, so its content is added at the back.
    SpliceAroundPivot({a}, target, pivot);
    EXPECT_EQ(target.back(), a);

    auto shape = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    CPrimitive::TList source = {shape, CreateEndOfMask(shape)};
    CPrimitive::TList copies = {a};
    ClonePrimitives(source, copies);
    // Two entries, not three: the copies replace what the target list held. The copied marker must
    // point to the copied shape, since otherwise it would close a mask that is not in its own
    // list.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], shape);
    EXPECT_EQ(dynamic_cast<CEndOfMask*>(copies[1].get())->GetMaskShape(), copies[0]);
}

TEST(ItemBuilderTest, BuildersByKind)
{
    STestDocument doc;
    CInfo context = doc.Context(0);
    auto editor = Editor(doc);
    SBuildStatus status;
    // Builds a single item without the pass over the page, so mask items come back without an end
    // marker. The status is shared by all calls through the capture, so a test that changes it
    // must put it back.
    const auto build = [&](const CZoObjTypes::CZoObjPtr& item, CInfo& on) {
        CPrimitive::TList list;
        on.BuildItem(list, item, status);
        return list;
    };

    auto oval = doc.Add<CZoOvalItem>(0, 0);
    oval->SetDouble(NPropId::kEdgeWidth, 0);
    oval->SetInt(NPropId::kMaskLayer, 1);
    CFakeView noEdges;
    noEdges.maskEdge = false;
    auto plainEditor = Editor(doc, &noEdges);
    const auto ovalList = build(oval, *plainEditor);
    ASSERT_EQ(ovalList.size(), 1u);
    EXPECT_NE(dynamic_cast<COval*>(ovalList[0].get()), nullptr) << "an oval without edge is one oval, mask or not";
    // With an edge the oval splits into two primitives, whereas the edgeless mask above stays a
    // single oval.
    oval->SetDouble(NPropId::kEdgeWidth, 3);
    oval->SetInt(NPropId::kMaskLayer, 0);
    EXPECT_EQ(build(oval, context).size(), 2u) << "inset fill and edge";

    auto rect = doc.Add<CZoRectItem>(0, 0);
    rect->SetInt(NPropId::kMaskLayer, 1);
    const auto maskList = build(rect, *editor);
    ASSERT_EQ(maskList.size(), 2u);
    EXPECT_NE(dynamic_cast<CPolyLine*>(maskList[0].get()), nullptr);
    EXPECT_TRUE(maskList[0]->GetFlag());
    EXPECT_EQ(maskList[0]->GetSource(), nullptr);
    EXPECT_EQ(maskList[1]->GetSource(), rect);
    // While this is set, a mask yields its outline and no fill. It is cleared straight after the
    // call so that the later builds are not treated as ghosts.
    status.ghostOfMask = true;
    const auto ghostList = build(rect, *editor);
    status.ghostOfMask = false;
    ASSERT_EQ(ghostList.size(), 1u);
    EXPECT_NE(dynamic_cast<CPolyLine*>(ghostList[0].get()), nullptr);

    auto text = doc.Add<CZoTextItem>(0, 0);
    auto space = CZoLetter::Create();
    // A space has nothing to draw, so the plain context gets an empty list. The editor adds one
    // flagged shade, which leaves something to show for the text.
    space->SetInt(NPropId::kLetterCode, ' ');
    text->AppendLetter(space);
    EXPECT_TRUE(build(text, context).empty());
    const auto shaded = build(text, *editor);
    ASSERT_EQ(shaded.size(), 1u);
    EXPECT_NE(dynamic_cast<CConvexPolygon*>(shaded[0].get()), nullptr);
    EXPECT_TRUE(shaded[0]->GetFlag());

    auto clip = doc.Add<CZoMovieClipItem>(0, 0);
    EXPECT_EQ(build(clip, *editor).size(), 2u);
    EXPECT_EQ(build(clip, context).size(), 1u);
    auto group = doc.Add<CZoTiedItem>(0, 0);
    // The group is empty, so its one primitive is the editor's shade. Making the group a mask
    // removes that too.
    EXPECT_EQ(build(group, *editor).size(), 1u);
    group->SetInt(NPropId::kMaskLayer, 1);
    ASSERT_TRUE(group->IsMask());
    EXPECT_TRUE(build(group, *editor).empty()) << "no shade over a mask";

    EXPECT_TRUE(build(CZoFolderItem::Create(), *editor).empty());
    // An id without a builder gives null, whether it belongs to a known class such as the page or
    // to none, so callers must check the result.
    EXPECT_EQ(NObjBuilder::CreateItemBuilder(CZoPage::kClassId), nullptr);
    EXPECT_EQ(NObjBuilder::CreateItemBuilder(12346), nullptr);
    // Each non-null result adds 1. The list holds 20 ids, so the total is 20 exactly when every
    // one of them has a builder.
    int built = 0;
    for (int id : {520, 2768, 6038, 8374, 12345, 13493, 13498, 16459, 18567, 22625, 25462, 37174, 40251, 40767,
                   42289, 47248, 55625, 57420, 57828, 63322})
        built += NObjBuilder::CreateItemBuilder(id) != nullptr;
    EXPECT_EQ(built, 20);
}

TEST(ItemBuilderTest, AnInstalledEffectPathTakesTheFrame)
{
    STestDocument doc;
    auto rect = PlainRect(doc);
    CInfo context = doc.Context(0);
    // Static, so that the lambda can count without a capture; a lambda without captures still
    // converts to a plain function pointer.
    static int calls = 0;
    NObjBuilder::SetEffectPath([](NObjBuilder::CBuilderBase& builder, SBuildStatus&, CPrimitive::TList& out) {
        ++calls;
        out.push_back(CreateSoundPrimitive(builder.GetItem()));
        // Returning true takes over the item: the list holds the sound primitive alone and the
        // usual shape is not built.
        return true;
    });
    const auto list = Build(context);
    // The path is shared by every builder, so it is removed before the first ASSERT. A failing
    // ASSERT leaves the test at once and would keep the path installed for the tests that follow.
    NObjBuilder::SetEffectPath(nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(dynamic_cast<CSound*>(list[0].get()), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(dynamic_cast<CConvexPolygon*>(Build(context)[0].get()), nullptr);
}
