// The text and variable-text item dialogs and the two kind choosers: the
// letters they build from what the user typed and styled, the controls that
// follow the selection, and OK and Cancel as the user meets them.
#include "dialogs/AddKindDialogs.h"
#include "dialogs/TextItemDialogs.h"
#include "foundation/base/ScreenAndColour.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/items/ZoItemClasses.h"
#include "tests/foundation/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcscreen.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <set>

namespace
{

// CLetter is the styled letter that goes into the dialog's text field; CZoLetter, used further
// down, is the letter object that comes back out in the finished item. Tests build the first and
// read the second.
typedef zowx::CZoLetterTypes::CLetter CLetter;

const wxString kSans = "DejaVu Sans";
const wxString kSerif = "DejaVu Serif";

// Italic off, black and alpha 255 are fixed here, so letters made by this helper differ in nothing
// but code, size, weight and face. A test that needs another alpha calls the CLetter constructor
// itself.
CLetter MakeLetter(wxChar code, int size, bool bold = false, const wxString& face = kSans)
{
    return CLetter(static_cast<std::uint16_t>(code), size, bold, false, face, *wxBLACK, 255);
}

// Ascent, descent and advance of one character in the letter's layout font
// (an em of the letter's pixel size, as the engine draws it), measured as the
// dialog measures.
struct SMetrics
{
    int width, ascent, descent;
};
SMetrics MetricsOf(const CLetter& letter)
{
    // GetTextExtent gives the full height with the descent included, so the ascent is height less
    // descent. The leading is asked for but not returned, since the baseline checks need just the
    // ascent.
    wxScreenDC dc;
    dc.SetFont(letter.MakeLayoutFont());
    wxCoord w = 0, h = 0, d = 0, leading = 0;
    dc.GetTextExtent(wxString(wxUniChar(letter.GetCode())), &w, &h, &d, &leading);
    return {w, h - d, d};
}

// Letters are counted from 0 with line breaks included. The check is EXPECT_NE because gtest's
// ASSERT macros can't be used in a function that returns a value; a null letter is therefore
// reported with its index and still handed to the caller.
std::shared_ptr<CZoLetter> LetterOf(const CZoTextItem& item, int index)
{
    const auto letter = item.GetLetter(index);
    EXPECT_NE(letter, nullptr) << index;
    return letter;
}

// Despite the property's name, the tests treat this value as the letter's left edge measured from
// the middle of the item: a letter at the left of an item 200 wide has -100.
double X(const CZoLetter& letter)
{
    return letter.GetDouble(NPropId::kCenterX);
}

// The top edge of the letter, measured from the item's middle and growing downwards. Adding the
// letter's ascent gives its baseline.
double Y(const CZoLetter& letter)
{
    return letter.GetDouble(NPropId::kCenterY);
}

// Finds the open modal dialog of the class.
template <class T> T* OpenDialog()
{
    // The cast also matches derived classes, so asking for a base class such as CTextDialogBase2
    // finds the new-text dialog. Testing IsModal passes over dialogs that were created but not
    // run. With no match the result is null, which the callers assert on.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

TEST(StyledLetters, SizesAreKeptInRangeAndLetterFieldsCompare)
{
    // These defaults matter beyond this test: ANewDialogStartsFromTheDefaultLetter expects the
    // same size 30, Arial face and black in a fresh dialog.
    CLetter letter;
    EXPECT_EQ(letter.GetCode(), 32);
    EXPECT_EQ(letter.GetSize(), 30);
    EXPECT_EQ(letter.GetFaceName(), "Arial");
    EXPECT_FALSE(letter.IsBold());
    EXPECT_FALSE(letter.IsItalic());
    EXPECT_EQ(letter.GetColour(), wxColour(0, 0, 0));
    EXPECT_EQ(letter.GetAlpha(), 255);
    EXPECT_GT(letter.GetWidth(), 0);

    // Sizes are clamped to 1..1000 and not refused: 0 and -5 are both stored as 1, 1001 as 1000,
    // and the two limits themselves stay as given.
    const struct
    {
        int given, stored;
    } sizes[] = {{0, 1}, {-5, 1}, {1, 1}, {1000, 1000}, {1001, 1000}, {48, 48}};
    for (const auto& s : sizes) {
        letter.SetSize(s.given);
        EXPECT_EQ(letter.GetSize(), s.stored) << s.given;
    }

    // Line breaks measure as a space of no width.
    const CLetter space = MakeLetter(' ', 40);
    // Both line feed (10) and carriage return (13) are compared with a space of the same size 40,
    // because height, descent and leading depend on the size.
    for (wxChar code : {wxChar(10), wxChar(13)}) {
        const CLetter lineBreak = MakeLetter(code, 40);
        EXPECT_EQ(lineBreak.GetWidth(), 0) << int(code);
        EXPECT_EQ(lineBreak.GetHeight(), space.GetHeight()) << int(code);
        EXPECT_EQ(lineBreak.GetDescent(), space.GetDescent()) << int(code);
        EXPECT_EQ(lineBreak.GetExternalLeading(), space.GetExternalLeading()) << int(code);
    }

    // Equality leaves position and measures out, and takes alpha in.
    const CLetter a = MakeLetter('a', 20);
    // Each unequal pair below differs in a single field: alpha 254 against 255, then weight, size
    // 21 against 20, and face. A comparison that skipped one of these would fail on its own line.
    EXPECT_EQ(a, CLetter(a));
    EXPECT_NE(a, CLetter('a', 20, false, false, kSans, *wxBLACK, 254));
    EXPECT_NE(a, MakeLetter('a', 20, true));
    EXPECT_NE(a, MakeLetter('a', 21));
    EXPECT_NE(a, MakeLetter('a', 20, false, kSerif));
    // The modifiers call their setter.
    CLetter modified = a;
    EXPECT_TRUE(zowx::MakeBoldModifier(true).Apply(modified));
    // The given 2000 ends up as 1000 in the comparison below, which shows that the modifier goes
    // through the clamping of SetSize and does not write the field directly.
    EXPECT_TRUE(zowx::MakeSizeModifier(2000).Apply(modified));
    EXPECT_TRUE(zowx::MakeFaceModifier(kSerif).Apply(modified));
    EXPECT_EQ(modified, MakeLetter('a', 1000, true, kSerif));
}

// The frame m_frame from the base fixture is the parent of the dialogs. Most tests here call the
// dialog's build and apply methods directly, without a modal loop; just the OK and Cancel test
// runs the dialog modally.
class TextDialogTest : public qztest::CFrameTest
{
protected:
    // A new-text dialog, created but not shown, holding the letters.
    std::unique_ptr<CNewTextDialog2> Dialog(const std::vector<CLetter>& letters)
    {
        auto dialog = std::make_unique<CNewTextDialog2>();
        EXPECT_TRUE(dialog->Create(m_frame));
        // Letters are appended in the order given, line breaks too, so an index in the vector is
        // also the index of the letter in the item built later.
        for (const CLetter& letter : letters)
            zowx::AppendLetter(*dialog->GetField(), letter);
        return dialog;
    }
};

// A new dialog shows the default letter's style and gives it to what is
// typed; OK on an empty text gives no item.
TEST_F(TextDialogTest, ANewDialogStartsFromTheDefaultLetter)
{
    auto dialog = Dialog({});
    // The size field shows points while letters keep pixel sizes, so the expected value has to be
    // converted from 30.
    EXPECT_EQ(dialog->GetSizeField()->GetValue(), zowx::LetterSizeToPoints(30));
    EXPECT_EQ(dialog->GetBoldBox()->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_EQ(dialog->GetColourButton()->GetColour1(), *wxBLACK);
    wxTextAttr typed;
    // Asks for the style that text typed at position 0 would get. Converting its size back must
    // give exactly 30, so the pixel size may not be lost by way of the points shown in the size
    // field.
    dialog->BuildStyleAt(0, typed);
    EXPECT_EQ(zowx::FieldSizeToLetterSize(typed), 30);
    EXPECT_EQ(typed.GetFontFaceName(), "Arial");
    EXPECT_EQ(dialog->BuildTextItem(true), nullptr);
}

// Two lines: "ab" with b twice the size of a, then "c". Each letter keeps
// its top-left corner relative to the block's centre, on its line's baseline.
TEST_F(TextDialogTest, LinesShareTheirBaselineAndTheBlockFitsTheLongestLine)
{
    const CLetter a = MakeLetter('a', 20), b = MakeLetter('b', 40, true), lf = MakeLetter(10, 20),
                  c = MakeLetter('c', 20, false, kSerif);
    auto dialog = Dialog({a, b, lf, c});
    const auto item = dialog->BuildTextItem(true);
    ASSERT_NE(item, nullptr);
    // The line feed is kept as a letter of its own at index 2, which is why three visible letters
    // give a count of four.
    ASSERT_EQ(item->GetLetterCount(), 4);
    const auto la = LetterOf(*item, 0), lb = LetterOf(*item, 1), lbreak = LetterOf(*item, 2), lc = LetterOf(*item, 3);
    EXPECT_EQ(lbreak->GetInt(NPropId::kLetterCode), 10);
    // Style 1 is bold without italic. The font table test below shows the other values: 2 for
    // italic and 3 for both.
    EXPECT_EQ(lb->GetInt(NPropId::kLetterStyle), 1);
    EXPECT_EQ(lb->GetInt(NPropId::kLetterSize), 40);
    EXPECT_EQ(lc->GetString(NPropId::kLetterFont), kSerif);

    const SMetrics ma = MetricsOf(a), mb = MetricsOf(b);
    const auto size = item->GetOriginalSize();
    EXPECT_EQ(size.x, ma.width + mb.width) << "the longest line";
    EXPECT_EQ(X(*lb) - X(*la), ma.width);
    EXPECT_EQ(X(*lbreak) - X(*la), ma.width + mb.width) << "a line feed has no width";
    EXPECT_EQ(X(*lc), X(*la)) << "a new line starts at the left";
    // The half width is cut to a whole number before it is negated, so a block 25 wide would start
    // at -12, not -12.5 or -13.
    EXPECT_EQ(X(*la), -(static_cast<int>(size.x) / 2));
    // The larger b has the greater ascent and so starts higher up. With ascents of, say, 19 and
    // 37, the top of a would have to lie 18 below the top of b for both sums to agree.
    EXPECT_EQ(Y(*la) + ma.ascent, Y(*lb) + mb.ascent) << "one baseline";
    EXPECT_GT(Y(*lc), Y(*lb));
    // A new item stands with its top-left corner at the page's origin.
    EXPECT_EQ(item->GetSize().x, size.x);
    // A centre at half the size is what puts the top-left corner at (0, 0): a block 60 by 40 would
    // be centred on (30, 20).
    EXPECT_EQ(item->GetCenter().x, size.x * 0.5);
    EXPECT_EQ(item->GetCenter().y, size.y * 0.5);
}

// A text longer than the widest item goes on in further lines: every letter
// is kept at its own size and place, none beyond the item or on another.
TEST_F(TextDialogTest, ALineLongerThanTheWidestItemGoesOnInTheNextLine)
{
    std::vector<CLetter> letters;
    // 400 letters at size 30 are meant to be far wider than the 2880 limit checked below. The
    // alphabet is repeated so that the letters have varying widths and lines don't break at
    // regular counts.
    for (int i = 0; i < 400; ++i)
        letters.push_back(MakeLetter(static_cast<wxChar>('a' + i % 26), 30));
    auto dialog = Dialog(letters);
    const auto item = dialog->BuildTextItem(true);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 400);
    const auto size = item->GetOriginalSize();
    EXPECT_LE(size.x, 2880);
    EXPECT_GT(size.x, 2000) << "the lines run to the widest item";
    // Equal page size and original size mean the item is drawn unscaled; a long line has to be
    // wrapped and may not be made to fit by shrinking the item.
    EXPECT_EQ(item->GetSize().x, size.x) << "not squeezed";
    EXPECT_EQ(item->GetSize().y, size.y);
    // A set drops equal pairs, so two letters with the same left and top edge would leave fewer
    // than 400 entries.
    std::set<std::pair<double, double>> places;
    int lines = 0;
    for (int i = 0; i < 400; ++i) {
        const auto letter = LetterOf(*item, i);
        EXPECT_GE(X(*letter), -size.x / 2);
        EXPECT_LE(X(*letter), size.x / 2);
        places.insert({X(*letter), Y(*letter)});
        // Within a line the left edge does not move back, so a smaller X than that of the letter
        // before marks the start of a new line. The counter holds the breaks, not the lines: text
        // on two lines gives 1.
        if (i > 0 && X(*letter) < X(*LetterOf(*item, i - 1)))
            ++lines;
    }
    EXPECT_EQ(places.size(), 400u) << "no two letters on one place";
    EXPECT_GE(lines, 1);
}

// Editing keeps the item's place and size on the page and every letter's
// size (the field keeps pixel sizes) and alpha.
TEST_F(TextDialogTest, EditingGivesACopyWithLettersOfTheSameSizesAndAlphas)
{
    // The item is put together by hand with different values per letter, sizes 30 to 32 and alphas
    // 100 to 102, so that swapped letters or a style spread from one letter over the others would
    // show.
    auto original = CZoTextItem::Create();
    for (int i = 0; i < 3; ++i) {
        auto letter = CZoLetter::Create();
        letter->SetInt(NPropId::kLetterCode, 'x' + i);
        letter->SetInt(NPropId::kLetterSize, 30 + i);
        letter->SetString(NPropId::kLetterFont, kSans);
        // Colours are stored with red in the lowest byte, so 0x0000FF is pure red.
        letter->SetInt(NPropId::kLetterColor, 0x0000FF);
        letter->SetDouble(NPropId::kAlpha, 100 + i);
        original->AppendLetter(letter);
    }
    // Centre and size are set after the letters and are unrelated to what a fresh layout would
    // give, so an edit that placed or sized the item anew, as for a new text, would be noticed.
    original->SetCenter({300, 200});
    original->SetSize({55, 44});
    CEditTextDialog2 dialog(original);
    ASSERT_TRUE(dialog.Create(m_frame));
    EXPECT_EQ(dialog.GetTitle(), "Edit Text Item");
    const auto edited = dialog.BuildTextItem(false);
    ASSERT_NE(edited, nullptr);
    ASSERT_NE(edited, original);
    ASSERT_EQ(edited->GetLetterCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto letter = LetterOf(*edited, i);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterCode), 'x' + i);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterSize), 30 + i);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterColor), 0x0000FF);
        EXPECT_EQ(letter->GetDouble(NPropId::kAlpha), 100 + i);
    }
    EXPECT_EQ(edited->GetCenter().x, 300);
    EXPECT_EQ(edited->GetSize().y, 44);
    // Together with the check that edited and original are different objects, this shows that the
    // dialog works on a copy.
    EXPECT_EQ(original->GetLetter(0)->GetDouble(NPropId::kAlpha), 100) << "the item given is not changed";
}

