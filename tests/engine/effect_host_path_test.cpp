// Items with an active effect unit, built through the effect path: which
// contexts the effect sees and what the frame then holds.
#include "EffectTestSupport.h"
#include "EngineTestSupport.h"

#include "engine/ItemBuilders.h"
#include "engine/PrimitiveKinds.h"
#include "engine/effects/EffectHost.h"
#include "engine/effects/EffectPath.h"
#include "tests/foundation/LogCapture.h"
#include "tests/plugins/StripCoverage.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace NImageBuilder;
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;

namespace {

typedef wxZOEffectTypes::Context_t TContext;
typedef wxZOEffectTypes::RecipeList TRecipes;

// An in-process effect that keeps the contexts it was asked for.
class CRecordingEffect : public wxZOEffect
{
public:
    typedef std::function<bool(const TContext&, TRecipes&)> TBuild;
    CRecordingEffect(int id, TBuild build) : m_id(id), m_build(std::move(build)) {}
    const wchar_t* GetName() const override { return L"Recording"; }
    int GetId() const override { return m_id; }
    const int* GetValueIds() const override
    {
        // Static storage keeps the returned pointer valid after the call.
        static const int ids[] = {0};
        return ids;
    }
    bool Build(const TContext& context, TRecipes& recipes) const override
    {
        // The context is stored before the function runs, so a pass that adds no records is still
        // seen by the test.
        seen.push_back(context);
        return m_build(context, recipes);
    }
    int GetKind() const override { return 3; }
    int GetCategory() const override { return 3; }
    bool ValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap&) const override { return false; }
    void DescribeParameters(ParamDescMap&, bool) const override {}

    // Mutable because Build is const. The list grows with every build of a frame and is not
    // cleared, so the tests count contexts over all their BuildAt calls.
    mutable std::vector<TContext> seen;

private:
    int m_id;
    TBuild m_build;
};

// These ids are keys of the fixture's effect map. The constructor adds an effect for each except
// kUnknown, which must stay without one.
enum : int
{
    kHide = 0x7101,
    kTwoCopies = 0x7102,
    kOpenMask = 0x7103,
    kTwoMasks = 0x7104,
    kUnknown = 0x7199
};

// A null matrix gives a record without one, which leaves the copy where the item is. The result is
// always true, so a build function can end by returning this call.
bool AddDraw(TRecipes& recipes, const C2DMatrix* matrix)
{
    recipes.emplace_back();
    recipes.back().kind = kRecipeDraw;
    if (matrix)
        recipes.back().matrix = std::make_shared<C2DMatrix>(*matrix);
    return true;
}

// The fixture is itself the effect source, so an id in a unit leads to the recording effects it
// owns. A test adds units to items, builds frames with BuildAt, then compares the primitives with
// the contexts kept in seen.
class CEffectPathTest : public ::testing::Test, public IZoEffectSource
{
protected:
    // The previous source and path are read before the body replaces them; both are global, and
    // later tests must find them as they were.
    CEffectPathTest() : m_previousSource(GetEffectSource()), m_previousPath(NObjBuilder::GetEffectPath())
    {
        SetEffectSource(this);
        NObjBuilder::InstallEffectPath();
        Add(kHide, [](const TContext&, TRecipes&) { return true; });
        Add(kTwoCopies, [](const TContext& context, TRecipes& recipes) {
            // For one element the effect is asked with pass -1, then 0, then 1. Drawing in pass 0
            // alone keeps the number of copies at two.
            if (context.pass != 0)
                return true;
            C2DMatrix moved = context.itemMatrix;
            moved.Translate(30, 0);
            AddDraw(recipes, &moved);
            return AddDraw(recipes, nullptr);
        });
        Add(kOpenMask, [](const TContext& context, TRecipes& recipes) {
            // The mask opens in the pass before the item and no end record follows, which leaves
            // the closing to the host.
            if (context.pass == -1) {
                recipes.emplace_back();
                recipes.back().kind = kRecipeConvexPolygon;
                recipes.back().isMask = true;
                recipes.back().points = std::make_shared<std::vector<CPointF>>(
                    std::vector<CPointF>{{0, 0}, {10, 0}, {10, 10}});
                return true;
            }
            return context.pass == 0 ? AddDraw(recipes, nullptr) : true;
        });
        Add(kTwoMasks, [](const TContext& context, TRecipes& recipes) {
            if (context.pass == -1) {
                // The two triangles differ by one unit in their second point, at x = 50 and x =
                // 51. Both are left open.
                for (int i = 0; i < 2; ++i) {
                    recipes.emplace_back();
                    recipes.back().kind = kRecipeConvexPolygon;
                    recipes.back().isMask = true;
                    recipes.back().points = std::make_shared<std::vector<CPointF>>(
                        std::vector<CPointF>{{0, 0}, {50.0 + i, 0}, {50, 50}});
                }
                return true;
            }
            return context.pass == 0 ? AddDraw(recipes, nullptr) : true;
        });
    }
    ~CEffectPathTest() override
    {
        // The body of the destructor runs before the members are destroyed, so the global source
        // no longer points here when the effects go.
        SetEffectSource(m_previousSource);
        NObjBuilder::SetEffectPath(m_previousPath);
    }

