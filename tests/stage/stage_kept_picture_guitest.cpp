// The stage redraws over its kept picture of the page: an unchanged redraw,
// the selection handles and the outline of a move drag give the very pixels
// of a full render of the stage, and a change of some items builds only those
// items again and draws the page again only where their old and new pictures
// lie, giving the pixels of a full build and render too (items overlapping,
// masked and carrying an effect, at two zooms, changed directly and through
// a command and its undo).
#include "stage/DragObjects.h"
#include "stage/Hover.h"
#include "stage/MainCanvas.h"

#include "StageTestSupport.h"
#include "commands/PositionCommands.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "tests/engine/EffectTestSupport.h"
#include "tests/scene3d/WindowPixels.h"

#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <cstdlib>
#include <optional>
#include <tuple>

using namespace stage_test;
using zowx::geom::CPointF;

namespace
{

// A stripe wipe of the shipped effects.
constexpr int kShadeInFromTheRight = 0x46552F12;

class StageKeptPictureTest : public CMainFrameTest
{
protected:
    void SetUp() override
    {
        CMainFrameTest::SetUp();
        m_frame->Raise();
        for (int i = 0; i < 12; ++i) {
            auto item = i % 2 ? std::shared_ptr<CZoGeometryItem>(CZoOvalItem::Create())
                              : std::shared_ptr<CZoGeometryItem>(CZoRectItem::Create());
            item->SetCenter(CPointF(60 + 37 * i, 50 + 23 * i));
            item->SetSize(CPointF(70, 50));
            Colour(item, int(0xFF000000u | ((i * 0x2A1357u) & 0xFFFFFFu)));
            m_view->GetCurrentPage()->AppendItem(item);
            m_items.push_back(item);
        }
        Redraw();
        ASSERT_TRUE(PumpUntil([&] { return Stage()->IsGLReady(); }));
    }
    void TearDown() override
    {
        if (m_doc)
            m_doc->Modify(false);
        CMainFrameTest::TearDown();
    }
    CMainCanvas* Stage() { return m_frame->m_stageCanvas; }
    static void Colour(const std::shared_ptr<CZoGeometryItem>& item, int argb)
    {
        if (auto colours = std::dynamic_pointer_cast<CZoColorOwner>(item))
            colours->SetSingleColor(argb);
        else
            ADD_FAILURE() << "an item without colours";
    }
    void Redraw()
    {
        Stage()->DrawFrame(0, CMainView::kFrameLimit, false, m_view->GetCurrentPageOwner(), m_view->GetCurrentPage());
    }
    // Paints through the kept picture and in full: the same pixels. Whether
    // the paint drew the kept picture, when that is known.
    void ExpectSameAsFull(std::optional<bool> expectPicture, const char* step)
    {
        Stage()->UpdateScene();
        Stage()->RenderKeepingScene(1);
        if (expectPicture) {
            EXPECT_EQ(Stage()->DrewKeptPicture(), *expectPicture) << step;
        }
        const auto kept = ReadWindowPixels(Stage()->GetGLArea());
        Stage()->Render(1);
        const auto full = ReadWindowPixels(Stage()->GetGLArea());
        EXPECT_FALSE(full.empty()) << step;
        EXPECT_EQ(CountDifferentPixels(kept, full), 0u) << step;
    }

    // The window's own paint: asked for and pumped until it has happened.
    // Answers how the paints went meanwhile.
    wxZO3DCanvas::SKeepingCounts Paint()
    {
        const auto before = Stage()->GetKeepingCounts();
        const auto painted = [&] {
            const auto& now = Stage()->GetKeepingCounts();
            return now.full + now.kept + now.repaired > before.full + before.kept + before.repaired;
        };
        Stage()->GetGLArea()->Refresh(false);
        Stage()->GetGLArea()->Update();
        EXPECT_TRUE(PumpUntil(painted));
        const auto& now = Stage()->GetKeepingCounts();
        return {now.full - before.full, now.kept - before.kept, now.repaired - before.repaired};
    }
    // The view's redraw of the unchanged page, painted until a paint draws
    // the kept picture (the page stood still for one paint first).
    bool SettleOnKeptPicture()
    {
        for (int i = 0; i < 4; ++i) {
            Redraw();
            if (Paint().kept > 0)
                return true;
        }
        return false;
    }