TEST_F(TextDialogTest, ControlsShowWhatTheSelectionHasInCommon)
{
    auto dialog = Dialog(
        {MakeLetter('a', 20, true, kSans), MakeLetter('b', 40, false, kSerif), MakeLetter('c', 40, false, kSerif)});
    zowx::MyRichTextCtrl* field = dialog->GetField();
    // Positions lie between letters. 0 to 2 covers a and b, which differ in face, weight and size,
    // so nothing is shown. 1 to 3 covers b and c, which agree. 1 to 1 is a bare caret, which takes
    // its style from the letter before it, the bold sans a.
    const struct
    {
        long from, to;
        wxString face;  // empty: no entry selected
        wxCheckBoxState bold;
        wxString size;
    } cases[] = {
        {0, 2, "", wxCHK_UNDETERMINED, ""},
        {1, 3, kSerif, wxCHK_UNCHECKED, wxString::Format("%d", zowx::LetterSizeToPoints(40))},
        {1, 1, kSans, wxCHK_CHECKED, wxString::Format("%d", zowx::LetterSizeToPoints(20))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.to);
        field->SetSelection(c.from, c.to);
        dialog->UpdateControlsFromSelection();
        wxComboBox* list = dialog->GetFontList();
        // The font list depends on the machine, so a face is compared just when the list has it.
        // The mixed case can always be checked, as it expects no selected entry.
        if (c.face.empty()) {
            EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
        } else if (list->FindString(c.face, true) != wxNOT_FOUND) {
            EXPECT_EQ(list->GetStringSelection(), c.face);
        }
        EXPECT_EQ(dialog->GetBoldBox()->Get3StateValue(), c.bold);
        EXPECT_EQ(dialog->GetSizeField()->GetText(), c.size);
    }
}

