// The stage redraws over its kept picture of the page: an unchanged redraw,
// the selection handles and the outline of a move drag give the very pixels
// of a full render of the stage, and a change of an item's colour renders
// the page in full again.
#include "stage/DragObjects.h"
#include "stage/Hover.h"
#include "stage/MainCanvas.h"

#include "StageTestSupport.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "tests/scene3d/WindowPixels.h"

#include <wx/glcanvas.h>

using namespace stage_test;
using zowx::geom::CPointF;

namespace
{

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
    // Paints through the kept picture and in full: the same pixels.
    void ExpectSameAsFull(bool expectPicture, const char* step)
    {
        Stage()->UpdateScene();
        Stage()->RenderKeepingScene(1);
        EXPECT_EQ(Stage()->DrewKeptPicture(), expectPicture) << step;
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
            return now.full + now.kept > before.full + before.kept;
        };
        Stage()->GetGLArea()->Refresh(false);
        Stage()->GetGLArea()->Update();
        EXPECT_TRUE(PumpUntil(painted));
        const auto& now = Stage()->GetKeepingCounts();
        return {now.full - before.full, now.kept - before.kept};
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
    ExpectSameAsFull(false, "first paint");
    // A picture is kept of a page that stood still since the last paint.
    Redraw();
    ExpectSameAsFull(false, "second paint");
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

    // An item's colour is part of the page: the page renders in full.
    Colour(m_items[2], int(0xFF10E040u));
    Redraw();
    ExpectSameAsFull(false, "colour changed");
    ExpectSameAsFull(false, "colour changed, second paint");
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
    EXPECT_EQ(Paint().full, 1u);
}

}  // namespace
