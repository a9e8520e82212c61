// The photo wizard under the real mouse: its template page opens with a
// template chosen, and the message about a file that is no picture shows
// over the wizard, is closed with its OK button, and leaves the wizard
// answering clicks.
#include "InputTestSupport.h"

#include "dialogs/PhotoAlbumWizard.h"
#include "dialogs/TemplateListView.h"
#include "foundation/base/Environment.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "view/ViewDialogs.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

using namespace input_test;

namespace
{

// The real message box, and a stand-in for the file chooser: a dialog that
// takes the focus and closes, as the chooser does, and the files it gives.
class CChosenFilesDialogs : public CViewDialogs
{
public:
    explicit CChosenFilesDialogs(wxArrayString files) : m_files(std::move(files)) {}
    wxArrayString ChooseFiles(wxWindow* parent, const wxString& title, const wxString&) override
    {
        wxDialog chooser(parent, wxID_ANY, title, wxDefaultPosition, wxSize(300, 200));
        int ticks = 0;
        wxTimer close;
        close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (chooser.IsShownOnScreen() && (chooser.IsActive() || ++ticks > 20))
                chooser.EndModal(wxID_OK);
        });
        close.Start(50);
        chooser.ShowModal();
        return m_files;
    }

private:
    wxArrayString m_files;
};

class PhotoWizardTest : public CRealInputTest
{
protected:
    void SetUp() override
    {
        CRealInputTest::SetUp();
        const wxString broken = m_dir.Path() + "/notes.png";
        wxFFile(broken, "wb").Write(wxString("not a picture"));
        const wxString photo = m_dir.Path() + "/photo.png";
        m_photo = photo;
        ASSERT_TRUE(wxImage(40, 30).SaveFile(photo, wxBITMAP_TYPE_PNG));
        wxArrayString files;
        files.Add(broken);
        files.Add(photo);
        m_previous = SetViewDialogs(std::make_unique<CChosenFilesDialogs>(files));
    }
    void TearDown() override
    {
        SetViewDialogs(std::move(m_previous));
        CRealInputTest::TearDown();
    }
    void ClickOn(const wxRect& screen)
    {
        m_sim.MouseMove(screen.GetPosition() + screen.GetSize() / 2);
        wxMilliSleep(50);
        m_sim.MouseClick();
    }
    void ClickButton(wxWindow& button) { ClickOn(button.GetScreenRect()); }

    std::unique_ptr<CViewDialogs> m_previous;
    wxString m_photo;
};

wxString DigicamFolder()
{
    wxFileName folder(zowx::GetProgramFileName());
    folder.SetFullName(wxString());
    folder.AppendDir(UiStrings::kDigicamFolder);
    return folder.GetPath();
}

// The page's first line: the hint that says what to do on it.
wxString HintOf(wxWindow& page)
{
    for (wxWindow* child : page.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text->GetLabel();
    return wxString();
}

// The icon's part of a photo's item, above its name.
constexpr int kIconRows = CDigicamFileListView::kIconSide;
// A selected name's box draws its focus ring inside its edge: the name
// shows whole with this much room at each side between it and the edge.
constexpr int kRingRoom = 4;

// The width of the box drawn around the selected item's name, as it shows
// on the screen: the longest run of one colour, other than the list's, in
// a row below the icon.
int SelectedLabelBoxWidth(wxListCtrl& list, long index)
{
    wxRect item;
    list.GetItemRect(index, item);
    item.Intersect(wxRect(list.GetClientSize()));
    const wxRect screen(list.ClientToScreen(item.GetPosition()), item.GetSize());
    // Read from the X server, as the screen shows it.
    const wxString base = wxFileName::CreateTempFileName("qz-label");
    const wxString file = base + ".png";
    const bool taken = wxExecute("import -window root " + file, wxEXEC_SYNC | wxEXEC_NODISABLE) == 0;
    const wxImage whole = taken ? wxImage(file) : wxImage();
    wxRemoveFile(file);
    wxRemoveFile(base);
    if (!whole.IsOk() || !wxRect(whole.GetSize()).Contains(screen))
        return 0;
    const wxImage pixels = whole.GetSubImage(screen);
    const wxColour paper = list.GetBackgroundColour();
    auto colourAt = [&](int x, int y) {
        return wxColour(pixels.GetRed(x, y), pixels.GetGreen(x, y), pixels.GetBlue(x, y));
    };
    int widest = 0;
    for (int y = kIconRows; y < pixels.GetHeight(); ++y)
        for (int x = 0, run = 0; x < pixels.GetWidth(); ++x) {
            const bool same = x > 0 && colourAt(x, y) == colourAt(x - 1, y);
            run = same ? run + 1 : 1;
            if (colourAt(x, y) != paper)
                widest = std::max(widest, run);
        }
    return widest;
}

// A step of a script run over the wizard: it acts once its condition holds,
// and the script then moves on to the next.
struct SWizardStep
{
    std::function<bool()> ready;
    std::function<void()> act;
};

// Runs the wizard from its first page with the steps acted out on timer
// ticks; the wizard is stopped when the script is stuck, so that the test
// ends (a message box left open is answered first). Returns how many steps
// ran, and what the wizard answered.
std::pair<size_t, bool> RunWizardScript(CDigiCamAlbumWizard& wizard, const std::vector<SWizardStep>& steps,
                                        wxUIActionSimulator& sim)
{
    size_t at = 0;
    wxTimer script;
    script.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (at < steps.size() && steps[at].ready()) {
            Pump(5);
            steps[at++].act();
        }
    });
    script.Start(100);
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (ShownMessageBox())
            sim.Char(WXK_RETURN);
        else if (wizard.IsModal())
            wizard.EndModal(wxID_CANCEL);
    });
    stop.StartOnce(20000);
    const bool finished = wizard.RunWizard(wizard.GetViewTypePage());
    script.Stop();
    stop.Stop();
    return {at, finished};
}

