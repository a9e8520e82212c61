// The stage in a real main frame: the page it shows matches the engine's
// off-screen render, the shading, grid and handles lie where they belong,
// the view's zoom commands and the Jump field reach it, and the state and
// click dispatch behave as the tools ask.
#include "stage/MainCanvas.h"
#include "stage/StageOverlays.h"

#include "StageTestSupport.h"
#include "view/TitlePanels.h"
#include "view/ViewOptions.h"
#include "commands/ZoFlashDocument.h"
#include "engine/PageImage.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoPage.h"
#include "tests/support/model_fixtures.h"

#include "view/BitmapButtons.h"
#include "scene3d/Camera.h"

#include "foundation/widgets/SpinCtrl.h"

#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/dcscreen.h>
#include <wx/glcanvas.h>
#include <wx/wfstream.h>

#include <cstdlib>

using namespace stage_test;

namespace
{

void SaveRoot(const std::shared_ptr<CZoDocRoot>& root, const wxString& path)
{
    CZoFlashDocument doc;
    doc.SetDocRoot(root);
    wxFileOutputStream out(path);
    ASSERT_TRUE(out.IsOk());
    ASSERT_TRUE(doc.SaveToStream(out));
}

class StageCanvasTest : public CMainFrameTest
{
protected:
    CMainCanvas* Stage() { return m_frame->m_stageCanvas; }
    CZoFlashDocument* Doc() { return dynamic_cast<CZoFlashDocument*>(m_doc); }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(command);
    }
    // Shows the page at zoom 1 with its origin at a known client pixel.
    wxPoint ShowAtZoomOne()
    {
        Command(ID_ZOOM_NO_SCALE);
        m_view->RefreshEditingView(false);
        Pump(20);
        const auto centre = Stage()->CentreOffsetToPage(0, 0);
        const auto camera = Stage()->GetCamera();
        return wxPoint(int(std::lround(camera->GetViewportWidth() / 2.0 - centre.first)),
                       int(std::lround(camera->GetViewportHeight() / 2.0 - centre.second)));
    }
    // What the screen shows of the stage's drawing area, read back from the
    // X server as a screenshot is.
    wxImage Grab()
    {
        wxGLCanvas* area = Stage()->GetGLArea();
        area->Refresh();
        area->Update();
        Pump(10);
        const wxString file = m_dir.Path() + "/grab.png";
        if (wxExecute("import -window root " + file, wxEXEC_SYNC) != 0)
            return wxImage();
        wxImage screen(file, wxBITMAP_TYPE_PNG);
        if (!screen.IsOk())
            return screen;
        const wxPoint at = area->GetScreenPosition();
        const wxSize size = area->GetClientSize();
        return screen.GetSubImage(wxRect(at, size).Intersect(wxRect(screen.GetSize())));
    }
    void SaveShot(const char* name)
    {
        if (const char* dir = std::getenv("QZ_SHOT_DIR")) {
            Pump(20);
            wxExecute(wxString("import -window root ") + dir + "/" + name, wxEXEC_SYNC);
        }
    }
};

TEST_F(StageCanvasTest, TheStageIsTheFramesCanvasWithItsIdAndFitsANewPage)
{
    ASSERT_NE(Stage(), nullptr);
    EXPECT_EQ(Stage()->GetId(), CMainCanvas::kWindowId);
    EXPECT_EQ(m_frame->GetStage(), Stage()->GetViewStage());
    EXPECT_NE(dynamic_cast<IViewStageZoom*>(m_frame->GetStage()), nullptr);
    EXPECT_NE(dynamic_cast<IViewStageTitleControls*>(m_frame->GetStageTitlePanel()), nullptr);
    // A 640 x 480 page: three page sizes of free stage on every side.
    const auto area = Stage()->GetVisibleRect();
    EXPECT_DOUBLE_EQ(area.origin.x, -1920);
    EXPECT_DOUBLE_EQ(area.origin.y, -1440);
    EXPECT_DOUBLE_EQ(area.size.x, 4480);
    EXPECT_DOUBLE_EQ(area.size.y, 3360);
    EXPECT_EQ(CMainCanvas::GetPageExtent(nullptr), std::make_pair(100, 100));
    EXPECT_EQ(CMainCanvas::GetPageExtent(Doc()->GetDocRoot().get()), std::make_pair(690, 530));
}

