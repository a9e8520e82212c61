// The page-size dialogs: presets read from the presets file, the New
// dialog's nearest preset and its answer, and "Size of the Flash" with its
// list of widths and its height field, which refuse a size that is not
// positive.
#include "dialogs/ProgramDialogs.h"
#include "dialogs/DocSizeDialogs.h"
#include "view/document/ZoShellDocument.h"
#include "foundation/widgets/ComboBox.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/view/view_fakes.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/validate.h>

#include <string>
#include <vector>

namespace
{

// The text goes out byte for byte ("wb"), and the file is closed when the local wxFFile is
// destroyed, so the returned path can be read at once. With the default name, a second call in the
// same folder replaces the first file; each caller therefore loads what it wrote before writing
// again.
wxString WritePresets(const CScratchDir& dir, const std::string& text, const char* name = "PresetSizes.txt")
{
    const wxString path = dir.Path() + "/" + name;
    wxFFile file(path, "wb");
    file.Write(text.data(), text.size());
    return path;
}

// The map is walked in key order and its key is the group's order value, so the returned names
// show the listing order and not the order in the file.
std::vector<std::string> Names(const PresetSizeMap& presets)
{
    std::vector<std::string> names;
    for (const auto& entry : presets)
        names.push_back(entry.second.name.utf8_string());
    return names;
}

// ShowModal blocks its caller, so code queued to run meanwhile has to find the dialog among the
// top-level windows. The result is null when no dialog is modal, and callers test for that before
// they press anything.
wxDialog* ShownModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

void PressButton(wxDialog* dialog, int id)
{
    // ProcessEvent runs the handlers before it returns, so a test can look at the return code or
    // the modal state on the very next line.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
}

TEST(PresetSizes, GroupsAreListedByOrderAndCheckedForSize)
{
    CScratchDir dir;
    // Each row gives a whole presets file and the names expected from it, in listing order. A
    // refused group is simply absent: 2881 and 0 fall just outside the limits, while 2880 and 1
    // are kept.
    const struct
    {
        const char* name;
        std::string text;
        std::vector<std::string> listed;
    } cases[] = {
        {"any order",
         "[Wide]\nwidth=800\nheight=450\norder=3\nversion=80\n"
         "[Banner]\nwidth=468\nheight=60\norder=1\nversion=70\n"
         "[VGA]\nwidth=640\nheight=480\norder=2\nversion=90\n",
         {"Banner", "VGA", "Wide"}},
        {"a taken order keeps the first group read",
         "[First]\nwidth=100\nheight=100\norder=1\n[Second]\nwidth=200\nheight=200\norder=1\n",
         {"First"}},
        {"sizes outside 1 to 2880",
         "[TooWide]\nwidth=2881\nheight=100\norder=1\n[Flat]\nwidth=100\nheight=0\norder=2\n"
         "[Largest]\nwidth=2880\nheight=2880\norder=3\n[Smallest]\nwidth=1\nheight=1\norder=4\n"
         "[Negative]\nwidth=-5\nheight=10\norder=5\n[Words]\nwidth=wide\nheight=10\norder=6\n"
         "[NoSize]\norder=7\n",
         {"Largest", "Smallest"}},
        // The configuration reader lists groups by name, so "first read"
        // is the first by name.
        {"groups are read by name",
         "[Zeta]\nwidth=10\nheight=10\norder=1\n[Alpha]\nwidth=20\nheight=20\norder=1\n",
         {"Alpha"}},
        {"no order or version: 0", "[Plain]\nwidth=320\nheight=240\n[Wide]\nwidth=10\nheight=10\n", {"Plain"}},
        {"names in UTF-8",
         "[Gr\xC3\xB6\xC3\x9F"
         "e]\nwidth=10\nheight=20\norder=1\n",
         {"Gr\xC3\xB6\xC3\x9F"
          "e"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        // Every row reuses the same file name, so the map has to be loaded before the next row
        // overwrites the file.
        const PresetSizeMap presets = LoadPresetSizes(WritePresets(dir, c.text));
        EXPECT_EQ(Names(presets), c.listed) << c.name;
    }
    // Neither a missing file nor a folder is an error for the loader: both give an empty map.
    EXPECT_TRUE(LoadPresetSizes(dir.Path() + "/missing.txt").empty());
    EXPECT_TRUE(LoadPresetSizes(dir.Path()).empty()) << "a folder is no presets file";

    // Without order and version lines both count as 0, so the group is found under key 0. This is
    // also why, in the table above, a second group without an order loses to the first.
    const PresetSizeMap plain = LoadPresetSizes(WritePresets(dir, "[Plain]\nwidth=320\nheight=240\n"));
    ASSERT_EQ(plain.count(0), 1u);
    EXPECT_EQ(plain.at(0).version, 0);
    EXPECT_EQ(plain.at(0).width, 320);
    EXPECT_EQ(plain.at(0).height, 240);
}

// The presets shipped beside the program: every group of the file is kept
// (sizes within 1 to 2880, an order of its own) and listed by order.
TEST(PresetSizes, TheShippedFileListsTheCommonSizesInOrder)
{
    const PresetSizeMap presets = LoadPresetSizes(GetPresetSizesPath());
    const struct
    {
        const char* name;
        int width, height, version;
    } expected[] = {
        {"Standard", 550, 400, 80},
        {"Full Banner", 468, 60, 80},
        {"Leaderboard", 728, 90, 80},
        {"Medium Rectangle", 300, 250, 80},
        {"Wide Skyscraper", 160, 600, 80},
        {"VGA", 640, 480, 80},
        {"SVGA", 800, 600, 80},
        {"Handset QVGA", 240, 320, 21},
        {"Handset", 176, 208, 11},
    };
    // This has to stop the test and not merely record a failure, because the loop below moves an
    // iterator along with the table and would run past the end of a shorter map.
    ASSERT_EQ(presets.size(), std::size(expected)) << GetPresetSizesPath();
    auto preset = presets.begin();
    for (const auto& row : expected) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(preset->second.name, row.name);
        EXPECT_EQ(preset->second.width, row.width);
        EXPECT_EQ(preset->second.height, row.height);
        EXPECT_EQ(preset->second.version, row.version);
        ++preset;
    }
    // The New dialog starts from the preset nearest 550 x 412.
    wxFrame frame(nullptr, wxID_ANY, "presets");
    // Built without a path, the dialog reads the shipped presets. Standard, 550 x 400, is only 12
    // pixels of height away from 550 x 412, and it is the first entry, hence selection 0.
    CDocSizeSelectorDlg dialog(&frame);
    EXPECT_EQ(dialog.GetPresetList()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetChoice().width, 550);
    EXPECT_EQ(dialog.GetChoice().height, 400);
    EXPECT_EQ(dialog.GetChoice().target, 80);
}

TEST(PresetSizes, LabelsNameTheSize)
{
    // The bytes C3 97 are the multiplication sign in UTF-8. The literal is split after them
    // because a hex escape takes in every hex digit that follows, so an unsplit "480" would become
    // part of the escape.
    EXPECT_EQ(FormatPresetLabel(SPresetSize{"VGA", 640, 480, 80}), wxString::FromUTF8("VGA  ( 640\xC3\x97"
                                                                                      "480 )"));
    EXPECT_EQ(FormatValue(2880), "2880");
    EXPECT_EQ(FormatValue(-1), "-1");
}

TEST(PresetSizes, ATypedSizeIsTwoNumbersAroundTheSign)
{
    // A small or capital x and the multiplication sign all separate the numbers, and blanks around
    // the text do not matter. Both numbers must lie within 1 to 2880; the eleven-digit width, too
    // large for a 32-bit int, must be refused rather than wrapped to some other size.
    struct
    {
        const char* text;
        int width;  // 0: no size
        int height;
    } const cases[] = {
        {"320x240", 320, 240},
        {" 640 X 480 ", 640, 480},
        {"800\u00D7600", 800, 600},
        {"1x2880", 1, 2880},
        {"0x240", 0, 0},
        {"2881x100", 0, 0},
        {"320x", 0, 0},
        {"x240", 0, 0},
        {"320*240", 0, 0},
        {"320x240x1", 0, 0},
        {"-320x240", 0, 0},
        {"99999999999x1", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<wxSize> size = ParseTypedPageSize(wxString::FromUTF8(c.text));
        EXPECT_EQ(size.has_value(), c.width > 0);
        // Both conditions are needed: a wrongly refused text has already failed above and must not
        // be dereferenced, and a wrongly accepted one has no expected size to compare with.
        if (size && c.width > 0) {
            EXPECT_EQ(*size, wxSize(c.width, c.height));
        }
    }
}

class NewDocSizeTest : public CFrameTest
{
protected:
    CScratchDir m_dir;
};

TEST_F(NewDocSizeTest, TheNearestPresetIsChosenFirst)
{
    const struct
    {
        const char* name;
        std::string text;
        // An index into the list, not the order value from the file: VGA has order 2 but is entry
        // 1. It is -1 when the list is empty.
        int selection;
        int width;
        int height;
        // The player version the dialog answers, which can differ from the file's version: 90 is
        // taken as it is, 3 is read as a position and gives 21, and 99 matches nothing and gives
        // 80.
        int target;
    } cases[] = {
        {"640 x 480 is nearest to 550 x 412",
         "[Banner]\nwidth=468\nheight=60\norder=1\nversion=70\n[VGA]\nwidth=640\nheight=480\norder=2\nversion=90\n", 1,
         640, 480, 90},
        {"a tie goes to the earlier preset",
         "[Small]\nwidth=540\nheight=412\norder=1\nversion=80\n[Big]\nwidth=560\nheight=412\norder=2\n", 0, 540, 412,
         80},
        {"a version that is a list position", "[Lite]\nwidth=176\nheight=208\norder=1\nversion=3\n", 0, 176, 208, 21},
        {"a version that names no player", "[Odd]\nwidth=550\nheight=400\norder=1\nversion=99\n", 0, 550, 400, 80},
        {"no presets", "", -1, 550, 412, 80},
    };
    for (const auto& c : cases) {
        // In the first row VGA is 90 pixels off in width and 68 in height, Banner 82 and 352, so
        // VGA wins. In the second row both widths are 10 off and the heights match, so only the
        // position decides.
        CDocSizeSelectorDlg dialog(m_frame, WritePresets(m_dir, c.text));
        EXPECT_EQ(dialog.GetTitle(), "New") << c.name;
        EXPECT_EQ(dialog.GetPresetList()->GetSelection(), c.selection) << c.name;
        const SChosenDocSize choice = dialog.GetChoice();
        EXPECT_EQ(choice.width, c.width) << c.name;
        EXPECT_EQ(choice.height, c.height) << c.name;
        EXPECT_EQ(choice.target, c.target) << c.name;
    }
}

// A size in the presets file that cannot be read is not dropped silently:
// the user is told which groups are left out, or that the new page takes
// 550 x 412 because no size could be read.
TEST_F(NewDocSizeTest, UnreadablePresetsAreNamed)
{
    const struct
    {
        const char* name;
        std::string text;
        // PATH stands for the scratch file's path, which is known only at run time. The left-out
        // groups come by name, so Huge stands before Words although its order value is higher.
        std::string told;
    } cases[] = {
        {"all read", "[VGA]\nwidth=640\nheight=480\norder=1\n", ""},
        {"some left out",
         "[VGA]\nwidth=640\nheight=480\norder=1\n[Words]\nwidth=wide\nheight=10\norder=2\n"
         "[Huge]\nwidth=3000\nheight=10\norder=3\n",
         "These page sizes in PATH cannot be read and are left out:\nHuge, Words"},
        {"none read", "[Words]\nwidth=wide\nheight=10\n",
         "No page size could be read from PATH; the new page is 550 x 412 pixels."},
        {"empty file", "", "No page size could be read from PATH; the new page is 550 x 412 pixels."},
    };
    for (const auto& c : cases) {
        const wxString path = WritePresets(m_dir, c.text);
        CDocSizeSelectorDlg dialog(m_frame, path);
        wxString told = wxString::FromUTF8(c.told);
        told.Replace("PATH", path);
        EXPECT_EQ(dialog.ProblemText(), told) << c.name;
    }
    // With no path the dialog reads the shipped file, so a group there that cannot be read fails
    // here as well.
    CDocSizeSelectorDlg shipped(m_frame);
    EXPECT_EQ(shipped.ProblemText(), "") << "the shipped presets all read";
}

TEST_F(NewDocSizeTest, SelectingAnEntryTakesItsSize)
{
    // The dialog opens on VGA, the nearer of the two, so finding Banner's values at the end shows
    // that the event changed the choice.
    CDocSizeSelectorDlg dialog(m_frame, WritePresets(m_dir, "[Banner]\nwidth=468\nheight=60\norder=1\nversion=70\n"
                                                            "[VGA]\nwidth=640\nheight=480\norder=2\nversion=90\n"));
    zowx::CZoComboBox* list = dialog.GetPresetList();
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(0), wxString::FromUTF8("Banner  ( 468\xC3\x97"
                                                     "60 )"));
    EXPECT_EQ(list->GetId(), CDocSizeSelectorDlg::kPresetListId);
    // Selecting from code sends no event in wxWidgets, so the event a user's pick would cause is
    // built and sent by hand below.
    list->SetSelection(0);
    wxCommandEvent selected(wxEVT_COMBOBOX, CDocSizeSelectorDlg::kPresetListId);
    // The source has to be the list itself: the dialog ignores an event that carries the list's id
    // but comes from another object.
    selected.SetEventObject(list);
    selected.SetInt(0);
    dialog.GetEventHandler()->ProcessEvent(selected);
    EXPECT_EQ(dialog.GetChoice().width, 468);
    EXPECT_EQ(dialog.GetChoice().height, 60);
    EXPECT_EQ(dialog.GetChoice().target, 70);
}

// A validator that refuses, to see OK keep the dialog open.
class CRefusingValidator : public wxValidator
{
public:
    // SetValidator stores a clone and not the object it is given. Clone must therefore return this
    // refusing type, and the test can pass a temporary.
    wxObject* Clone() const override { return new CRefusingValidator; }
    bool Validate(wxWindow*) override { return false; }
    // Both transfers succeed, so Validate is the one step that can keep OK from closing the
    // dialog.
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }
};

// The preset list's events: a double click on the selected entry takes it
// and accepts, one on another entry changes nothing, events of another
// control are not the list's; OK accepts only what validates.
TEST_F(NewDocSizeTest, TheListAndOkReachTheirOperations)
{
    const wxString path = WritePresets(m_dir, "[Banner]\nwidth=468\nheight=60\norder=1\nversion=70\n"
                                              "[VGA]\nwidth=640\nheight=480\norder=2\nversion=90\n");
    // The id is the list's in each event while the source is a parameter, so a test can send a
    // matching id from the wrong object.
    const auto send = [](CDocSizeSelectorDlg& dialog, wxEventType type, int index, wxObject* from) {
        wxCommandEvent event(type, CDocSizeSelectorDlg::kPresetListId);
        event.SetInt(index);
        event.SetEventObject(from);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
    {
        CDocSizeSelectorDlg dialog(m_frame, path);
        dialog.Show();
        ASSERT_EQ(dialog.GetPresetList()->GetSelection(), 1);
        // A value that is neither OK nor Cancel, so that an untouched return code can be told from
        // one set by closing the dialog.
        dialog.SetReturnCode(wxID_NONE);
        // Entry 1 is selected and the double click names entry 0, so it must neither change the
        // size nor close the dialog.
        send(dialog, wxEVT_LISTBOX_DCLICK, 0, dialog.GetPresetList());
        EXPECT_EQ(dialog.GetChoice().width, 640) << "not the selected entry: nothing";
        EXPECT_EQ(dialog.GetReturnCode(), wxID_NONE);
        EXPECT_TRUE(dialog.IsShown());
        // This moves the selection without an event, so the choice is still 640 wide. It also
        // makes entry 0 the selected one, which is what lets the same double click succeed further
        // down.
        dialog.GetPresetList()->SetSelection(0);
        send(dialog, wxEVT_COMBOBOX, 0, &dialog);
        EXPECT_EQ(dialog.GetChoice().width, 640) << "not from the preset list: nothing";
        send(dialog, wxEVT_LISTBOX_DCLICK, 0, dialog.GetPresetList());
        EXPECT_EQ(dialog.GetChoice().width, 468);
        // The dialog was opened with Show, so there is no modal loop to end; accepting has to set
        // the return code and hide the window instead.
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK) << "accepted without a modal loop";
        EXPECT_FALSE(dialog.IsShown());
    }
    {
        CDocSizeSelectorDlg dialog(m_frame, path);
        dialog.GetPresetList()->SetValidator(CRefusingValidator());
        dialog.Show();
        dialog.SetReturnCode(wxID_NONE);
        PressButton(&dialog, wxID_OK);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_NONE) << "a failed validation leaves the dialog open";
        EXPECT_TRUE(dialog.IsShown());
        dialog.Hide();
    }
}