    const wxZOEffect* GetEffect(int id) override
    {
        const auto found = m_effects.find(id);
        return found == m_effects.end() ? nullptr : found->second.get();
    }
    void Add(int id, CRecordingEffect::TBuild build)
    {
        // The map owns the effect. Pointers from GetEffect stay good until the same id is added
        // again or the fixture ends.
        m_effects[id] = std::make_unique<CRecordingEffect>(id, std::move(build));
    }
    // Throws std::out_of_range for an id that was not added, so a mistyped id ends the test.
    CRecordingEffect& Effect(int id) { return *m_effects.at(id); }

    // A unit of the effect over frames [start, start + length) of the item.
    static void AddEffect(const std::shared_ptr<CZoGeometryItem>& item, int id, int start, int length)
    {
        auto unit = CZoSfxUnit::Create();
        unit->SetInt(NPropId::kStartFrame, start);
        unit->SetInt(NPropId::kFrameCount, length);
        unit->SetEffectId(id);
        IZoSfxUnitOwner& units = *item;
        // Inserting at the current count appends, so units keep the order in which a test adds
        // them.
        units.InsertAt(units.GetCount(), unit);
    }

    CPrimitive::TList BuildAt(int frame)
    {
        CInfo context = m_doc.Context(frame, 100);
        CPrimitive::TList list;
        context.BuildPage(list);
        return list;
    }

    std::shared_ptr<CZoRectItem> Rect()
    {
        auto rect = m_doc.Add<CZoRectItem>(100, 80, 60, 40);
        // Without an edge the rectangle gives a single primitive, which lets the tests count list
        // entries directly. The 100 frames cover the frames that the tests build.
        rect->SetDouble(NPropId::kEdgeWidth, 0);
        rect->SetFrameCount(100);
        return rect;
    }

    STestDocument m_doc;

private:
    IZoEffectSource* m_previousSource;
    NObjBuilder::TEffectPath m_previousPath;
    std::map<int, std::unique_ptr<CRecordingEffect>> m_effects;
};