TEST_F(PhotoWizardTest, TheMessageShowsOverTheWizardAndTheWizardGoesOnAfterIt)
{
    auto* wizard = new CDigiCamAlbumWizard(m_frame, UiStrings::kTitlePhotoWizard, DigicamFolder());
    auto* next = dynamic_cast<wxButton*>(wizard->FindWindow(wxID_FORWARD));
    ASSERT_NE(next, nullptr);
    bool nextOnTemplates = false;
    wxString photoHint;
    wxString doneLabel;
    std::optional<SShownMessage> message;
    int labelBox = 0;
    int labelNeeds = 0;
    bool overWizard = false;
    const std::vector<SWizardStep> steps = {
        {[&] { return wizard->IsShownOnScreen() && wizard->GetCurrentPage() == wizard->GetViewTypePage(); },
         [&] { ClickButton(*next); }},
        {[&] { return wizard->GetCurrentPage() == wizard->GetTemplatePage(); },
         [&] {
             wizard->UpdateWindowUI(wxUPDATE_UI_RECURSE);
             nextOnTemplates = next->IsEnabled();
             // Without a chosen template the script chooses one to go on.
             if (!nextOnTemplates && wizard->GetTemplatePage()->GetList()->GetItemCount() > 0)
                 wizard->GetTemplatePage()->GetList()->Select(0);
             ClickButton(*next);
         }},
        {[&] { return wizard->GetCurrentPage() == wizard->GetPhotoPage(); },
         [&] {
             photoHint = HintOf(*wizard->GetPhotoPage());
             ClickButton(*wizard->GetPhotoPage()->FindWindow(CSelectDigicamAlbumFilesPage::kAdd));
         }},
        {[&] { return (message = ShownMessageBox()).has_value() && message->settled && message->okButton.width > 1; },
         [&] {
             overWizard = message->transientFor == wizard->GetHandle();
             SaveScreen("photo_wizard_message.png");
             ClickOn(message->okButton);
         }},
        {[&] { return !ShownMessageBox() && wizard->GetPhotoPage()->GetPhotoCount() == 1; },
         [&] {
             CDigicamFileListView& photos = *wizard->GetPhotoPage()->GetList();
             wxRect item;
             photos.GetItemRect(0, item);
             ClickOn(wxRect(photos.ClientToScreen(item.GetPosition()), wxSize(item.width, kIconRows)));
         }},
        {[&] { return wizard->GetPhotoPage()->GetList()->GetFirstSelected() == 0; },
         [&] {
             Pump(20);
             CDigicamFileListView& photos = *wizard->GetPhotoPage()->GetList();
             labelBox = SelectedLabelBoxWidth(photos, 0);
             wxClientDC dc(&photos);
             dc.SetFont(photos.GetFont());
             labelNeeds = dc.GetTextExtent(wxFileName(m_photo).GetName()).x + 2 * kRingRoom;
             SaveScreen("photo_wizard_selected.png");
             wizard->UpdateWindowUI(wxUPDATE_UI_RECURSE);
             doneLabel = next->GetLabel();
             ClickButton(*next);
         }},
    };
    const auto [at, finished] = RunWizardScript(*wizard, steps, m_sim);
    EXPECT_TRUE(nextOnTemplates) << "the template page opens with a template chosen";
    ASSERT_TRUE(message.has_value()) << "no message about the file that is no picture";
    EXPECT_EQ(message->text, zolib::FormatText(UiStrings::kMsgWithFileNameFormat, UiStrings::kMsgFormatNotSupported,
                                               m_dir.Path() + "/notes.png"))
        << "the message names the photo";
    EXPECT_TRUE(overWizard) << "the message belongs to the wizard, over it";
    EXPECT_EQ(at, steps.size()) << "the script stopped at step " << at;
    EXPECT_TRUE(finished) << "the wizard's own button finished it after the message";
    EXPECT_FALSE(doneLabel.empty());
    EXPECT_GE(labelBox, labelNeeds) << "the selected photo's name is crossed by the edges of its box";
    EXPECT_NE(photoHint.Find(doneLabel), wxNOT_FOUND) << "the hint names the button: " << photoHint;
    wizard->Destroy();
    Pump(5);
}