TEST_F(NewDocSizeTest, OkAnswersTheChoiceAndCancelNothing)
{
    const wxString path = WritePresets(m_dir, "[VGA]\nwidth=640\nheight=480\norder=2\nversion=70\n");
    for (int button : {wxID_OK, wxID_CANCEL}) {
        CDocSizeSelectorDlg dialog(m_frame, path);
        // Queued before ShowModal because that call does not return until the dialog closes; the
        // dialog's own event loop then runs this code.
        wxTheApp->CallAfter([button] {
            if (wxDialog* shown = ShownModalDialog()) {
                // Only when the variable is set is a picture of the screen saved. Events are
                // pumped first so that the dialog is painted, and the command runs synchronously
                // so that the picture is taken before OK closes it.
                if (button == wxID_OK && std::getenv("QZ_SHOT_DIR")) {
                    PumpEvents(30);
                    wxExecute(wxString("import -window root ") + std::getenv("QZ_SHOT_DIR") + "/new_dialog.png",
                              wxEXEC_SYNC);
                }
                if (button == wxID_OK)
                    PressButton(shown, wxID_OK);
                else
                    shown->EndModal(wxID_CANCEL);
            }
        });
        const int answer = dialog.ShowModal();
        EXPECT_EQ(answer, button);
        // The choice reads the same after Cancel, so a caller has to go by the return code to know
        // whether to use it.
        EXPECT_EQ(dialog.GetChoice().width, 640);
    }
}

