// Actions made in the program's dialogs reach the published movie: a page's
// frame action jumps to another page and a rectangle's click opens its URL,
// in the browser player.
#include "DialogTestSupport.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/ScriptListDialog.h"
#include "tests/view/view_fakes.h"
#include "tests/ascompiler/run_process.h"
#include "tests/commands/command_test_support.h"
#include "tests/foundation/TempDir.h"
#include "tests/model/media_fakes.h"
#include "tests/swfexport/player_fixture.h"

#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"

#include <wx/image.h>
#include <wx/radiobox.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace NScriptUnitObj;

namespace
{

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kTolerance = 24;
const char kClickedUrl[] = "http://example.invalid/clicked?from=dialog";

// A full-page rectangle of the colour (red in the low byte).
std::shared_ptr<CZoRectItem> AddBackdrop(const std::shared_ptr<CZoPage>& page, int colour, int frames)
{
    auto rect = CZoRectItem::Create();
    rect->SetCenter(zowx::geom::CPointF(kWidth / 2.0, kHeight / 2.0));
    rect->SetSize(zowx::geom::CPointF(kWidth, kHeight));
    rect->SetDouble(NPropId::kEdgeWidth, 0);
    rect->SetFrameCount(frames);
    rect->SetSingleColor(static_cast<int>(0xFF000000u | static_cast<unsigned>(colour)));
    page->AppendItem(rect);
    return rect;
}

std::shared_ptr<CZoPage> AddPage(const std::shared_ptr<CZoDocRoot>& root, const char* title, int frames)
{
    auto page = CZoPage::Create();
    page->SetString(NPropId::kTitle, title);
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, frames);
    root->AppendPage(page);
    root->NewPageId(page);
    return page;
}

// "Page1", red, long enough (2000 frames) that only a jump leaves it in
// time; "Page2", yellow, which says it is shown and stops.
std::shared_ptr<CZoDocRoot> TwoPageDocument()
{
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(kWidth, kHeight));
    AddBackdrop(AddPage(root, "Page1", 2000), 0x0000FF, 2000);
    auto second = AddPage(root, "Page2", 20);
    AddBackdrop(second, 0x00FFFF, 20);
    dynamic_cast<IZoScriptUnitOwner&>(*second).InsertAt(
        0, dialogtest::Unit(kTriggerFrame, 0, kActionScript, 0, "trace('READY'); stop();"));
    return root;
}

// A view with the program's dialogs on a document loaded from the root.
struct SViewOnDocument
{
    explicit SViewOnDocument(const std::shared_ptr<CZoDocRoot>& root)
    {
        CZoFlashDocument built;
        built.SetDocRoot(root);
        EXPECT_TRUE(command_test::LoadBytes(document, command_test::SavedBytes(built)));
        previousDialogs = SetViewDialogs(nullptr);
        InstallProgramDialogs();
        view.SetDocument(&document);
        view.SetViewFrame(&frame);
        view.OnCreate(&document, 0);
    }
    ~SViewOnDocument() { SetViewDialogs(std::move(previousDialogs)); }

    void Post(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view.ProcessEvent(event);
    }

    media_fakes::CScopedMediaReader media;
    wxDocManager manager;
    CZoFlashDocument document;
    view_test::Log log;
    view_test::CFakeFrame frame{log};
    CMainView view;
    std::unique_ptr<CViewDialogs> previousDialogs;
};