TEST_F(StageCanvasTest, ZoomCommandsChangeTheStageAndTheZoomBox)
{
    wxStaticBitmap* label = nullptr;
    Command(ID_ZOOM_NO_SCALE);
    EXPECT_DOUBLE_EQ(Stage()->GetZoom(), 1.0);
    EXPECT_FALSE(Stage()->IsFitToWindow());
    EXPECT_EQ(m_frame->m_stageTitle->GetZoomLabel()->GetShownText(), "100%");
    Command(ID_ZOOM_2X);
    EXPECT_DOUBLE_EQ(Stage()->GetZoom(), 2.0);
    EXPECT_EQ(m_frame->m_stageTitle->GetZoomLabel()->GetShownText(), "200%");
    Command(ID_ZOOM_FIT);
    EXPECT_TRUE(Stage()->IsFitToWindow());
    EXPECT_EQ(m_frame->m_stageTitle->GetZoomLabel()->GetShownText(), "Fit");
    (void)label;
}

TEST_F(StageCanvasTest, JumpToThreeShowsPageThree)
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    for (int i = 0; i < 3; ++i) {
        auto page = CZoPage::Create();
        root->AppendPage(page);
        root->NewPageId(page);
    }
    auto marker = CZoRectItem::Create();
    root->GetPage(2)->AppendItem(marker);
    root->LinkChildrenToRoot();
    const wxString path = m_dir.Path() + "/pages.zof";
    SaveRoot(root, path);
    OpenDocument(path);
    auto* title = dynamic_cast<IViewStageTitleControls*>(m_frame->GetStageTitlePanel());
    ASSERT_NE(title, nullptr);
    title->SetPageNumber(3);
    EXPECT_EQ(title->GetPageNumber(), 3);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_PLAY_JUMP);
    enter.SetEventObject(m_frame->m_stageTitle->GetJumpControl());
    m_frame->m_stageTitle->GetJumpControl()->GetEventHandler()->ProcessEvent(enter);
    Pump();
    EXPECT_EQ(m_view->GetCurrentPageIndex(), 2);
    // The stage shows the rectangle of page 3 and nothing else.
    const auto& shown = Stage()->GetState().frameScene.GetShown();
    ASSERT_FALSE(shown.empty());
    const auto page3 = Doc()->GetDocRoot()->GetPage(2);
    ASSERT_EQ(page3->GetItemCount(), 1);
    EXPECT_EQ(shown.front()->GetSource(), page3->GetItem(0));
}

class StageEveryKindTest : public StageCanvasTest
{
protected:
    void SetUp() override
    {
        StageCanvasTest::SetUp();
        const wxString path = m_dir.Path() + "/every.zof";
        SaveRoot(model_fixtures::MakeEveryItemDocument(), path);
        m_manager->CloseDocuments(false);
        OpenDocument(path);
        // The enlarged window: the stage alone, large enough for the page at 100 %.
        m_frame->SetSize(0, 0, 1270, 1000);
        Command(ID_ENLARGED_WINDOW);
        m_frame->Layout();
        Pump(20);
    }
    // The share of page pixels within 16 per channel of the engine's render.
    double MatchingShare(const wxImage& screen, const wxPoint& origin, const wxImage& reference)
    {
        long good = 0;
        long all = 0;
        for (int y = 0; y < reference.GetHeight(); ++y)
            for (int x = 0; x < reference.GetWidth(); ++x) {
                const int sx = origin.x + x;
                const int sy = origin.y + y;
                if (sx < 0 || sy < 0 || sx >= screen.GetWidth() || sy >= screen.GetHeight())
                    continue;
                ++all;
                const bool close = std::abs(screen.GetRed(sx, sy) - reference.GetRed(x, y)) <= 16 &&
                                   std::abs(screen.GetGreen(sx, sy) - reference.GetGreen(x, y)) <= 16 &&
                                   std::abs(screen.GetBlue(sx, sy) - reference.GetBlue(x, y)) <= 16;
                good += close ? 1 : 0;
            }
        return all ? double(good) / all : 0.0;
    }
};

