// The property pane in the real main window, driven by the X server's own
// input (xdotool): a new rectangle is selected, a new width is typed into
// its field and Enter pressed, then a red fill is picked in the colour
// popup. Each edit is one undo step with exactly those values, and the stage
// shows the red fill.
#include "app/ZoDocManager.h"
#include "app/ZoFlashApp.h"
#include "app/shell/MainFrame.h"
#include "stage/MainCanvas.h"
#include "view/MainView.h"
#include "commands/ZoFlashDocument.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/ProgramDialogs.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/ScreenAndColour.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "panes/PropertyCanvas.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "GuiPump.h"
#include "tests/support/require_tool.h"
#include "tests/swfexport/player_shot.h"
#include "tests/swfexport/publish_util.h"
#include "tests/swfkit/swf_reader.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/fileconf.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using CManager = CZoFlashApp::CZoDocManager;

constexpr int kWidthTag = 0x2110;
constexpr int kPaletteRed = 24;  // FF0000 in the palette
constexpr int kFlashPlayer9 = 90;
constexpr int kDefineShape3 = 32;

std::string Centre(const wxWindow* window)
{
    const wxRect r = window->GetScreenRect();
    return std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2);
}

// Runs xdotool once for each argument list, in order and in the
// background, so that the program keeps handling the input it sends.
void Xdotool(const std::vector<std::string>& runs)
{
    std::string script;
    for (const std::string& run : runs)
        script += "xdotool " + run + "; ";
    const std::string command = "(" + script + ") >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void SaveShot(const char* name)
{
    if (const char* keep = std::getenv("QZ_SHOT_DIR"))
        wxExecute(wxString("import -window root ") + keep + "/" + name, wxEXEC_SYNC);
}

size_t CommandCount(wxDocument* doc)
{
    return doc->GetCommandProcessor()->GetCommands().GetCount();
}

// The fill of the rectangle as the packed colour integer, or -1.
long FillColour(const CZoRectItem& rect)
{
    const auto fill = rect.GetColor(0);
    return dynamic_cast<const CZoColorSolid*>(fill.get()) ? long(fill->GetInt(NPropId::kColor)) : -1;
}

// Pixels close to pure red, and the columns they span.
struct SRedArea
{
    int pixels = 0;
    int left = -1;
    int right = -1;
};

SRedArea RedArea(const wxImage& image)
{
    SRedArea area;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) > 240 && image.GetGreen(x, y) < 16 && image.GetBlue(x, y) < 16) {
                ++area.pixels;
                area.left = area.left < 0 ? x : std::min(area.left, x);
                area.right = std::max(area.right, x);
            }
        }
    }
    return area;
}