// A photo moved to the right past one of a shorter name shows its whole
// name there, in the box of its new place.
TEST_F(PhotoWizardTest, AMovedPhotoShowsItsWholeName)
{
    const wxString wide = m_dir.Path() + "/a_wide_photo_name.png";
    const wxString narrow = m_dir.Path() + "/b.png";
    ASSERT_TRUE(wxImage(40, 30).SaveFile(wide, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxImage(40, 30).SaveFile(narrow, wxBITMAP_TYPE_PNG));
    wxArrayString files;
    files.Add(wide);
    files.Add(narrow);
    std::unique_ptr<CViewDialogs> fixtures = SetViewDialogs(std::make_unique<CChosenFilesDialogs>(files));
    auto* wizard = new CDigiCamAlbumWizard(m_frame, UiStrings::kTitlePhotoWizard, DigicamFolder());
    auto* next = dynamic_cast<wxButton*>(wizard->FindWindow(wxID_FORWARD));
    ASSERT_NE(next, nullptr);
    CSelectDigicamAlbumFilesPage* page = wizard->GetPhotoPage();
    int labelBox = 0;
    int labelNeeds = 0;
    wxString movedName;
    const std::vector<SWizardStep> steps = {
        {[&] { return wizard->IsShownOnScreen() && wizard->GetCurrentPage() == wizard->GetViewTypePage(); },
         [&] { ClickButton(*next); }},
        {[&] { return wizard->GetCurrentPage() == wizard->GetTemplatePage(); },
         [&] {
             if (wizard->GetTemplatePage()->GetList()->GetItemCount() > 0)
                 wizard->GetTemplatePage()->GetList()->Select(0);
             ClickButton(*next);
         }},
        {[&] { return wizard->GetCurrentPage() == page; },
         [&] { ClickButton(*page->FindWindow(CSelectDigicamAlbumFilesPage::kAdd)); }},
        {[&] { return page->GetPhotoCount() == 2; },
         [&] {
             Pump(20);
             CDigicamFileListView& photos = *page->GetList();
             wxRect item;
             photos.GetItemRect(0, item);
             ClickOn(wxRect(photos.ClientToScreen(item.GetPosition()), wxSize(item.width, kIconRows)));
         }},
        {[&] { return page->GetList()->GetFirstSelected() == 0; },
         [&] {
             wizard->UpdateWindowUI(wxUPDATE_UI_RECURSE);
             ClickButton(*page->FindWindow(CSelectDigicamAlbumFilesPage::kMoveRight));
         }},
        {[&] { return page->GetList()->GetFirstSelected() == 1; },
         [&] {
             Pump(20);
             CDigicamFileListView& photos = *page->GetList();
             movedName = wxFileName(photos.GetItemPath(1)).GetName();
             labelBox = SelectedLabelBoxWidth(photos, 1);
             wxClientDC dc(&photos);
             dc.SetFont(photos.GetFont());
             labelNeeds = dc.GetTextExtent(movedName).x + 2 * kRingRoom;
             SaveScreen("photo_wizard_moved.png");
             wizard->EndModal(wxID_CANCEL);
         }},
    };
    const size_t at = RunWizardScript(*wizard, steps, m_sim).first;
    SetViewDialogs(std::move(fixtures));
    EXPECT_EQ(at, steps.size()) << "the script stopped at step " << at;
    EXPECT_EQ(movedName, wxFileName(wide).GetName());
    EXPECT_GE(labelBox, labelNeeds) << "the moved photo's name is clipped";
    wizard->Destroy();
    Pump(5);
}

}  // namespace