// Adds one unit through the list and unit dialogs that are about to open.
void AddThroughDialogs(int trigger, int action, std::function<void(CDlgScriptUnit&)> fill)
{
    dialogtest::WhenModalDialog<CDlgEditScriptSetting>([=](CDlgEditScriptSetting& list) {
        dialogtest::WhenModalDialog<CDlgScriptUnit>([=](CDlgScriptUnit& unit) {
            dynamic_cast<wxRadioBox*>(unit.FindWindow(CDlgScriptUnit::kIdTrigger))->SetSelection(trigger);
            dynamic_cast<wxRadioBox*>(unit.FindWindow(CDlgScriptUnit::kIdAction))->SetSelection(action);
            fill(unit);
            qztest::Click(&unit, wxID_OK);
            if (unit.IsModal())
                unit.EndModal(wxID_CANCEL);
        });
        qztest::Click(&list, CDlgEditScriptSetting::kIdAdd);
        qztest::Click(&list, wxID_OK);
        if (list.IsModal())
            list.EndModal(wxID_CANCEL);
    });
}

// Needs node, chromium and the player's packages.
class PlayerActionsTest : public publishtest::CPlayerTest
{
};

TEST_F(PlayerActionsTest, FrameActionJumpsAndClickOpensTheUrl)
{
    SViewOnDocument t(TwoPageDocument());
    const auto root = t.document.GetDocRoot();
    // Page1: on frame 2, move to the page "Page2".
    t.view.SetSelection({{0}, {0}});
    t.view.GetSelectionModel().SetLevel(NSelectionLevel::kPages);
    AddThroughDialogs(CDlgScriptUnitPage::kPickFrame, CDlgScriptUnit::kPickGotoPage, [](CDlgScriptUnit& unit) {
        unit.SetControlText(CDlgScriptUnit::kIdFrameNumber, "2");
        unit.SetComboSelection(CDlgScriptUnit::kIdPageName, 1);
    });
    t.Post(ID_PAGE_ACTION);
    // Page2's rectangle: when clicked, open the URL in a new window.
    t.view.SetSelection({{0}, {1}});
    t.view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
    t.view.GetSelectedItemPaths()->insert({0});
    AddThroughDialogs(CDlgScriptUnitItem::kPickClick, CDlgScriptUnit::kPickOpenUrl, [](CDlgScriptUnit& unit) {
        unit.SetControlText(CDlgScriptUnit::kIdUrl, kClickedUrl);
        unit.SetControlText(CDlgScriptUnit::kIdTarget, "_blank");
    });
    t.Post(ID_ITEM_ACTION);
    ASSERT_EQ(dynamic_cast<IZoScriptUnitOwner&>(*root->GetPage(0)).GetCount(), 1);
    ASSERT_EQ(dynamic_cast<IZoScriptUnitOwner&>(*root->GetPage(1)->GetItem(0)).GetCount(), 1);

    CScratchDir dir;
    // The button form (code 50 and below) and the clip-event form.
    for (int code : {11, 90}) {
        SCOPED_TRACE(code);
        const std::string name = "actions" + std::to_string(code) + ".swf";
        CSwfPublish publish(root);
        ASSERT_TRUE(publish.Publish(std::nullopt, root, dir.Path() + "/" + name, root, code, 0))
            << publish.GetFailureReason();
        EXPECT_TRUE(publish.GetProblems().empty());
        const SProcessResult played =
            RunProcess({m_node, std::string(QZ_SOURCE_DIR) + "/tests/dialogs/play_actions.mjs", QZ_NPM_DIR, m_chromium,
                        dir.Path().ToStdString(), name, "100,50", "30"},
                       120);
        ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
        // Page2 came long before Page1's own end, and shows its yellow.
        EXPECT_NE(played.out.find("trace READY"), std::string::npos) << played.out;
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(dir.Path() + "/" + name + ".png", wxBITMAP_TYPE_PNG)) << played.out;
        EXPECT_NEAR(shot.GetRed(100, 50), 255, kTolerance);
        EXPECT_NEAR(shot.GetGreen(100, 50), 255, kTolerance);
        EXPECT_NEAR(shot.GetBlue(100, 50), 0, kTolerance);
        // The click asked for the URL, in a new window.
        EXPECT_NE(played.out.find(std::string("open ") + kClickedUrl + " new-window"), std::string::npos) << played.out;
    }
}

}  // namespace