// Pure red pixels of the window as the screen shows it.
int RedPixelsOnScreen(wxWindow* window)
{
    const wxRect area = window->GetScreenRect();
    wxBitmap grab(area.width, area.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(grab);
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    return RedArea(grab.ConvertToImage()).pixels;
}

class PropertyPaneSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string missing = qztest::MissingTool("xdotool");
        if (!missing.empty()) {
            if (qztest::InCi())
                FAIL() << missing;
            GTEST_SKIP() << qztest::NoteMissing(missing);
        }
        // The popups remember their colours; here in a file of the test's own.
        delete wxConfigBase::Set(new wxFileConfig("session", wxString(), m_dir.Path() + "/session.ini", wxString(),
                                                  wxCONFIG_USE_LOCAL_FILE));
        InstallProgramDialogs();
        m_manager = new CManager;
        const wxString path = m_dir.Path() + "/session.zof";
        WriteDocumentFile(path);
        m_doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        ASSERT_NE(m_doc, nullptr);
        m_frame = dynamic_cast<CMainFrame*>(m_doc->GetFirstView()->GetFrame());
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CMainView*>(m_doc->GetFirstView());
        m_frame->SetSize(0, 0, 1200, 900);
        m_frame->Show();
        m_frame->Raise();
        RunGuiWhile([] { return false; }, 1);
    }
    void TearDown() override
    {
        if (m_manager) {
            // Closing an edited document would ask to save it.
            if (m_doc)
                m_doc->Modify(false);
            m_manager->Clear(true);
            delete m_manager;
        }
        SetColorPickerPopups(nullptr);
        delete wxConfigBase::Set(nullptr);
        wxTheApp->ProcessIdle();
    }

    // Colour changes put a changed copy of the item in its place, so the
    // rectangle is looked up again after every change.
    std::shared_ptr<CZoRectItem> Rect() const
    {
        std::shared_ptr<CZoRectItem> rect;
        for (const auto& item : *m_view->GetCurrentPage()->GetItems())
            if (auto found = std::dynamic_pointer_cast<CZoRectItem>(item))
                rect = found;
        return rect;
    }

    std::shared_ptr<CZoRectItem> AddSelectedRectangle()
    {
        wxCommandEvent add(wxEVT_MENU, ID_ADD_RECTANGLE);
        m_frame->GetEventHandler()->ProcessEvent(add);
        const auto rect = Rect();
        if (rect)
            m_view->SelectObject(rect, true);
        RunGuiWhile([] { return false; }, 1);
        return rect;
    }

    CPrivateConfig m_config;
    CScratchDir m_dir;
    CManager* m_manager = nullptr;
    wxDocument* m_doc = nullptr;
    CMainFrame* m_frame = nullptr;
    CMainView* m_view = nullptr;
};