// Bold on a selection whose first letter is already bold makes all bold;
// a colour reaches only the selected letters.
TEST_F(TextDialogTest, StyleControlsRestyleTheSelection)
{
    auto dialog = Dialog({MakeLetter('a', 20, true), MakeLetter('b', 20), MakeLetter('c', 20), MakeLetter('d', 20)});
    dialog->GetField()->SetSelection(0, 3);
    // The range 0 to 3 takes in a, b and c but stops before d, so d must remain the one letter
    // that is not bold.
    dialog->ApplyBold(true);
    dialog->GetField()->SetSelection(1, 2);
    dialog->ApplyColour(wxColour(255, 0, 0));
    dialog->GetField()->SetSelection(2, 4);
    dialog->ApplyFace(kSerif);
    const auto item = dialog->BuildTextItem(true);
    ASSERT_NE(item, nullptr);
    // Each row collects what the three steps did to one letter: a was bold from the start, b
    // became bold and red, c became bold and serif, and d got just the serif face. The sizes must
    // stay at 20 throughout.
    const struct
    {
        int style, colour;
        wxString face;
    } expected[] = {{1, 0, kSans}, {1, 0x0000FF, kSans}, {1, 0, kSerif}, {0, 0, kSerif}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto letter = LetterOf(*item, i);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterStyle), expected[i].style);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterColor), expected[i].colour);
        EXPECT_EQ(letter->GetString(NPropId::kLetterFont), expected[i].face);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterSize), 20);
    }

    // A picture of the screen with the dialog on it, for a person to look
    // at, when asked for (the screen grabber must be there).
    if (const char* shot = std::getenv("QZ_TEXT_DIALOG_SHOT")) {
        // An empty selection keeps the highlight from hiding the letters' own colours in the
        // picture.
        dialog->GetField()->SetSelection(0, 0);
        dialog->Show();
        // Twenty rounds of event handling with 10 ms pauses, about 200 ms, give the window time to
        // appear and paint. The grab after it runs synchronously, so the dialog is not hidden
        // before the picture is taken.
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        wxExecute(wxString("import -window root ") + shot, wxEXEC_SYNC);
        dialog->Hide();
    }
}