    std::vector<std::shared_ptr<CZoGeometryItem>> m_items;
};

TEST_F(StageKeptPictureTest, RedrawsOverTheKeptPageGiveTheFullRendersPixels)
{
    ASSERT_TRUE(Stage()->KeepsScenePicture());
    // The window's paints of the empty page may have kept a picture, which
    // the items are drawn into.
    ExpectSameAsFull(std::nullopt, "first paint");
    Redraw();
    ExpectSameAsFull(std::nullopt, "second paint");
    Redraw();
    ExpectSameAsFull(true, "unchanged redraw");

    // The selection's handles are drawn over the page.
    m_view->SelectObject(m_items[5], true);
    for (int i = 0; i < 2; ++i) {
        Redraw();
        Stage()->UpdateScene();
        Stage()->RenderKeepingScene(1);
    }
    Redraw();
    ExpectSameAsFull(true, "handles");

    // A move drag: its outline goes over the kept page at every motion.
    auto& state = Stage()->GetState();
    ASSERT_TRUE(state.handlesValid);
    const CPointF press = state.handles[0];
    state.dragTool = CreateMoveDragger(press, state.handles);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.m_leftDown = true;
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(Stage()->OnDragMotion(motion, CPointF(press.x + 15 * step, press.y + 9 * step), true));
        ASSERT_TRUE(state.dragFeedbackLayer);
        EXPECT_GT(state.dragFeedbackLayer->GetCount(), 0u);
        ExpectSameAsFull(true, "drag feedback");
    }
    state.dragTool.reset();
    state.dragFeedbackLayer->Clear();
    ExpectSameAsFull(true, "drag ended");

    // An item's colour is part of the page: the page is drawn again where
    // the item lies, over the kept picture.
    Colour(m_items[2], int(0xFF10E040u));
    Redraw();
    ExpectSameAsFull(true, "colour changed");
    ExpectSameAsFull(true, "after the change");
}

// The window's own paints, as the toolkit sends them, of a stage whose
// overlays alone changed (handle hover, drag feedback) put the kept picture
// back and never render the page; a change of the page renders it.
TEST_F(StageKeptPictureTest, TheWindowsPaintsOfOverlayChangesDrawTheKeptPicture)
{
    ASSERT_TRUE(SettleOnKeptPicture());
    m_view->SelectObject(m_items[5], true);
    Redraw();
    ASSERT_TRUE(SettleOnKeptPicture());
    auto& state = Stage()->GetState();
    ASSERT_TRUE(state.handlesValid);
    const CPointF press = state.handles[0];
    wxMouseEvent motion(wxEVT_MOTION);
    motion.m_leftDown = true;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"unchanged redraw", [&] { Redraw(); }},
        {"a handle hovered", [&] { HighlightHoveredHandle(state, *Stage(), state.handles[4], Stage()->GetZoom()); }},
        {"the hover gone", [&] { HighlightHoveredHandle(state, *Stage(), CPointF(-500, -500), Stage()->GetZoom()); }},
        {"drag starts", [&] { state.dragTool = CreateMoveDragger(press, state.handles); }},
        {"drag motion 1", [&] { Stage()->OnDragMotion(motion, CPointF(press.x + 20, press.y + 5), true); }},
        {"drag motion 2", [&] { Stage()->OnDragMotion(motion, CPointF(press.x + 40, press.y + 10), true); }},
        {"drag motion 3", [&] { Stage()->OnDragMotion(motion, CPointF(press.x + 60, press.y + 15), true); }},
        {"drag feedback cleared",
         [&] {
             state.dragTool.reset();
             state.dragFeedbackLayer->Clear();
             Stage()->UpdateScene();
         }},
        {"unchanged redraw after the drag", [&] { Redraw(); }},
    };
    for (const auto& [step, change] : changes) {
        change();
        const auto painted = Paint();
        EXPECT_EQ(painted.full, 0u) << step;
        EXPECT_GT(painted.kept, 0u) << step;
    }

    Colour(m_items[2], int(0xFF10E040u));
    Redraw();
    const auto painted = Paint();
    EXPECT_EQ(painted.full, 0u);
    EXPECT_EQ(painted.repaired, 1u) << "the changed item's area is drawn again";
}