// ---- Size of the Flash

class MovieSizeDialogTest : public CFrameTest
{
protected:
    // The base class goes first. The scripted dialogs then take the place of the installed ones
    // and note messages in m_log instead of showing them; the previous ones are kept for TearDown.
    // The page starts at 640 x 480, which the tests below rely on.
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_previousDialogs = SetViewDialogs(std::make_unique<view_test::CScriptedDialogs>(m_log));
        m_document.GetDocRoot()->SetInt(NPropId::kPageWidth, 640);
        m_document.GetDocRoot()->SetInt(NPropId::kPageHeight, 480);
    }
    void TearDown() override
    {
        // The former dialogs go back before the fixture is destroyed, because the scripted ones
        // were given m_log, a member that ends with it.
        SetViewDialogs(std::move(m_previousDialogs));
        CFrameTest::TearDown();
    }

    view_test::Log m_log;
    std::unique_ptr<CViewDialogs> m_previousDialogs;
    CZoShellDocument m_document;
};

// The width is a list that cannot be typed into: the allowed widths, and
// the page's own when it is none of them, so that its size stays as it is.
TEST_F(MovieSizeDialogTest, TheWidthListOffersTheAllowedWidthsAndThePagesOwn)
{
    const struct
    {
        int width, height;
        // A page width outside 320, 550 and 800 is added in numeric order and not at the end, so
        // 640 comes before 800 and 100 comes first.
        std::vector<wxString> entries;
        // The field's upper limit is 800, or the page's own height where that is greater: a page
        // 1500 high gives 1500, one 400 high still gives 800.
        int heightMax;
    } cases[] = {
        {640, 480, {"320", "550", "640", "800"}, 800}, {550, 400, {"320", "550", "800"}, 800},
        {100, 800, {"100", "320", "550", "800"}, 800}, {2000, 1500, {"320", "550", "800", "2000"}, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        m_document.GetDocRoot()->SetInt(NPropId::kPageWidth, c.width);
        m_document.GetDocRoot()->SetInt(NPropId::kPageHeight, c.height);
        NDocSizeMan::CDlg dialog(m_document.GetDocRoot(), m_frame);
        EXPECT_EQ(dialog.GetTitle(), "Size of the Flash");
        // The lookup by id together with the dynamic cast checks that the id belongs to a control
        // of the expected class; the asserts below stop the test before a null is used.
        auto* width = dynamic_cast<zowx::CZoComboBox*>(dialog.FindWindow(NDocSizeMan::CDlg::kWidthId));
        auto* height = dynamic_cast<zowx::CZoSpinCtrl*>(dialog.FindWindow(NDocSizeMan::CDlg::kHeightId));
        ASSERT_NE(width, nullptr);
        ASSERT_NE(height, nullptr);
        EXPECT_TRUE(width->HasFlag(wxCB_READONLY));
        EXPECT_EQ(width->GetName(), "comboBox");
        const wxArrayString entries = width->GetStrings();
        EXPECT_EQ(std::vector<wxString>(entries.begin(), entries.end()), c.entries);
        EXPECT_EQ(width->GetValue(), wxString::Format("%d", c.width));
        EXPECT_EQ(height->GetMin(), 1);
        EXPECT_EQ(height->GetMax(), c.heightMax) << "a taller page keeps its height";
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(c.width, c.height));
    }
    // The loop left the page 2000 wide. At 640 the list is 320, 550, 640, 800 again, which makes
    // index 3 the 800 entry.
    m_document.GetDocRoot()->SetInt(NPropId::kPageWidth, 640);
    NDocSizeMan::CDlg dialog(m_document.GetDocRoot(), m_frame);
    dialog.GetWidthField()->SetSelection(3);
    EXPECT_EQ(dialog.GetChosenSize().GetWidth(), 800) << "another entry chosen";
}