TEST_F(TextDialogTest, OkRunsTheLayoutAndCancelGivesNothing)
{
    // The callback has to be registered before Run, because Run does not return until the dialog
    // is closed. It then finds the open dialog, adds a letter and clicks the button.
    qztest::WhenModal([] {
        auto* dialog = OpenDialog<CTextDialogBase2>();
        ASSERT_NE(dialog, nullptr);
        zowx::AppendLetter(*dialog->GetField(), MakeLetter('Z', 24));
        qztest::Click(dialog, wxID_OK);
    });
    const auto item = CNewTextDialog2::Run(m_frame);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLetterCount(), 1);

    qztest::WhenModal([] {
        auto* dialog = OpenDialog<CTextDialogBase2>();
        ASSERT_NE(dialog, nullptr);
        // The same letter is added before Cancel as before OK. Without it a null result would
        // prove nothing, since an empty text gives no item even on OK.
        zowx::AppendLetter(*dialog->GetField(), MakeLetter('Z', 24));
        qztest::Click(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(CNewTextDialog2::Run(m_frame), nullptr);
}

// ---- Variable text items ----------------------------------------------------------------

class VariableTextDialogTest : public qztest::CFrameTest
{
};

TEST_F(VariableTextDialogTest, ANewMessageItem)
{
    CNewDynamicTextDialog dialog(CDynamicTextDialogBase::kMessageKind);
    ASSERT_TRUE(dialog.Create(m_frame));
    EXPECT_EQ(dialog.GetTitle(), "New - Message Item");
    const auto item = dialog.BuildDynamicTextItem(true);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetString(NPropId::kDynTextVariable), "_message");
    EXPECT_EQ(item->GetInt(NPropId::kDynTextKind), 2);
    // Two names are stored for one font: the item's text holds the short entry name "gothic",
    // while the style letter holds the face name "MS P gothic".
    EXPECT_EQ(item->GetString(NPropId::kDynTextText), "gothic");
    const auto letter = item->GetStyleLetter();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->GetString(NPropId::kLetterFont), "MS P gothic");
    EXPECT_EQ(letter->GetInt(NPropId::kLetterStyle), 0);
    EXPECT_EQ(letter->GetInt(NPropId::kLetterColor), 0);
    EXPECT_EQ(letter->GetInt(NPropId::kLetterSize), 16);
    EXPECT_EQ(letter->GetDouble(NPropId::kAlpha), 255);
    // The style letter sits at the item's top-left corner, measured from the middle: half of 200
    // by 100 gives -100 and -50.
    EXPECT_EQ(letter->GetDouble(NPropId::kCenterX), -100);
    EXPECT_EQ(letter->GetDouble(NPropId::kCenterY), -50);
    EXPECT_EQ(item->GetSize().x, 200);
    EXPECT_EQ(item->GetSize().y, 100);
    EXPECT_EQ(item->GetCenter().x, 100);
    EXPECT_EQ(item->GetCenter().y, 50);
    EXPECT_EQ(item->GetOriginalSize().x, 200);
}