// Changes of some items of a page whose items overlap, one masking two
// others and one carrying an effect: each build after a change builds only
// the changed items (and the mask, which is built every time), each paint
// draws only the changed area over the kept picture, and its pixels are those
// of a full render of a page built afresh, at two zooms. A change of the zoom
// builds every item and renders the page in full.
TEST_F(StageKeptPictureTest, AChangeRepaintsOnlyItsAreaWithTheFullRendersPixels)
{
    CShippedEffects effects;
    const auto page = m_view->GetCurrentPage();
    auto mask = CZoRectItem::Create();
    mask->SetCenter(CPointF(250, 160));
    mask->SetSize(CPointF(90, 70));
    mask->SetInt(NPropId::kMaskLayer, 2);
    page->InsertItem(4, mask);
    auto effected = CZoRectItem::Create();
    effected->SetCenter(CPointF(330, 120));
    effected->SetSize(CPointF(80, 60));
    effected->SetFrameCount(100);
    Colour(effected, int(0xFF3060F0u));
    page->AppendItem(effected);
    AddEffectUnit(effected, kShadeInFromTheRight, 0, 20);
    auto* document = dynamic_cast<CZoFlashDocument*>(m_doc);
    ASSERT_NE(document, nullptr);
    const auto& builds = Stage()->GetState().itemBuilds;
    const size_t pageItems = m_items.size() + 2;
    Redraw();
    for (const float zoom : {1.0f, 1.5f}) {
        const size_t beforeZoom = builds.GetBuiltTotal();
        Stage()->SetZoom(zoom, true);
        for (int i = 0; i < 3; ++i) {
            Redraw();
            Stage()->UpdateScene();
            Stage()->RenderKeepingScene(1);
        }
        if (zoom != 1.0f) {
            EXPECT_GE(builds.GetBuiltTotal() - beforeZoom, pageItems) << "a zoom change builds every item";
        }
        ExpectSameAsFull(true, "settled");
        typedef std::vector<std::shared_ptr<CZoItem>> TItems;
        const auto move = [&](const std::shared_ptr<CZoItem>& item) {
            const auto items = std::make_shared<NZoCommand::CChangeItemPosition::Items>(1, item);
            return new NZoCommand::CChangeItemPosition(ID_ALIGN_PAGE_CENTER_VERTICAL, document,
                                                       *m_view->GetCurrentPageOwner(), page, items);
        };
        const std::tuple<const char*, std::function<void()>, TItems> changes[] = {
            {"an overlapping item's colour", [&] { Colour(m_items[6], int(0xFFE02060u)); }, {m_items[6]}},
            {"an item moved", [&] { m_items[7]->SetCenter(CPointF(120, 260)); }, {m_items[7]}},
            {"a masked item's colour", [&] { Colour(m_items[4], int(0xFF20C0C0u)); }, {m_items[4]}},
            {"the mask moved", [&] { mask->SetCenter(CPointF(270, 175)); }, {}},
            {"the item with the effect", [&] { Colour(effected, int(0xFFF0A030u)); }, {effected}},
            {"two neighbours at once",
             [&] {
                 Colour(m_items[8], int(0xFF808000u));
                 m_items[9]->SetSize(CPointF(110, 40));
             },
             {m_items[8], m_items[9]}},
            {"an item moved by a command",
             [&] { ASSERT_TRUE(document->SubmitCommand(move(m_items[3]))); },
             {m_items[3]}},
            {"the command undone", [&] { ASSERT_TRUE(document->GetCommandProcessor()->Undo()); }, {m_items[3]}},
        };
        for (const auto& [step, change, changed] : changes) {
            const std::string name = std::string(step) + " at zoom " + std::to_string(zoom);
            const size_t builtBefore = builds.GetBuiltTotal();
            const std::uint64_t buildsBefore = builds.GetBuildTotal();
            change();
            Redraw();
            // The mask is built at every build (a command's notice draws the
            // page once more).
            const size_t pageBuilds = size_t(builds.GetBuildTotal() - buildsBefore);
            EXPECT_EQ(builds.GetBuiltTotal() - builtBefore, changed.size() + pageBuilds)
                << name << ": only the changed items";
            EXPECT_EQ(builds.GetKeptCount(), pageItems - builds.GetBuiltCount()) << name;
            const auto before = Stage()->GetKeepingCounts();
            ExpectSameAsFull(true, name.c_str());
            const auto& after = Stage()->GetKeepingCounts();
            EXPECT_EQ(after.repaired, before.repaired + 1) << name << ": only the changed area was drawn";
            ExpectSameAsFull(true, (name + ", the next paint").c_str());
            // The kept primitives are those a build of every item makes.
            Stage()->Render(1);
            const auto kept = ReadWindowPixels(Stage()->GetGLArea());
            Stage()->GetState().itemBuilds.Clear();
            Redraw();
            EXPECT_EQ(builds.GetBuiltCount(), pageItems) << name;
            Stage()->UpdateScene();
            Stage()->Render(1);
            const auto fresh = ReadWindowPixels(Stage()->GetGLArea());
            EXPECT_FALSE(fresh.empty()) << name;
            EXPECT_EQ(CountDifferentPixels(kept, fresh), 0u) << name << ": the same pixels as a build of every item";
            for (int i = 0; i < 2; ++i) {
                Redraw();
                Stage()->UpdateScene();
                Stage()->RenderKeepingScene(1);
            }
        }
        // The page after the changes, drawn over the kept picture, for a look.
        if (const char* dir = std::getenv("QZ_SHOT_DIR")) {
            Stage()->RenderKeepingScene(1);
            wxExecute(wxString::Format("import -window root %s/partial_repaint_zoom_%d.png", dir, int(zoom * 100)),
                      wxEXEC_SYNC | wxEXEC_NODISABLE);
        }
    }
}

}  // namespace