TEST_F(MovieSizeDialogTest, TheHeightTextDecidesAndAPageMustHaveASize)
{
    // The number is taken from the text as typed: 0 stays 0 despite the field's minimum of 1, and
    // is refused, whereas text without a number, or none at all, reads as 1 and is accepted.
    const struct
    {
        const char* height;
        bool accepted;
        int read;
    } cases[] = {
        {"480", true, 480}, {"1", true, 1}, {"0", false, 0}, {"abc", true, 1}, {"", true, 1}, {"799", true, 799},
    };
    for (const auto& c : cases) {
        // The log belongs to the fixture and not to one dialog, so the message from the "0" row
        // would otherwise still be there in the next row.
        m_log.clear();
        NDocSizeMan::CDlg dialog(m_document.GetDocRoot(), m_frame);
        dialog.GetHeightField()->SetText(c.height);
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(640, c.read)) << c.height;
        // Validate itself raises the message, so the log is compared only after this call.
        EXPECT_EQ(dialog.Validate(), c.accepted) << c.height;
        const view_test::Log expected =
            c.accepted ? view_test::Log{} : view_test::Log{"message This is an invalid page size."};
        EXPECT_EQ(m_log, expected) << c.height;
    }
}

TEST_F(MovieSizeDialogTest, OkOnAnUnchangedSizeKeepsItAndZeroKeepsTheDialogOpen)
{
    // The program's answer behind the seam is this dialog.
    const struct
    {
        const char* height;
        // Empty when the dialog ends with Cancel; an accepted size is returned even when it equals
        // the page's present one.
        std::optional<wxSize> answer;
        bool stayedOpen;
    } cases[] = {{"480", wxSize(640, 480), false}, {"0", std::nullopt, true}};
    for (const auto& c : cases) {
        bool stayedOpen = false;
        // Capturing by reference works because the callback runs inside the modal loop that
        // ChooseMovieSize starts below, while this iteration's variables still exist.
        wxTheApp->CallAfter([&] {
            wxDialog* shown = ShownModalDialog();
            if (!shown)
                return;
            if (std::string(c.height) == "480" && std::getenv("QZ_SHOT_DIR")) {
                PumpEvents(30);
                wxExecute(wxString("import -window root ") + std::getenv("QZ_SHOT_DIR") + "/size_dialog.png",
                          wxEXEC_SYNC);
            }
            // The static cast checks nothing, so this number has to stay the id of the dialog's
            // height field.
            static_cast<zowx::CZoSpinCtrl*>(shown->FindWindow(6102))->SetText(c.height);
            PressButton(shown, wxID_OK);
            stayedOpen = shown->IsModal();
            // After a refused OK the dialog is still modal. Without this Cancel, ChooseMovieSize
            // would not return and the test would hang.
            if (stayedOpen)
                shown->EndModal(wxID_CANCEL);
        });
        m_log.clear();
        const std::optional<wxSize> answer = CProgramShellDialogs().ChooseMovieSize(m_frame, m_document);
        EXPECT_EQ(answer, c.answer) << c.height;
        EXPECT_EQ(stayedOpen, c.stayedOpen) << c.height;
        // The refused height leaves exactly one message in the log, the accepted one none; the
        // Cancel that follows the refusal adds nothing.
        EXPECT_EQ(m_log.size(), c.stayedOpen ? 1u : 0u) << c.height;
    }
}

}  // namespace
