/*
 * Drives real wx controls through SetControlValue and GetControlValue, which carry every value as
 * text, and checks what each kind of control makes of odd input. It also tests the message box
 * helper and pasted pictures. The controls live in a frame that is never shown, and a modal hook
 * answers message boxes, so nothing waits for a user. GetControlValue returns an optional: an
 * empty string is a value, while no value means that the control is not one it reads.
 */
#include "foundation/widgets/Controls.h"
#include "foundation/base/Environment.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <vector>

using zowx::GetControlValue;
using zowx::SetControlValue;

namespace {

// A wx assertion would open a dialog and stop the run: make it a failure.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file
                  << ":" << line;
}

// Answers message boxes instead of showing them, and records what they
// would have shown.
class CMessageBoxHook : public wxModalDialogHook
{
public:
    // The hook works from construction to destruction, so its scope decides which message boxes it
    // catches.
    CMessageBoxHook() { Register(); }
    ~CMessageBoxHook() override { Unregister(); }

    // frameEnabled is taken at the moment the box would open, since the frame's state may be
    // different again once the call returns.
    struct SShown { wxString caption, message; long style; bool frameEnabled; };
    std::vector<SShown> shown;
    // Left null, frameEnabled is recorded as false.
    wxWindow* watched = nullptr;
    // Becomes the dialog's result. It must not be wxID_NONE, which tells wx to show the dialog
    // after all.
    int answer = wxID_OK;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        // A dialog of another kind fails the test but is still answered, so it cannot block the
        // run.
        EXPECT_NE(box, nullptr);
        if (box)
            shown.push_back({box->GetCaption(), box->GetMessage(), box->GetMessageDialogStyle(),
                             watched && watched->IsEnabled()});
        return answer;
    }
    void Exit(wxDialog*) override {}
};

class Controls : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the frame is made, so that assertions while building it are caught too. The
        // previous handler is kept for TearDown.
        m_oldHandler = wxSetAssertHandler(FailOnAssert);
        m_frame = new wxFrame(nullptr, wxID_ANY, "controls");
    }
    void TearDown() override
    {
        // The frame owns the controls the tests create and takes them with it, which is why the
        // tests do not delete them.
        m_frame->Destroy();
        wxSetAssertHandler(m_oldHandler);
    }

    wxFrame* m_frame = nullptr;
    wxAssertHandler_t m_oldHandler = nullptr;
};

// The labels are words, so an index read back cannot be mistaken for an item's text.
wxArrayString ThreeItems()
{
    wxArrayString a;
    a.Add("zero");
    a.Add("one");
    a.Add("two");
    return a;
}

} // namespace

