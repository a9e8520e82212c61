// The property pane's edits applied through real controls on the bench
// document: one command for several targets with undo and redo checked by
// the saved bytes, folders reaching their contents, the Flash version's
// code, refused and unchanged values.
#include "view_bench.h"

#include "view/PropertyGlue.h"
#include "view/TextCtrlWithLengthLimit.h"
#include "view/ToolCursors.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "model/items/ZoItemClasses.h"
#include "tests/foundation/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

using namespace view_test;

namespace
{

// A validator that refuses whatever the control holds.
class CRefusingValidator : public wxValidator
{
public:
    // SetValidator stores a clone and not the object passed in. The clone must be of this class,
    // or the refusal would be lost.
    wxObject* Clone() const override { return new CRefusingValidator; }
    bool Validate(wxWindow*) override { return false; }
    // Both transfers report success, so that Validate alone accounts for a refusal.
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }
};

// Joins a real frame, on which the controls are created and which destroys them as their parent,
// with a view on the bench document. Google Test builds the fixture anew for each test, so edits
// do not carry over.
class PropertyGlueTest : public qztest::CFrameTest
{
protected:
    // A length-limited field of the pane holding the text as typed by the user.
    CTextCtrlWithLengthLimit* TypedField(const wxString& text)
    {
        auto* field = new CTextCtrlWithLengthLimit(m_frame, wxString(), "title", C_MV::CTextCtrlGenerator::kMaxLength);
        field->SetValue(text);
        // SetValue clears the modified mark of a text control. Without setting it again the text
        // would count as the program's own and would not be applied.
        field->MarkDirty();
        return field;
    }
    SViewOnBench t;
};

TEST_F(PropertyGlueTest, OneCommandRetitlesATextAndARectangle)
{
    const auto text = t.FindOnPage<CZoTextItem>(0);
    const auto rect = t.FindOnPage<CZoRectItem>(0);
    ASSERT_TRUE(text && rect);
    const auto page = t.Root()->GetPage(0);
    CTextCtrlWithLengthLimit* field = TypedField("Both of them");
    // The round trip ends with the change in force, which is why the single Undo further down
    // still has something to take back.
    t.ExpectRoundTrip([&] {
        EXPECT_TRUE(ApplyPropertyChange(0x2000, {text, rect}, field, t.view, page));
        EXPECT_EQ(text->GetString(NPropId::kTitle), "Both of them");
        EXPECT_EQ(rect->GetString(NPropId::kTitle), "Both of them");
    });
    // One undo step took both back.
    ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
    EXPECT_NE(text->GetString(NPropId::kTitle), "Both of them");
    EXPECT_NE(rect->GetString(NPropId::kTitle), "Both of them");
}