TEST_F(VariableTextDialogTest, KindsTitlesAndTheFontTable)
{
    // The entry is the index in the font list and decides both text and face. The style is a sum,
    // 1 for bold plus 2 for italic, so the last row with both ticked expects 3.
    const struct
    {
        int kind;
        wxString title, variable;
        int entry;
        wxString text, face;
        bool bold, italic;
        int style;
    } cases[] = {
        {1, "New - Address Item", UiStrings::kDefaultAddresseeVariable, 1, "Arial", "Arial", true, false, 1},
        {2, "New - Message Item", "_message", 2, "Mincho", "MS P Mincho", false, true, 2},
        {0, "New - Variable item", "", 0, "gothic", "MS P gothic", true, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CNewDynamicTextDialog dialog(c.kind);
        ASSERT_TRUE(dialog.Create(m_frame));
        EXPECT_EQ(dialog.GetTitle(), c.title);
        dialog.GetFontList()->SetSelection(c.entry);
        dialog.GetBoldBox()->Set3StateValue(c.bold ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        dialog.GetItalicBox()->Set3StateValue(c.italic ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        // Three different components show the byte order: red 1, green 2 and blue 3 are stored as
        // 0x030201.
        dialog.GetColourButton()->SetColour1(wxColour(1, 2, 3), false);
        const auto item = dialog.BuildDynamicTextItem(true);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetString(NPropId::kDynTextVariable), c.variable);
        EXPECT_EQ(item->GetString(NPropId::kDynTextText), c.text);
        EXPECT_EQ(item->GetStyleLetter()->GetString(NPropId::kLetterFont), c.face);
        EXPECT_EQ(item->GetStyleLetter()->GetInt(NPropId::kLetterStyle), c.style);
        EXPECT_EQ(item->GetStyleLetter()->GetInt(NPropId::kLetterColor), 0x030201);
    }
    // An undetermined box counts as not ticked.
    CNewDynamicTextDialog dialog(1);
    ASSERT_TRUE(dialog.Create(m_frame));
    dialog.GetBoldBox()->Set3StateValue(wxCHK_UNDETERMINED);
    EXPECT_EQ(dialog.BuildDynamicTextItem(true)->GetStyleLetter()->GetInt(NPropId::kLetterStyle), 0);
}

TEST_F(VariableTextDialogTest, EditingKeepsNameKindPlaceAndSize)
{
    CNewDynamicTextDialog maker(2);
    ASSERT_TRUE(maker.Create(m_frame));
    maker.GetFontList()->SetSelection(2);
    maker.GetBoldBox()->Set3StateValue(wxCHK_CHECKED);
    const auto item = maker.BuildDynamicTextItem(true);
    // A message item would get "_message" by itself. A different name here makes sure that editing
    // takes the name from the item and does not derive it again from the kind.
    item->SetString(NPropId::kDynTextVariable, "_custom");
    item->SetCenter({321, 123});
    item->SetSize({40, 30});

    CEditDynamicTextDialog dialog(item);
    ASSERT_TRUE(dialog.Create(m_frame));
    EXPECT_EQ(dialog.GetTitle(), "Edit - Message Item");
    EXPECT_EQ(dialog.GetFontList()->GetSelection(), 2) << "the stored face maps back to its entry";
    EXPECT_EQ(dialog.GetBoldBox()->Get3StateValue(), wxCHK_CHECKED);
    const auto edited = dialog.BuildDynamicTextItem(false);
    ASSERT_NE(edited, nullptr);
    ASSERT_NE(edited, item);
    EXPECT_EQ(edited->GetString(NPropId::kDynTextVariable), "_custom");
    EXPECT_EQ(edited->GetInt(NPropId::kDynTextKind), 2);
    EXPECT_EQ(edited->GetCenter().x, 321);
    EXPECT_EQ(edited->GetSize().x, 40);
    // The original size stays at 200 by 100 although the item stands at 40 by 30 on the page;
    // editing may not mix up the two.
    EXPECT_EQ(edited->GetOriginalSize().x, 200);
    EXPECT_EQ(edited->GetOriginalSize().y, 100);
    EXPECT_EQ(edited->GetStyleLetter()->GetInt(NPropId::kLetterStyle), 1);
}

// A stored face shows its entry, and OK keeps it; a face from elsewhere
// leaves the first entry; "MS gothic", which the Arial entry stored before,
// still shows that entry.
TEST_F(VariableTextDialogTest, StoredFacesMapBackToTheirEntries)
{
    // Each row gives the face in the item, the entry it selects and the face after OK. "MS gothic"
    // selects entry 1 and comes back as "Arial"; the unknown "Courier" falls to entry 0, so OK
    // replaces it with "MS P gothic".
    const struct
    {
        const char* stored;
        int entry;
        const char* kept;
    } cases[] = {{"MS P gothic", 0, "MS P gothic"}, {"Arial", 1, "Arial"},        {"MS P Mincho", 2, "MS P Mincho"},
                 {"MS gothic", 1, "Arial"},         {"gothic", 0, "MS P gothic"}, {"Courier", 0, "MS P gothic"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto item = CZoDynamicTextItem::Create();
        item->SetInt(NPropId::kDynTextKind, 2);
        auto letter = CZoLetter::Create();
        letter->SetString(NPropId::kLetterFont, c.stored);
        item->SetStyleLetter(letter);
        CEditDynamicTextDialog dialog(item);
        ASSERT_TRUE(dialog.Create(m_frame));
        EXPECT_EQ(dialog.GetFontList()->GetSelection(), c.entry);
        const auto edited = dialog.BuildDynamicTextItem(false);
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->GetStyleLetter()->GetString(NPropId::kLetterFont), c.kept);
    }
}

// The variable item's name field: loaded on edit, written into the item, and
// OK refuses a name the published field cannot be bound to.
TEST_F(VariableTextDialogTest, TheVariableItemsNameIsReadAndChecked)
{
    // Accepted names consist of ASCII letters, digits, underscore and dollar and don't begin with
    // a digit; blanks around the name are trimmed, as in the second row. The last row is UTF-8
    // with letters outside ASCII, which is why the value is set through FromUTF8.
    const struct
    {
        const char* typed;
        bool accepted;
        const char* stored;
    } cases[] = {{"score", true, "score"}, {" _total$1 ", true, "_total$1"},
                 {"$x", true, "$x"},       {"", false, ""},
                 {"1st", false, ""},       {"two words", false, ""},
                 {"a-b", false, ""},       {"gr\xC3\xBC\xC3\x9F", false, ""}};
    // Takes the message boxes that a refused name brings up and records their texts, so Validate
    // can return without a person answering.
    qztest::CMessageBoxAnswerer boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CNewDynamicTextDialog dialog(0);
        ASSERT_TRUE(dialog.Create(m_frame));
        ASSERT_NE(dialog.GetNameField(), nullptr);
        dialog.GetNameField()->SetValue(wxString::FromUTF8(c.typed));
        // Cleared for each name, so that the count below belongs to this one: a refusal shows
        // exactly one message and an accepted name none.
        boxes.messages.clear();
        EXPECT_EQ(dialog.Validate(), c.accepted);
        EXPECT_EQ(boxes.messages.size(), c.accepted ? 0u : 1u);
        if (c.accepted) {
            EXPECT_EQ(dialog.BuildDynamicTextItem(true)->GetString(NPropId::kDynTextVariable), c.stored);
        }
    }
    // Editing shows the stored name and keeps it.
    auto item = CZoDynamicTextItem::Create();
    item->SetInt(NPropId::kDynTextKind, 0);
    item->SetString(NPropId::kDynTextVariable, "counter");
    CEditDynamicTextDialog dialog(item);
    ASSERT_TRUE(dialog.Create(m_frame));
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "counter");
    EXPECT_TRUE(dialog.Validate());
    EXPECT_EQ(dialog.BuildDynamicTextItem(false)->GetString(NPropId::kDynTextVariable), "counter");
    // The other kinds have no name field and keep their variable.
    CNewDynamicTextDialog message(2);
    ASSERT_TRUE(message.Create(m_frame));
    // The name field exists for kind 0 but not for messages, so code that reaches for it must
    // expect null.
    EXPECT_EQ(message.GetNameField(), nullptr);
    EXPECT_TRUE(message.Validate());
}