// The unit covers frames 10 to 19. Frames 5 and 20 lie outside and show the item without asking
// the effect, so the three contexts all come from frame 12: two frames into ten, progress 0.2.
TEST_F(CEffectPathTest, PassesWithoutRecordsHideTheItemDuringTheUnit)
{
    auto rect = Rect();
    AddEffect(rect, kHide, 10, 10);
    EXPECT_EQ(BuildAt(5).size(), 1u);
    EXPECT_TRUE(BuildAt(12).empty());
    EXPECT_EQ(BuildAt(20).size(), 1u);
    ASSERT_EQ(Effect(kHide).seen.size(), 3u);
    const int passes[] = {-1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Effect(kHide).seen[i].pass, passes[i]);
        EXPECT_EQ(Effect(kHide).seen[i].letterIndex, -1);
        EXPECT_EQ(Effect(kHide).seen[i].frameInUnit, 2);
        EXPECT_EQ(Effect(kHide).seen[i].unitLength, 10);
        EXPECT_DOUBLE_EQ(Effect(kHide).seen[i].progress, 0.2);
        EXPECT_EQ(Effect(kHide).seen[i].pageSize.width, 200);
    }
    // The whole-item context maps the unit square onto the item's box, from
    // the box's first corner (its bottom right) on: half a turn on the page.
    const C2DMatrix& frame = Effect(kHide).seen[0].itemMatrix;
    // The rectangle is 60 x 40 around (100, 80), so it spans x from 70 to 130 and y from 60 to
    // 100. The negative corner lands on the largest coordinates.
    EXPECT_POINT_NEAR(frame.Transform(CPointF(-0.5, -0.5)), 130, 100, 1e-6);
    EXPECT_POINT_NEAR(frame.Transform(CPointF(0.5, 0.5)), 70, 60, 1e-6);
    EXPECT_EQ(Effect(kHide).seen[0].itemValues.at(0x2112), 100);
    EXPECT_EQ(Effect(kHide).seen[0].unitValues.at(0x7010), kHide);
    EXPECT_EQ(m_doc.page->GetItem(0), rect) << "the item is back in its place";
}

TEST_F(CEffectPathTest, TwoDrawRecordsMakeTwoCopiesOfTheItem)
{
    auto rect = Rect();
    AddEffect(rect, kTwoCopies, 0, 10);
    const auto list = BuildAt(3);
    ASSERT_EQ(list.size(), 2u);
    const auto& moved = dynamic_cast<const CBasicShape&>(*list[0]);
    const auto& kept = dynamic_cast<const CBasicShape&>(*list[1]);
    // Comparing the two copies with each other gives the shift of 30 without relying on the item's
    // own matrix.
    EXPECT_NEAR(moved.GetMatrix().Get(0, 2) - kept.GetMatrix().Get(0, 2), 30, 1e-9);
    EXPECT_EQ(list[0]->GetSource(), rect);
    EXPECT_EQ(list[1]->GetSource(), rect);
}

TEST_F(CEffectPathTest, MaskLeftOpenIsClosedAfterTheLastPass)
{
    auto rect = Rect();
    AddEffect(rect, kOpenMask, 0, 10);
    const auto list = BuildAt(0);
    // The three entries are the mask from pass -1, the copy from pass 0 and the marker the host
    // adds. The marker must refer to the very mask object in this list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(dynamic_cast<const CConvexPolygon*>(list[0].get()));
    const auto* end = dynamic_cast<const CEndOfMask*>(list[2].get());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->GetMaskShape().get(), list[0].get());
}

TEST_F(CEffectPathTest, BackgroundEffectWithTwoMasksEnds)
{
    auto background = CZoRectItem::Create();
    background->SetCenter(CPointF(100, 100));
    background->SetSize(CPointF(200, 200));
    background->SetDouble(NPropId::kEdgeWidth, 0);
    background->SetFrameCount(100);
    AddEffect(background, kTwoMasks, 0, 10);
    m_doc.page->SetBackgroundItem(background);
    const auto list = BuildAt(0);
    // Plain pointers are enough here, as list keeps the primitives alive to the end of the test.
    std::vector<const CBasicShape*> ends;
    for (const auto& primitive : list) {
        if (const auto* end = dynamic_cast<const CEndOfMask*>(primitive.get()))
            ends.push_back(end->GetMaskShape().get());
    }
    ASSERT_EQ(ends.size(), 2u) << "both masks are closed";
    // Two masks, the item's copy and two markers make at least five. The different mask pointers
    // show that neither mask was closed twice.
    ASSERT_GE(list.size(), 5u);
    EXPECT_NE(ends[0], ends[1]);
    for (const CBasicShape* mask : ends) {
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == mask; }));
    }
}