TEST_F(StageEveryKindTest, ThePageOnTheStageMatchesTheEnginesRender)
{
    const wxPoint origin = ShowAtZoomOne();
    const auto root = Doc()->GetDocRoot();
    const ZoPageSize size = root->GetPageSize();
    wxImage reference;
    NImageBuilder::RenderPageToImage(reference, root, zowx::geom::CPointF(size.first, size.second), false, 0, 0, root,
                                     root->GetPage(0));
    ASSERT_TRUE(reference.IsOk());
    const wxImage screen = Grab();
    SaveShot("stage_every_kind.png");
    ASSERT_GE(origin.x, 0);
    ASSERT_GE(origin.y, 0);
    ASSERT_GE(screen.GetWidth(), origin.x + size.first);
    ASSERT_GE(screen.GetHeight(), origin.y + size.second);
    EXPECT_GE(MatchingShare(screen, origin, reference), 0.99);
}

TEST_F(StageEveryKindTest, ShadingGridAndHandlesShowWhereTheyBelong)
{
    const wxPoint origin = ShowAtZoomOne();
    ASSERT_GE(origin.x, 12);
    ASSERT_GE(origin.y, 12);
    const wxImage plain = Grab();
    // Outside the page the shading darkens the stage's background by 20 %.
    const wxColour background = m_view->GetDocRoot() ? wxColour(plain.GetRed(origin.x + 2, origin.y + 2),
                                                                plain.GetGreen(origin.x + 2, origin.y + 2),
                                                                plain.GetBlue(origin.x + 2, origin.y + 2))
                                                     : *wxWHITE;
    const int outside = plain.GetRed(origin.x - 10, origin.y - 10);
    EXPECT_NEAR(outside, background.Red() * 0.8, 3);
    // The grid: a line on every multiple of 20 units, none between.
    Command(ID_SHOW_GRID);
    Pump(5);
    const wxImage grid = Grab();
    const int lineX = origin.x + 620;
    const int gapX = origin.x + 630;
    const int y = origin.y + 470;
    // A one-pixel line on a multiple of 20 lands on one of two pixel columns.
    int darkest = 255;
    for (int x = lineX - 2; x <= lineX + 2; ++x)
        darkest = std::min<int>(darkest, grid.GetRed(x, y));
    EXPECT_LT(darkest, plain.GetRed(lineX, y) - 20);
    for (int x = gapX - 4; x <= gapX + 4; ++x)
        EXPECT_EQ(grid.GetRed(x, y), plain.GetRed(x, y)) << x - origin.x;
    Command(ID_SHOW_GRID);
    // A selected rectangle gets eight handles at its corners and edges.
    auto page = Doc()->GetDocRoot()->GetPage(0);
    std::shared_ptr<CZoRectItem> rect;
    for (int i = 0; i < page->GetItemCount() && !rect; ++i)
        rect = std::dynamic_pointer_cast<CZoRectItem>(page->GetItem(i));
    ASSERT_TRUE(rect);
    m_view->SelectObject(rect, true);
    m_view->RefreshEditingView(false);
    Pump(5);
    m_view->RefreshEditingView(false);
    Pump(5);
    const auto& state = Stage()->GetState();
    ASSERT_TRUE(state.handlesValid);
    int drawn = 0;
    for (const auto& layer : state.handleLayers)
        drawn += layer && layer->GetCount() > 0 ? 1 : 0;
    EXPECT_EQ(drawn, 8);
    const wxImage handles = Grab();
    if (const char* dir = std::getenv("QZ_SHOT_DIR"))
        handles.SaveFile(wxString(dir) + "/grab_handles.png", wxBITMAP_TYPE_PNG);
    SaveShot("stage_handles.png");
    // The scale handle at corner 4: a white ring around a black one.
    const auto corner = state.handles[4];
    const int hx = origin.x + int(std::lround(corner.x));
    const int hy = origin.y + int(std::lround(corner.y));
    // The scale glyph's black ring is 40 pixels; the item's outline alone
    // has a few black pixels there.
    const auto blackAround = [&](const wxImage& image) {
        int count = 0;
        for (int y = hy - 5; y <= hy + 5; ++y)
            for (int x = hx - 5; x <= hx + 5; ++x)
                count += image.GetRed(x, y) < 30 && image.GetGreen(x, y) < 30 && image.GetBlue(x, y) < 30 ? 1 : 0;
        return count;
    };
    EXPECT_GE(blackAround(handles), 36);
    EXPECT_LT(blackAround(plain), 15);
}

}  // namespace