TEST_F(VariableTextDialogTest, RunGivesTheItemOnOkOnly)
{
    for (int button : {wxID_OK, wxID_CANCEL}) {
        qztest::WhenModal([button] {
            auto* dialog = OpenDialog<CDynamicTextDialogBase>();
            ASSERT_NE(dialog, nullptr);
            qztest::Click(dialog, button);
        });
        const auto item = CNewDynamicTextDialog::Run(m_frame, 1);
        // Nothing is entered before the click, yet OK still gives an item: unlike the text dialog,
        // this one has usable defaults for kind 1.
        EXPECT_EQ(item != nullptr, button == wxID_OK);
    }
}

// ---- Kind choosers ------------------------------------------------------------------------

class KindDialogTest : public qztest::CFrameTest
{
};

TEST_F(KindDialogTest, TheChoiceIsTakenOnOkOnly)
{
    // The last row selects entry 1 and cancels. The choice stays at 0, so it is taken over from
    // the radio box on OK and not while the user clicks around.
    const struct
    {
        int select;  // -1: untouched
        int button;
        int result;
        int choice;
    } cases[] = {{-1, wxID_OK, wxID_OK, 0}, {2, wxID_OK, wxID_OK, 2}, {1, wxID_CANCEL, wxID_CANCEL, 0}};
    for (const bool library : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(library);
            SCOPED_TRACE(c.select);
            std::unique_ptr<CAddKindDialog> dialog;
            if (library)
                dialog = std::make_unique<CAddLibraryDialog>();
            else
                dialog = std::make_unique<CAddItemDialog>();
            // The callback runs inside RunModal below, while the dialog pointer is still alive, so
            // holding it by reference is enough. A selection of -1 leaves the radio box alone and
            // tests the preset entry.
            qztest::WhenModal([&dialog, c] {
                if (c.select >= 0)
                    dialog->GetRadioBox()->SetSelection(c.select);
                qztest::Click(dialog.get(), c.button);
            });
            EXPECT_EQ(CAddKindDialog::RunModal(m_frame, *dialog), c.result);
            // The choice is read after the dialog has closed, which works because the test owns
            // the dialog object and RunModal is just lent a reference.
            EXPECT_EQ(dialog->GetChoice(), c.choice);
            EXPECT_EQ(dialog->GetTitle(), library ? "New Library" : "Add Item");
            EXPECT_EQ(dialog->GetRadioBox()->GetString(1), library ? "Drawing Pad" : "Sound");
        }
    }
}

}  // namespace