TEST_F(CEffectPathTest, UnknownEffectKeepsTheItemAndIsNotedOnce)
{
    auto rect = Rect();
    AddEffect(rect, kUnknown, 0, 10);
    CLogCapture log;
    // An id with no effect must not hide the item: both frames show it unchanged, and the second
    // one adds no further message.
    EXPECT_EQ(BuildAt(1).size(), 1u);
    EXPECT_EQ(BuildAt(2).size(), 1u);
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(CEffectPathTest, TextLettersGetContextsOfTheirOwn)
{
    auto text = m_doc.Add<CZoTextItem>(0, 0);
    text->SetFrameCount(100);
    for (int i = 0; i < 3; ++i) {
        auto letter = CZoLetter::Create();
        // The codes are A, a space and C. The space gives no letter to draw, so C gets index 1 and
        // not 2, and the letter count is 2.
        letter->SetInt(NPropId::kLetterCode, i == 1 ? ' ' : 'A' + i);
        letter->SetDouble(NPropId::kCenterX, 20 * i);
        letter->SetInt(NPropId::kLetterSize, 10);
        text->AppendLetter(letter);
    }
    AddEffect(text, kTwoCopies, 0, 10);
    const auto list = BuildAt(0);
    const auto& seen = Effect(kTwoCopies).seen;
    ASSERT_EQ(seen.size(), 4u) << "before, two letters (the space has none), after";
    EXPECT_EQ(seen[0].letterIndex, -1);
    EXPECT_EQ(seen[1].letterIndex, 0);
    EXPECT_EQ(seen[2].letterIndex, 1);
    EXPECT_EQ(seen[2].letterCount, 2);
    EXPECT_EQ(seen[3].pass, 1);
    EXPECT_NE(seen[1].itemMatrix.Get(0, 2), seen[2].itemMatrix.Get(0, 2)) << "each letter's own box";
    // Two visible letters with two draw records each.
    EXPECT_EQ(list.size(), 4u);

    // A text of white space alone runs only the whole-item passes.
    auto blank = m_doc.Add<CZoTextItem>(0, 0);
    blank->SetFrameCount(100);
    auto space = CZoLetter::Create();
    space->SetInt(NPropId::kLetterCode, ' ');
    blank->AppendLetter(space);
    AddEffect(blank, kHide, 0, 10);
    // This frame builds the first text as well, but that one uses kTwoCopies, so the contexts kept
    // for kHide come from the blank text alone. Pass 0 is missing because there is no letter to
    // run it for.
    BuildAt(0);
    ASSERT_EQ(Effect(kHide).seen.size(), 2u);
    EXPECT_EQ(Effect(kHide).seen[0].pass, -1);
    EXPECT_EQ(Effect(kHide).seen[1].pass, 1);
}

// The effect sees the group as one element: three passes, with -1 as letter index in the middle
// one. The letter count then carries the number of members that drew something, here 2.
TEST_F(CEffectPathTest, GroupCountsTheMembersThatContributed)
{
    auto group = m_doc.Add<CZoTiedItem>(100, 100);
    group->SetFrameCount(100);
    for (int i = 0; i < 2; ++i) {
        auto member = CZoRectItem::Create();
        // The members are centred at x = 80 and x = 120 and are 30 wide, so they do not overlap.
        member->SetCenter(CPointF(80 + 40 * i, 100));
        member->SetSize(CPointF(30, 30));
        member->SetDouble(NPropId::kEdgeWidth, 0);
        member->SetFrameCount(100);
        group->AppendItem(member);
    }
    AddEffect(group, kTwoCopies, 0, 10);
    const auto list = BuildAt(0);
    const auto& seen = Effect(kTwoCopies).seen;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].letterIndex, -1);
    EXPECT_EQ(seen[1].letterCount, 2);
    // Two members times two draw records. The copies name the group as their source, not the
    // member they were made from.
    EXPECT_EQ(list.size(), 4u);
    for (const auto& primitive : list)
        EXPECT_EQ(primitive->GetSource(), group);
}