TEST_F(PropertyPaneSession, TypedWidthAndPickedRedFillAreOneUndoStepEach)
{
    // The edits are played in the browser player at the end.
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_TOOL("chromium");
    QZ_REQUIRE_NPM("@ruffle-rs/ruffle/ruffle.js");
    QZ_REQUIRE_NPM("playwright-core/index.mjs");
    ASSERT_TRUE(AddSelectedRectangle());
    auto* pane = dynamic_cast<CPropertyCanvas*>(m_frame->GetPropertyPane());
    ASSERT_NE(pane, nullptr);
    auto* width = dynamic_cast<zowx::CZoSpinCtrl*>(pane->FindPropertyControl(kWidthTag));
    ASSERT_NE(width, nullptr) << "the rectangle's width row";
    auto* fill = dynamic_cast<CColorPickerButton*>(pane->FindRowWindow(CPropertyCanvas::kFillId));
    ASSERT_NE(fill, nullptr) << "the rectangle's fill row";
    SaveShot("pane.png");

    // A new width, typed and entered.
    const double oldWidth = Rect()->GetDouble(NPropId::kWidth);
    ASSERT_NE(oldWidth, 123.0);
    size_t commands = CommandCount(m_doc);
    // ("type" takes every later argument as text, so Enter is a run of its own.)
    Xdotool({"mousemove " + Centre(width->GetEditPart()) + " click 1 sleep 0.2 key ctrl+a", "type 123", "key Return"});
    RunGuiWhile([&] { return Rect()->GetDouble(NPropId::kWidth) != 123.0; }, 10);
    EXPECT_EQ(Rect()->GetDouble(NPropId::kWidth), 123.0);
    EXPECT_EQ(CommandCount(m_doc), commands + 1) << "one undo step";
    EXPECT_EQ(m_view->GetLastCommittedProperty(), kWidthTag);

    // A red fill picked in the popup: the palette's red, then OK.
    commands = CommandCount(m_doc);
    bool clicked = false;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* popup = dynamic_cast<CColorPickerDialogEx*>(top);
            if (clicked || !popup || !popup->IsShown())
                continue;
            wxWindow* red = popup->FindWindow(CColorPickerDialogEx::kFirstPaletteId + kPaletteRed);
            wxWindow* ok = popup->FindWindow(wxID_OK);
            if (!red || !ok)
                continue;
            clicked = true;
            SaveShot("popup-ex.png");
            Xdotool({"mousemove " + Centre(red) + " click 1 sleep 0.3 mousemove " + Centre(ok) + " click 1"});
        }
    });
    watcher.Start(100);
    Xdotool({"mousemove " + Centre(fill) + " click 1"});
    const long red = long(static_cast<std::int32_t>(zowx::PackColour(0, 0, 255, 255)));
    RunGuiWhile([&] { return FillColour(*Rect()) != red; }, 10);
    watcher.Stop();
    EXPECT_TRUE(clicked) << "the extended popup opened";
    EXPECT_EQ(FillColour(*Rect()), red);
    EXPECT_EQ(CommandCount(m_doc), commands + 1) << "one undo step";
    EXPECT_EQ(Rect()->GetDouble(NPropId::kWidth), 123.0);
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/RecentColorEx/solidColor0", 0), 0xFFFF0000L) << "remembered";

    // The stage's picture of the page shows a red rectangle of the new
    // width (at 100 %, less the edge drawn over its rim).
    const auto root = m_view->GetDocRoot();
    const zowx::geom::CPointF size(root->GetInt(NPropId::kPageWidth), root->GetInt(NPropId::kPageHeight));
    const SRedArea area = RedArea(m_view->RenderOwnerFrame(m_view->GetCurrentPage(), size, 0, 0, 0));
    EXPECT_GT(area.pixels, 100);
    EXPECT_NEAR(area.right - area.left + 1, 123, 6);
    m_frame->m_stageCanvas->Refresh();
    RunGuiWhile([&] { return RedPixelsOnScreen(m_frame->m_stageCanvas) < 100; }, 5);
    EXPECT_GE(RedPixelsOnScreen(m_frame->m_stageCanvas), 100) << "the stage on the screen";
    SaveShot("stage.png");

    // The published movie has the red fill at the new width: a shape with a
    // red fill whose bounds (twips, the edge included) are 123 pixels wide.
    const publishtest::SPublished published = publishtest::PublishChecked(root, kFlashPlayer9);
    ASSERT_TRUE(published.ok) << published.reason;
    bool redShape = false;
    for (const swfread::Tag& tag : published.movie.tags) {
        if (tag.code != kDefineShape3)
            continue;
        const swfread::DefineShape shape = swfread::readDefineShape3(tag);
        for (const swfread::Fill& fill : shape.fills) {
            if (fill.color.r == 255 && fill.color.g == 0 && fill.color.b == 0) {
                redShape = true;
                EXPECT_NEAR((shape.bounds.xmax - shape.bounds.xmin) / 20.0, 123.0, 4.0);
            }
        }
    }
    EXPECT_TRUE(redShape) << "a red shape in the movie";
    // The browser player shows it: a red run across the rectangle's middle
    // row as wide as the new width (the edge drawn over its rim aside).
    {
        auto* document = dynamic_cast<CZoFlashDocument*>(m_doc);
        ASSERT_NE(document, nullptr);
        const publishtest::SPlayerShot shot = publishtest::PlayerShotAt(*document, 0);
        ASSERT_TRUE(shot.picture.IsOk()) << shot.error;
        const auto* geometry = dynamic_cast<const IZoGeometry*>(Rect().get());
        ASSERT_NE(geometry, nullptr);
        const int y = int(std::lround(geometry->GetCenter().y));
        int redRun = 0;
        for (int x = 0; x < shot.picture.GetWidth(); ++x)
            if (shot.picture.GetRed(x, y) > 200 && shot.picture.GetGreen(x, y) < 60 && shot.picture.GetBlue(x, y) < 60)
                ++redRun;
        EXPECT_NEAR(redRun, 123, 6) << "red pixels across row " << y;
    }

    // One undo each, newest first.
    ASSERT_TRUE(m_doc->GetCommandProcessor()->Undo());
    EXPECT_NE(FillColour(*Rect()), red);
    EXPECT_EQ(Rect()->GetDouble(NPropId::kWidth), 123.0);
    ASSERT_TRUE(m_doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(Rect()->GetDouble(NPropId::kWidth), oldWidth);
}

}  // namespace