TEST_F(PropertyGlueTest, RefusedUnmodifiedAndEqualValuesSubmitNothing)
{
    const auto rect = t.FindOnPage<CZoRectItem>(0);
    const auto page = t.Root()->GetPage(0);
    // Each case builds its control only when its turn comes, after the log was cleared. A message
    // of nullptr means the change is dropped silently; only the validator's refusal is reported.
    struct
    {
        const char* name;
        std::function<wxWindow*()> control;
        const char* message;
    } cases[] = {
        {"refused by its validator",
         [&] {
             wxTextCtrl* field = TypedField("New title");
             field->SetValidator(CRefusingValidator());
             return field;
         },
         "message Invalid value.\nFailed to change it. (warning)"},
        {"not modified by the user",
         [&] {
             // Differs from TypedField in leaving out MarkDirty, which is the point of this case.
             auto* field = new CTextCtrlWithLengthLimit(m_frame, wxString(), "title", 64);
             field->SetValue("New title");  // the program's own text
             return field;
         },
         nullptr},
        {"the value it already has", [&] { return TypedField(rect->GetString(NPropId::kTitle)); }, nullptr},
        {"a static text", [&] { return new wxStaticText(m_frame, wxID_ANY, "Title :"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.log.clear();
        wxWindow* control = c.control();
        // Two things are checked together: the call reports that nothing was applied, and the
        // document stays as it was.
        t.ExpectUnchanged([&] { EXPECT_FALSE(ApplyPropertyChange(0x2000, {rect}, control, t.view, page)); });
        EXPECT_EQ(t.log, c.message ? Log{c.message} : Log{});
    }
}

TEST_F(PropertyGlueTest, PublishOffOnAFolderReachesEverythingInside)
{
    // Page 1: a folder holding a rectangle and a sub-folder with an oval,
    // and a rectangle outside it.
    const auto page = t.Root()->GetPage(1);
    // The items lie flat on the page. Nesting comes only from the ids: an item names its folder in
    // kParentFolderId, matching that folder's kFolderId, and kFolderLevel gives its depth.
    auto folder = CZoFolderItem::Create();
    folder->SetInt(NPropId::kFolderId, 7);
    auto inside = CZoRectItem::Create();
    inside->SetInt(NPropId::kParentFolderId, 7);
    inside->SetInt(NPropId::kFolderLevel, 1);
    auto sub = CZoFolderItem::Create();
    sub->SetInt(NPropId::kFolderId, 8);
    sub->SetInt(NPropId::kParentFolderId, 7);
    sub->SetInt(NPropId::kFolderLevel, 1);
    auto deeper = CZoOvalItem::Create();
    deeper->SetInt(NPropId::kParentFolderId, 8);
    deeper->SetInt(NPropId::kFolderLevel, 2);
    auto outside = CZoRectItem::Create();
    for (const auto& item : std::initializer_list<std::shared_ptr<CZoItem>>{folder, inside, sub, deeper, outside})
        page->AppendItem(item);
    t.Select({{0}, {1}}, NSelectionLevel::kRows);

    ZoObjSet targets{folder};
    // Extends the set in place through all levels: folder 7 brings in the rectangle and sub-folder
    // 8, and folder 8 brings in the oval. The outer rectangle names no parent and stays out.
    t.view.CollectFlagChangeTargets(targets);
    EXPECT_EQ(targets, (ZoObjSet{folder, inside, sub, deeper}));

    auto* box = new wxCheckBox(m_frame, wxID_ANY, UiStrings::kCaptionPublish);
    box->SetValue(false);
    // The folder's contents are changed because they were collected into the targets beforehand,
    // so the collecting must come before the change.
    t.ExpectRoundTrip([&] { EXPECT_TRUE(ApplyPropertyChange(0x200F, targets, box, t.view, page)); });
    for (const auto& item : std::initializer_list<std::shared_ptr<CZoItem>>{folder, inside, sub, deeper})
        EXPECT_FALSE(item->GetBool(NPropId::kPublish));
    EXPECT_TRUE(outside->GetBool(NPropId::kPublish));

    // Without folders the targets stay as they are.
    ZoObjSet plain{outside};
    t.view.CollectFlagChangeTargets(plain);
    EXPECT_EQ(plain, ZoObjSet{outside});
}

TEST_F(PropertyGlueTest, TheFlashVersionStoresThePlayersCode)
{
    // The generators of the property's row are created first, and the one at index 1 supplies the
    // words and values for the combo box.
    CtrlGeneratorList row;
    CreatePropertyControl(row, 0x4210, false);
    const auto* generator = dynamic_cast<C_MV::CComboBoxGenerator*>(row[1].get());
    ASSERT_NE(generator, nullptr);
    // The pane's combo box: the words, each with its value text.
    auto* combo = new wxComboBox(m_frame, generator->GetId(), wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY);
    // Each word gets its value as client data, which the combo box then owns and frees. The value
    // has to travel with the word, as it is what gets stored.
    for (size_t i = 0; i < generator->GetWords().size(); ++i)
        combo->Append(generator->GetWords()[i], new wxStringClientData(generator->GetValues()[i]));
    // The third choice carries the value text 70, which is read instead of the visible word and
    // stored as the integer 70.
    combo->SetSelection(2);
    EXPECT_EQ(GetControlValueAsString(combo), wxString("70"));
    const auto root = t.Root();
    t.ExpectRoundTrip([&] { EXPECT_TRUE(ApplyPropertyChange(0x4210, {root}, combo, t.view, root)); });
    EXPECT_EQ(root->GetInt(NPropId::kFlashVersion), 70);
}

TEST_F(PropertyGlueTest, ColourPickerResultsRecolourTheSelectedItems)
{
    const auto page = t.Root()->GetPage(0);
    const auto rect = t.FindOnPage<CZoRectItem>(0);
    // The selection addresses an item by its row, so the rectangle's index on the page has to be
    // looked up first.
    int row = -1;
    for (int i = 0; i < page->GetItemCount(); ++i)
        if (page->GetItem(i) == rect)
            row = i;
    t.Select({{0}, {0}, {row}}, NSelectionLevel::kRows);
    SColorPickerValue value;
    value.kind = 1;
    value.colour1 = wxColour(10, 20, 30);
    value.alpha1 = 128;
    t.ExpectRoundTrip([&] { t.view.ChangeSelectedItemsColor(0, value); });

    // An unknown kind, or nothing selected: nothing happens.
    value.kind = 9;
    t.ExpectUnchanged([&] { t.view.ChangeSelectedItemsColor(0, value); });
    value.kind = 0;
    // Selecting the page without a row gives a list of item paths that exists but is empty. The
    // assertion makes sure it is this case that is tested.
    t.Select({{0}, {1}}, NSelectionLevel::kRows);
    ASSERT_TRUE(t.view.GetSelectedItemPaths() && t.view.GetSelectedItemPaths()->empty());
    t.ExpectUnchanged([&] { t.view.ChangeSelectedItemsColor(0, value); });
}

TEST_F(PropertyGlueTest, LengthLimitedFieldRefusesTheCharacterBeyondItsLimit)
{
    // At the limit of 64 the printable keys from space to tilde are held back, and so are 128 and
    // 300. Codes 31, 127 and 301 lie just outside those ranges and pass, as editing and cursor
    // keys must keep working in a full field. At length 63 one more character still fits.
    struct
    {
        int key;
        size_t length;
        bool accepted;
    } keys[] = {{'a', 63, true},      {'a', 64, false},       {' ', 64, false},     {'~', 64, false},
                {127, 64, true},      {128, 64, false},       {300, 64, false},     {301, 64, true},
                {WXK_BACK, 64, true}, {WXK_DELETE, 64, true}, {WXK_LEFT, 64, true}, {31, 64, true}};
    for (const auto& k : keys)
        EXPECT_EQ(CTextValidator_MaxLen::AcceptsKey(k.key, k.length, 64), k.accepted) << k.key << " " << k.length;

    auto* field = new CTextCtrlWithLengthLimit(m_frame, wxString(), "title", 64);
    field->SetValidator(CTextValidator_MaxLen(64));
    field->SetValue(wxString('x', 70));
    EXPECT_EQ(field->GetValue(), wxString('x', 64));  // the value is cut at the limit

    // Sent to the field as a typed key: the limit holds it back.
    field->SetValue(wxString('x', 64));
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = 'y';
    typed.SetEventObject(field);
    // The field holds a clone of the validator. It is tied to the field explicitly here because
    // the event is handed to it directly.
    field->GetValidator()->SetWindow(field);
    typed.Skip(false);
    // Handled and not skipped means the key ends here and never reaches the text control.
    // Backspace below is skipped, which lets the control carry it out.
    EXPECT_TRUE(field->GetValidator()->ProcessEventLocally(typed));
    EXPECT_FALSE(typed.GetSkipped());
    wxKeyEvent back(wxEVT_CHAR);
    back.m_keyCode = WXK_BACK;
    field->GetValidator()->ProcessEventLocally(back);
    EXPECT_TRUE(back.GetSkipped());

    // A validator on another window lets everything through.
    CTextValidator_MaxLen loose(1);
    wxStaticText* label = new wxStaticText(m_frame, wxID_ANY, "label");
    loose.SetWindow(label);
    wxKeyEvent any(wxEVT_CHAR);
    any.m_keyCode = 'z';
    loose.ProcessEventLocally(any);
    EXPECT_TRUE(any.GetSkipped());
}

}  // namespace

namespace
{

// Typing as the user does, through the display's keyboard.
TEST_F(PropertyGlueTest, TypingStopsAtTheLimitAndBackspaceStillWorks)
{
    auto* field = new CTextCtrlWithLengthLimit(m_frame, wxString(), "title", 64);
    field->SetValidator(CTextValidator_MaxLen(64));
    // Starts one short of the limit, so that one typed character fits and the next does not.
    field->SetValue(wxString('x', 63));
    field->SetInsertionPointEnd();
    m_frame->Show();
    wxUIActionSimulator sim;
    // Without a window manager the focus follows the pointer: click into it.
    for (int i = 0; i < 50 && wxWindow::FindFocus() != field; ++i) {
        wxYield();
        if (i % 10 == 5) {
            sim.MouseMove(field->ClientToScreen(wxPoint(field->GetSize().x - 5, field->GetSize().y / 2)));
            wxYield();
            sim.MouseClick();
            field->SetFocus();
        }
        wxMilliSleep(20);
    }
    // Without focus the simulated keys would go elsewhere, so the test is skipped instead of
    // failing on the display's account.
    if (wxWindow::FindFocus() != field)
        GTEST_SKIP() << "the display gives the test window no keyboard focus";
    // The click may have moved the caret, so it is put back at the end before typing.
    field->SetInsertionPointEnd();
    // Simulated keys arrive as events some time after the call. About 200 ms of yielding lets them
    // be handled before the text is read.
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
    };
    sim.Text("ab");  // the 64th goes in, the 65th is refused
    settle();
    // The qualified call reads the text through the base class, so the result shows what the
    // control really holds.
    EXPECT_EQ(field->wxTextCtrl::GetValue(), wxString('x', 63) + "a");
    sim.Char(WXK_BACK);
    settle();
    EXPECT_EQ(field->wxTextCtrl::GetValue(), wxString('x', 63));
    // Backspace made room for one character, so typing is accepted again after a refusal.
    sim.Text("c");
    settle();
    EXPECT_EQ(field->GetValue(), wxString('x', 63) + "c");
}

}  // namespace

namespace
{

// With a display the tools get real cursors, each made once.
TEST(ToolCursorTest, CursorsAreMadeOncePerRun)
{
    wxInitAllImageHandlers();
    for (int tool : {8350, 8352, 8354, 8357, 8358}) {
        const wxCursor& cursor = MakeToolCursor(tool);
        EXPECT_TRUE(cursor.IsOk()) << tool;
        // Comparing addresses shows that the second call returns the very same cursor object, not
        // an equal copy.
        EXPECT_EQ(&MakeToolCursor(tool), &cursor) << tool;
    }
    EXPECT_FALSE(MakeToolCursor(8348).IsOk());  // the default cursor
}

}  // namespace