// The frame of a 60 x 40 rectangle at (100, 80) under a unit of the effect.
CPrimitive::TList WipedRect(int effectId, int frame, int length)
{
    // This document is separate from the fixture, and effects come from whatever source is
    // installed, so callers create a CShippedEffects first and keep it during the build.
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(100, 80, 60, 40);
    rect->SetDouble(NPropId::kEdgeWidth, 0);
    rect->SetFrameCount(100);
    auto unit = CZoSfxUnit::Create();
    unit->SetInt(NPropId::kFrameCount, length);
    unit->SetEffectId(effectId);
    static_cast<IZoSfxUnitOwner&>(*rect).InsertAt(0, unit);
    CInfo context = doc.Context(frame, 100);
    CPrimitive::TList list;
    context.BuildPage(list);
    return list;
}

strip_coverage::SShown ShownThrough(const CQStrip& strip)
{
    // The strip's points are in its own frame and have to go through its matrix, since coverage is
    // measured against the rectangle on the page: corner (100 - 30, 80 - 20) = (70, 60), size 60 x
    // 40.
    std::vector<CPointF> page;
    for (const auto& point : strip.GetPoints())
        page.push_back(strip.GetMatrix().Transform(point.anchor));
    return strip_coverage::ShownThrough(page, 70, 60, 60, 40);
}

TEST(EffectPathPlugin, ShippedWipeMasksTheItem)
{
    CShippedEffects effects;
    // Frame 15 of a 30-frame unit is the middle of the wipe, where the strip is partly open.
    const auto list = WipedRect(0x46552F12, 15, 30);
    ASSERT_EQ(list.size(), 3u);
    const auto* strip = dynamic_cast<const CQStrip*>(list[0].get());
    ASSERT_TRUE(strip);
    // Eight stripes with four points each give 32.
    EXPECT_EQ(strip->GetPoints().size(), 4u * 8) << "level 2: seven stripes and the last";
    EXPECT_TRUE(dynamic_cast<const CBasicShape*>(list[1].get()));
    const auto* end = dynamic_cast<const CEndOfMask*>(list[2].get());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->GetMaskShape().get(), list[0].get());
}

// At mid-unit an entrance shows most of the side its motion starts from, an
// exit the side it heads to, in the item frame this host gives the effect.
TEST(EffectPathPlugin, StripeWipesShowTheSideTheirNamesSay)
{
    CShippedEffects effects;
    // The order of these values must match the order of the differences in the array more below,
    // which is indexed by them.
    enum ESide { kLeft, kRight, kTop, kBottom };
    const struct
    {
        int id;
        const char* name;
        ESide side;
    } wipes[] = {
        {0x46552F11, "Shade in downward", kTop},        {0x46552F12, "Shade in from the right", kRight},
        {0x46552F13, "Shade in from the left", kLeft},  {0x46552F14, "Shade in upward", kBottom},
        {0x46552F16, "Shade out upward", kTop},         {0x46552F17, "Shade out to the right", kRight},
        {0x46552F18, "Shade out to the left", kLeft},   {0x46552F19, "Shade out downward", kBottom},
    };
    for (const auto& wipe : wipes) {
        SCOPED_TRACE(wipe.name);
        const auto list = WipedRect(wipe.id, 15, 30);
        ASSERT_FALSE(list.empty());
        const auto* strip = dynamic_cast<const CQStrip*>(list[0].get());
        ASSERT_TRUE(strip);
        const strip_coverage::SShown shown = ShownThrough(*strip);
        // Each entry is one side's coverage minus that of the opposite side. For kRight, index 1,
        // it is right minus left, so a positive number means that more of the right half shows.
        const int more[] = {shown.left - shown.right, shown.right - shown.left, shown.top - shown.bottom,
                            shown.bottom - shown.top};
        // An even split gives 0 and fails, so a wipe that opens the same amount on both sides does
        // not pass.
        EXPECT_GT(more[wipe.side], 0) << "left " << shown.left << " right " << shown.right << " top " << shown.top
                                      << " bottom " << shown.bottom;
    }
}

} // namespace