TEST_F(Controls, TextAndCheckBoxes)
{
    auto* text = new wxTextCtrl(m_frame, wxID_ANY);
    SetControlValue("  padded value ", text);
    EXPECT_EQ(text->GetValue(), "  padded value ");
    // Spaces are stored as given and trimmed only on reading.
    EXPECT_EQ(GetControlValue(text), wxString("padded value"));
    SetControlValue("", text);
    EXPECT_EQ(GetControlValue(text), wxString());

    auto* check = new wxCheckBox(m_frame, wxID_ANY, "c");
    auto* tri = new wxCheckBox(m_frame, wxID_ANY, "t", wxDefaultPosition, wxDefaultSize,
                               wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    struct Case { const char* text; wxCheckBox* box; wxCheckBoxState state; const char* read; };
    // Any number but zero checks a box, so 7 and -2 both read back as "1". Empty text unchecks a
    // plain box but makes a three-state box undetermined, which still reads as "0".
    const Case cases[] = {
        {"7", check, wxCHK_CHECKED, "1"},   {"0", check, wxCHK_UNCHECKED, "0"},
        {"1", check, wxCHK_CHECKED, "1"},   {"", check, wxCHK_UNCHECKED, "0"},
        {"abc", check, wxCHK_UNCHECKED, "0"}, {"-2", check, wxCHK_CHECKED, "1"},
        {"1", tri, wxCHK_CHECKED, "1"},     {"", tri, wxCHK_UNDETERMINED, "0"},
        {"0", tri, wxCHK_UNCHECKED, "0"},
    };
    for (const Case& c : cases) {
        SetControlValue(c.text, c.box);
        // GetValue alone cannot tell undetermined from unchecked, so a three-state box is asked
        // for its full state.
        const wxCheckBoxState state =
            c.box->Is3State() ? c.box->Get3StateValue()
                              : (c.box->GetValue() ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        EXPECT_EQ(state, c.state) << '"' << c.text << '"';
        EXPECT_EQ(GetControlValue(c.box), wxString(c.read)) << '"' << c.text << '"';
    }
}

TEST_F(Controls, SpinControlTakesTheLeadingNumber)
{
    // The range includes negative numbers, so -7 is not clamped to a minimum of 0.
    auto* spin = new wxSpinCtrl(m_frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, -100, 100, 0);
    // The fraction is cut off, not rounded: 12.7 gives 12.
    SetControlValue("12.7", spin);
    EXPECT_EQ(spin->GetValue(), 12);
    SetControlValue(" 40 px", spin);
    EXPECT_EQ(spin->GetValue(), 40);
    SetControlValue("-7", spin);
    EXPECT_EQ(spin->GetValue(), -7);
    // Only the program's own spin control answers with its text.
    EXPECT_FALSE(GetControlValue(spin).has_value());
}

TEST_F(Controls, ItemListsSelectByIndex)
{
    auto* combo = new wxComboBox(m_frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                 ThreeItems(), wxCB_READONLY);
    auto* choice = new wxChoice(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, ThreeItems());
    auto* list = new wxListBox(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, ThreeItems());
    auto* radio = new wxRadioBox(m_frame, wxID_ANY, "r", wxDefaultPosition, wxDefaultSize,
                                 ThreeItems());
    struct Case { wxWindow* control; const char* text; const char* read; };
    // The rows run in order on the same controls, so some results depend on the row before: "9"
    // leaves the combo box at 1, and "-1" leaves the radio box at 2. For the choice and the list
    // box "-1" clears the selection, which reads as empty text. Empty text clears the combo box
    // but selects item 0 in the choice and the radio box.
    const Case cases[] = {
        {combo, "2", "2"},  {combo, "", ""},     {combo, "1", "1"},
        {combo, "9", "1"},  // outside the list: nothing changes
        {choice, "1", "1"}, {choice, "", "0"},   {choice, "3", "0"}, {choice, "-1", ""},
        {list, "2", "2"},   {list, "x", "0"},    {list, "-1", ""},
        {radio, "2", "2"},  {radio, "-1", "2"},  {radio, "", "0"},
    };
    for (const Case& c : cases) {
        SetControlValue(c.text, c.control);
        EXPECT_EQ(GetControlValue(c.control), wxString(c.read))
            << c.control->GetClassInfo()->GetClassName() << " \"" << c.text << '"';
    }
}

// A control of a kind the helpers do not handle keeps its label and gives no value, and a null
// pointer is accepted by both.
TEST_F(Controls, OtherControlsAreLeftAlone)
{
    auto* button = new wxButton(m_frame, wxID_ANY, "label");
    SetControlValue("3", button);
    EXPECT_EQ(button->GetLabel(), "label");
    EXPECT_FALSE(GetControlValue(button).has_value());
    SetControlValue("3", nullptr);
    EXPECT_FALSE(GetControlValue(nullptr).has_value());
}

TEST_F(Controls, ShowMessageDisablesDocumentFramesWhileOpen)
{
    auto* docFrame = new wxDocChildFrame(nullptr, nullptr, m_frame, wxID_ANY, "doc");
    auto* otherDoc = new wxDocChildFrame(nullptr, nullptr, m_frame, wxID_ANY, "disabled doc");
    // Disabled by the test itself, to show that ShowMessage enables again only the frames it
    // disabled.
    otherDoc->Disable();

    CMessageBoxHook hook;
    hook.watched = docFrame;
    // The hook answers with a dialog id, wxID_YES, and ShowMessage must turn it into the wxYES
    // that its callers compare with.
    hook.answer = wxID_YES;
    const int answer = zowx::ShowMessage("Save changes?", wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(answer, wxYES);
    ASSERT_EQ(hook.shown.size(), 1u);
    EXPECT_EQ(hook.shown[0].caption, zowx::GetApplicationName());
    EXPECT_EQ(hook.shown[0].message, "Save changes?");
    EXPECT_TRUE(hook.shown[0].style & wxYES_NO);
    EXPECT_FALSE(hook.shown[0].frameEnabled);
    EXPECT_TRUE(m_frame->IsEnabled());  // not a document frame
    EXPECT_TRUE(docFrame->IsEnabled());
    EXPECT_FALSE(otherDoc->IsEnabled());  // was disabled before, stays so
    docFrame->Destroy();
    otherDoc->Destroy();
}

namespace {

// Builds a real PNG in memory. The PNG handler must be registered by then, or SaveFile fails and
// the check reports it.
std::vector<unsigned char> PngBytes(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(0, 0, 255, 0, 0);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    std::vector<unsigned char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

TEST_F(Controls, PastedPictureDecodesOrKeepsThePreviousBitmap)
{
    zowx::CBitmapDataObject data;
    const std::vector<unsigned char> png = PngBytes(3, 2);
    ASSERT_TRUE(data.SetData(png.size(), png.data()));
    EXPECT_EQ(data.GetBitmap().GetWidth(), 3);
    EXPECT_EQ(data.GetBitmap().GetHeight(), 2);

    std::vector<unsigned char> hugeHeader = png;
    const unsigned char big[8] = {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0};  // 100000 x 100000
    // The PNG signature takes 8 bytes, and the first chunk's length and name 4 each, so width and
    // height start at byte 16, high byte first: 00 01 86 A0 is 100000.
    std::copy(big, big + 8, hugeHeader.begin() + 16);
    const std::vector<unsigned char> huge = hugeHeader;
    // The header chunk's data ends at byte 29, so 30 bytes stop inside its checksum, before any
    // pixels.
    const std::vector<unsigned char> garbage(png.begin(), png.begin() + 30);
    const std::vector<unsigned char> notPng = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto* bad : {&huge, &garbage, &notPng}) {
        // A new hook for each round starts with an empty list, so a size of 1 means one message
        // per failed paste.
        CMessageBoxHook hook;
        EXPECT_FALSE(data.SetData(bad->size(), bad->data()));
        ASSERT_EQ(hook.shown.size(), 1u);
        EXPECT_EQ(hook.shown[0].message, "Failed to paste image. The image may be too large.");
        EXPECT_TRUE(hook.shown[0].style & wxICON_ERROR);
        // The bitmap from the good paste is still there, not an empty or half-read one.
        EXPECT_EQ(data.GetBitmap().GetWidth(), 3);
    }
    CMessageBoxHook hook;
    // No data at all is refused with one message as well, and the null pointer must not be read.
    EXPECT_FALSE(data.SetData(0, nullptr));
    EXPECT_EQ(hook.shown.size(), 1u);
}
