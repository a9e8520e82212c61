// The text dialog as a user meets it: real key presses into the field with
// the style controls changed before or after, the font pick leaving the size
// alone, the layout's advances matching the engine's glyphs, and points and
// pixels both ways.
#include "dialogs/TextFieldParagraph.h"
#include "dialogs/TextItemDialogs.h"
#include "foundation/base/ScreenAndColour.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/items/ZoItemClasses.h"
#include "platform/fonts/fontface.h"
#include "platform/fonts/fontservice.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/caret.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{

using dialogtest::FocusOn;
using dialogtest::PumpUntil;

typedef zowx::CZoLetterTypes::CLetter CLetter;
const wxString kSans = "DejaVu Sans";
const wxString kSerif = "DejaVu Serif";

class TypingTest : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        qztest::CFrameTest::SetUp();
        m_frame->Show();
        m_dialog = std::make_unique<CNewTextDialog2>();
        ASSERT_TRUE(m_dialog->Create(m_frame));
        m_dialog->Show();
        PumpUntil([this] { return m_dialog->IsShownOnScreen(); });
        // Without a window manager the keys go to the window under the
        // pointer: the pointer rests on the dialog, as a user's would, and
        // not wherever the test before left it.
        wxUIActionSimulator().MouseMove(m_dialog->GetScreenRect().GetLeftTop() + wxPoint(5, 5));
        PumpUntil([this] { return m_dialog->GetScreenRect().Contains(wxGetMousePosition()); });
    }
    void TearDown() override
    {
        m_dialog->Hide();
        m_dialog.reset();
        qztest::CFrameTest::TearDown();
    }
    // Types the text with real key presses into the focused field.
    void Type(const char* text)
    {
        zowx::MyRichTextCtrl* field = m_dialog->GetField();
        FocusOn(field);
        const long before = field->GetLastPosition();
        wxUIActionSimulator().Text(text);
        ASSERT_TRUE(PumpUntil([&] { return field->GetLastPosition() == before + long(strlen(text)); }))
            << "the keys reached the field: " << field->GetValue().utf8_string() << "| " << field->GetLastPosition()
            << " caret " << field->GetInsertionPoint();
    }
    // The size typed into the size field as a user types it.
    void TypeSize(const char* points)
    {
        zowx::CZoSpinCtrl* size = m_dialog->GetSizeField();
        FocusOn(size);
        wxUIActionSimulator sim;
        sim.Char('a', wxMOD_CONTROL);
        sim.Text(points);
        ASSERT_TRUE(PumpUntil([&] { return size->GetText() == points; }))
            << size->GetText() << " / " << m_dialog->GetField()->GetValue() << " focus "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("none"));
    }
    void PickColour(const wxColour& colour) { dialogtest::PickColour(*m_dialog->GetColourButton(), colour); }
    void PickFace(const wxString& face)
    {
        wxComboBox* list = m_dialog->GetFontList();
        ASSERT_NE(list->FindString(face, true), wxNOT_FOUND) << face;
        list->SetSelection(list->FindString(face, true));
        wxCommandEvent chosen(wxEVT_COMBOBOX, CTextDialogBase2::kFontListId);
        chosen.SetString(face);
        chosen.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(chosen);
    }

    std::unique_ptr<CNewTextDialog2> m_dialog;
};

struct SLetterWanted
{
    int size;
    int colour;
    int style;
    wxString face;
};

void ExpectLetters(const std::shared_ptr<CZoTextItem>& item, const std::vector<SLetterWanted>& wanted)
{
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), static_cast<int>(wanted.size()));
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(i);
        const auto letter = item->GetLetter(static_cast<int>(i));
        EXPECT_EQ(letter->GetInt(NPropId::kLetterSize), wanted[i].size);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterColor), wanted[i].colour);
        EXPECT_EQ(letter->GetInt(NPropId::kLetterStyle), wanted[i].style);
        EXPECT_EQ(letter->GetString(NPropId::kLetterFont), wanted[i].face);
        EXPECT_EQ(letter->GetDouble(NPropId::kAlpha), 255);
    }
}

bool At96Dpi()
{
    return zowx::GetPointsPerPixel() == 0.75;
}

// Controls first, then typing: the typed letters take what the controls show.
TEST_F(TypingTest, TypingTakesTheStyleTheControlsShow)
{
    if (!At96Dpi())
        GTEST_SKIP() << "the sizes below are for a screen of 96 dpi";
    TypeSize("40");
    PickColour(wxColour(0, 0, 255));
    m_dialog->GetBoldBox()->SetValue(true);
    m_dialog->ApplyBold(true);
    Type("Hi");
    EXPECT_EQ(m_dialog->GetSizeField()->GetText(), "40") << "typing leaves the size shown";
    ExpectLetters(m_dialog->BuildTextItem(true), {{53, 0xFF0000, 1, "Arial"}, {53, 0xFF0000, 1, "Arial"}});
}

// Typing first, then select all and change the controls: the selection is
// restyled, and a letter typed at the end then takes the controls' style.
TEST_F(TypingTest, ChangedControlsRestyleTheSelection)
{
    if (!At96Dpi())
        GTEST_SKIP() << "the sizes below are for a screen of 96 dpi";
    Type("Ab");
    ExpectLetters(m_dialog->BuildTextItem(true), {{30, 0, 0, "Arial"}, {30, 0, 0, "Arial"}});
    m_dialog->GetField()->SelectAll();
    m_dialog->UpdateControlsFromSelection();
    TypeSize("40");
    PickColour(wxColour(255, 0, 0));
    PickFace(kSerif);
    ExpectLetters(m_dialog->BuildTextItem(true), {{53, 0x0000FF, 0, kSerif}, {53, 0x0000FF, 0, kSerif}});
    m_dialog->GetField()->SetInsertionPoint(2);
    Type("c");
    ExpectLetters(m_dialog->BuildTextItem(true),
                  {{53, 0x0000FF, 0, kSerif}, {53, 0x0000FF, 0, kSerif}, {53, 0x0000FF, 0, kSerif}});
}

// Picking a face changes the face alone: the size field keeps its value,
// with an empty field and with a selection.
TEST_F(TypingTest, PickingAFaceLeavesTheSizeAlone)
{
    const wxString shown = m_dialog->GetSizeField()->GetText();
    // A click into the empty field first, as a user starts: the field then
    // takes the style at its caret as its typing style.
    zowx::MyRichTextCtrl* field = m_dialog->GetField();
    wxUIActionSimulator mouse;
    mouse.MouseMove(field->GetScreenRect().GetLeftTop() + wxPoint(20, 20));
    mouse.MouseClick();
    PumpUntil([field] { return wxWindow::FindFocus() == field; });
    PumpUntil([] { return false; }, 50);
    m_dialog->UpdateControlsFromSelection();
    EXPECT_EQ(m_dialog->GetSizeField()->GetText(), shown) << "after the click";
    PickFace(kSerif);
    m_dialog->UpdateControlsFromSelection();
    EXPECT_EQ(m_dialog->GetSizeField()->GetText(), shown);
    TypeSize("40");
    Type("xy");
    m_dialog->GetField()->SelectAll();
    PickFace(kSans);
    m_dialog->UpdateControlsFromSelection();
    EXPECT_EQ(m_dialog->GetSizeField()->GetText(), "40");
    EXPECT_EQ(m_dialog->GetFontList()->GetValue(), kSans);
}

// Each letter's advance in the laid-out item is the engine's: the glyph's
// advance at the letter's pixel size, rounded, as FreeType gives it.
TEST_F(TypingTest, AdvancesMatchTheEnginesGlyphs)
{
    auto face = NFonts::CFontService::GetShared().FindFace(kSans.utf8_string(), false, false);
    ASSERT_NE(face, nullptr);
    if (face->IsFallback())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const wxString text = "Hello World";
    for (int size : {16, 27, 48, 53}) {
        SCOPED_TRACE(size);
        CNewTextDialog2 dialog;
        ASSERT_TRUE(dialog.Create(m_frame));
        for (wxChar c : text)
            zowx::AppendLetter(*dialog.GetField(),
                               CLetter(static_cast<std::uint16_t>(c), size, false, false, kSans, *wxBLACK, 255));
        const auto item = dialog.BuildTextItem(true);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->GetLetterCount(), static_cast<int>(text.length()));
        for (std::size_t i = 0; i + 1 < text.length(); ++i) {
            const double advance = item->GetLetter(static_cast<int>(i) + 1)->GetDouble(NPropId::kCenterX) -
                                   item->GetLetter(static_cast<int>(i))->GetDouble(NPropId::kCenterX);
            const std::u32string one(1, static_cast<char32_t>(text[i].GetValue()));
            EXPECT_EQ(advance, face->GetTextExtent(one, size).width)
                << "after " << static_cast<char>(text[i].GetValue());
        }
        EXPECT_EQ(item->GetOriginalSize().x, face->GetTextExtent(U"Hello World", size).width);
    }
}

// Letter sizes are pixels, the size field shows points: at 96 dpi a letter
// keeps its pixel size through the field, and a typed point size gives the
// nearest pixel size.
TEST_F(TypingTest, PointsAndPixelsBothWays)
{
    if (!At96Dpi())
        GTEST_SKIP() << "the sizes below are for a screen of 96 dpi";
    const struct
    {
        int pixels, points;
    } loaded[] = {{30, 23}, {31, 23}, {32, 24}, {16, 12}, {53, 40}};
    for (const auto& row : loaded) {
        SCOPED_TRACE(row.pixels);
        auto original = CZoTextItem::Create();
        auto letter = CZoLetter::Create();
        letter->SetInt(NPropId::kLetterCode, 'q');
        letter->SetInt(NPropId::kLetterSize, row.pixels);
        letter->SetString(NPropId::kLetterFont, kSans);
        letter->SetDouble(NPropId::kAlpha, 255);
        original->AppendLetter(letter);
        CEditTextDialog2 dialog(original);
        ASSERT_TRUE(dialog.Create(m_frame));
        dialog.GetField()->SetSelection(0, 1);
        dialog.UpdateControlsFromSelection();
        EXPECT_EQ(dialog.GetSizeField()->GetValue(), row.points);
        const auto edited = dialog.BuildTextItem(false);
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->GetLetter(0)->GetInt(NPropId::kLetterSize), row.pixels) << "stays as it is";
    }
    const struct
    {
        int points, pixels;
    } typed[] = {{12, 16}, {23, 31}, {24, 32}, {36, 48}, {40, 53}, {1, 1}};
    for (const auto& row : typed)
        EXPECT_EQ(zowx::PointsToLetterSize(row.points), row.pixels) << row.points;
}

// The mixed mask of a selection, attribute by attribute: a differing face
// clears the font list, weight and slant leave their box undetermined, a
// size empties the size field, a colour gives the button an empty value.
TEST_F(TypingTest, ControlsShowWhatTheSelectionMixes)
{
    const CLetter plain('a', 20, false, false, kSans, *wxBLUE, 255);
    const struct
    {
        const char* name;
        CLetter second;
        int face;  // 1: no entry selected
        wxCheckBoxState bold, italic;
        bool sizeShown;
        bool colourKept;
    } cases[] = {
        {"same", CLetter('b', 20, false, false, kSans, *wxBLUE, 255), 0, wxCHK_UNCHECKED, wxCHK_UNCHECKED, true, true},
        {"face", CLetter('b', 20, false, false, kSerif, *wxBLUE, 255), 1, wxCHK_UNCHECKED, wxCHK_UNCHECKED, true, true},
        {"weight", CLetter('b', 20, true, false, kSans, *wxBLUE, 255), 0, wxCHK_UNDETERMINED, wxCHK_UNCHECKED, true,
         true},
        {"slant", CLetter('b', 20, false, true, kSans, *wxBLUE, 255), 0, wxCHK_UNCHECKED, wxCHK_UNDETERMINED, true,
         true},
        {"size", CLetter('b', 40, false, false, kSans, *wxBLUE, 255), 0, wxCHK_UNCHECKED, wxCHK_UNCHECKED, false, true},
        {"colour", CLetter('b', 20, false, false, kSans, *wxRED, 255), 0, wxCHK_UNCHECKED, wxCHK_UNCHECKED, true,
         false},
        {"all", CLetter('b', 40, true, true, kSerif, *wxRED, 255), 1, wxCHK_UNDETERMINED, wxCHK_UNDETERMINED, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNewTextDialog2 dialog;
        ASSERT_TRUE(dialog.Create(m_frame));
        // The selection's last letter is read too: a third letter closes it.
        for (const CLetter& letter : {plain, c.second, plain})
            zowx::AppendLetter(*dialog.GetField(), letter);
        dialog.GetField()->SetSelection(0, 3);
        dialog.UpdateControlsFromSelection();
        if (c.face == 1)
            EXPECT_EQ(dialog.GetFontList()->GetSelection(), wxNOT_FOUND);
        else
            EXPECT_EQ(dialog.GetFontList()->GetStringSelection(), kSans);
        EXPECT_EQ(dialog.GetBoldBox()->Get3StateValue(), c.bold);
        EXPECT_EQ(dialog.GetItalicBox()->Get3StateValue(), c.italic);
        EXPECT_EQ(dialog.GetSizeField()->GetText().empty(), !c.sizeShown);
        if (c.colourKept)
            EXPECT_EQ(dialog.GetColourButton()->GetColour1(), *wxBLUE);
        else
            EXPECT_TRUE(dialog.GetColourButton()->GetValue() == SColorPickerValue());
    }
}

// Editing a text of two styles and changing one letter's colour changes
// that colour alone: every other letter comes back as it was, position
// and alpha included.
TEST_F(TypingTest, RecolouringOneLetterLeavesTheOthersAsTheyWere)
{
    CNewTextDialog2 maker;
    ASSERT_TRUE(maker.Create(m_frame));
    const CLetter big('H', 53, true, false, kSans, *wxRED, 255), small('i', 27, false, false, kSans, *wxBLUE, 200);
    for (const CLetter& letter : {big, big, small, small})
        zowx::AppendLetter(*maker.GetField(), letter);
    const auto original = maker.BuildTextItem(true);
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->GetLetterCount(), 4);

    CEditTextDialog2 editor(original);
    ASSERT_TRUE(editor.Create(m_frame));
    editor.GetField()->SetSelection(2, 3);
    editor.ApplyColour(wxColour(0, 128, 0));
    const auto edited = editor.BuildTextItem(false);
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(edited->GetLetterCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto before = original->GetLetter(i), after = edited->GetLetter(i);
        EXPECT_EQ(after->GetInt(NPropId::kLetterCode), before->GetInt(NPropId::kLetterCode));
        EXPECT_EQ(after->GetInt(NPropId::kLetterSize), before->GetInt(NPropId::kLetterSize));
        EXPECT_EQ(after->GetInt(NPropId::kLetterStyle), before->GetInt(NPropId::kLetterStyle));
        EXPECT_EQ(after->GetString(NPropId::kLetterFont), before->GetString(NPropId::kLetterFont));
        EXPECT_EQ(after->GetDouble(NPropId::kAlpha), before->GetDouble(NPropId::kAlpha));
        EXPECT_EQ(after->GetDouble(NPropId::kCenterX), before->GetDouble(NPropId::kCenterX));
        EXPECT_EQ(after->GetDouble(NPropId::kCenterY), before->GetDouble(NPropId::kCenterY));
        EXPECT_EQ(after->GetInt(NPropId::kLetterColor), i == 2 ? 0x008000 : before->GetInt(NPropId::kLetterColor));
    }
    EXPECT_EQ(original->GetLetter(2)->GetDouble(NPropId::kAlpha), 200);
    EXPECT_EQ(original->GetLetter(0)->GetInt(NPropId::kLetterColor), 0x0000FF);
}

// Each modifier of the style controls changes its one attribute: the
// others stay, and only a change of size, weight, slant or face measures
// the letter again.
TEST(LetterModifiers, EachChangesItsAttributeAlone)
{
    const CLetter start('W', 20, false, false, kSans, *wxBLACK, 180);
    const struct
    {
        const char* name;
        std::function<void(CLetter&)> apply;
        CLetter wanted;
        bool remeasured;
    } cases[] = {
        {"size", [](CLetter& l) { zowx::MakeSizeModifier(40).Apply(l); },
         CLetter('W', 40, false, false, kSans, *wxBLACK, 180), true},
        {"size out of range", [](CLetter& l) { zowx::MakeSizeModifier(0).Apply(l); },
         CLetter('W', 1, false, false, kSans, *wxBLACK, 180), true},
        {"bold", [](CLetter& l) { zowx::MakeBoldModifier(true).Apply(l); },
         CLetter('W', 20, true, false, kSans, *wxBLACK, 180), true},
        {"italic", [](CLetter& l) { zowx::MakeItalicModifier(true).Apply(l); },
         CLetter('W', 20, false, true, kSans, *wxBLACK, 180), true},
        {"face", [](CLetter& l) { zowx::MakeFaceModifier(kSerif).Apply(l); },
         CLetter('W', 20, false, false, kSerif, *wxBLACK, 180), true},
        {"colour", [](CLetter& l) { zowx::MakeColourModifier(*wxRED).Apply(l); },
         CLetter('W', 20, false, false, kSans, *wxRED, 180), false},
        {"the same size", [](CLetter& l) { zowx::MakeSizeModifier(20).Apply(l); }, start, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLetter letter = start;
        c.apply(letter);
        EXPECT_EQ(letter, c.wanted);
        EXPECT_EQ(letter.GetAlpha(), 180);
        EXPECT_EQ(letter.GetWidth(), c.wanted.GetWidth()) << "measured as a new letter of its attributes";
        if (!c.remeasured) {
            EXPECT_EQ(letter.GetWidth(), start.GetWidth());
        }
    }
}

// A click into the empty field makes the toolkit's field take the bare style
// at its caret for what is typed next; the letters typed then still take the
// style that the controls show, before and after the controls change.
TEST_F(TypingTest, AClickIntoTheEmptyFieldKeepsTheTypingStyle)
{
    if (!At96Dpi())
        GTEST_SKIP() << "the sizes below are for a screen of 96 dpi";
    zowx::MyRichTextCtrl* field = m_dialog->GetField();
    const auto click = [field] {
        wxUIActionSimulator mouse;
        mouse.MouseMove(field->GetScreenRect().GetLeftTop() + wxPoint(20, 20));
        mouse.MouseClick();
        PumpUntil([field] { return wxWindow::FindFocus() == field; });
        PumpUntil([] { return false; }, 30);
    };
    click();
    Type("A");
    ExpectLetters(m_dialog->BuildTextItem(true), {{30, 0, 0, "Arial"}});
    m_dialog->GetField()->Clear();
    TypeSize("40");
    PickColour(wxColour(0, 0, 255));
    click();
    Type("b");
    ExpectLetters(m_dialog->BuildTextItem(true), {{53, 0xFF0000, 0, "Arial"}});
}

// A text of 10,000 characters pasted with Ctrl+V comes whole into the field,
// Ctrl+Z takes the paste back and Ctrl+Y brings it again.
TEST_F(TypingTest, ALongPasteIsOneStepToUndoAndRedo)
{
    zowx::MyRichTextCtrl* field = m_dialog->GetField();
    wxString text;
    while (text.length() < 10000)
        text += "pasted words ";
    text.Truncate(10000);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    FocusOn(field);
    wxUIActionSimulator keys;
    keys.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([field] { return field->GetLastPosition() == 10000; })) << field->GetLastPosition();
    EXPECT_EQ(field->GetValue(), text);
    keys.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([field] { return field->GetLastPosition() == 0; })) << field->GetLastPosition();
    keys.Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([field] { return field->GetLastPosition() == 10000; })) << field->GetLastPosition();
    EXPECT_EQ(field->GetValue(), text);
}

// Keys typed at the end of a text of 10,000 characters reach it, and the
// field, which lays its lines out through the widths it keeps of the words
// it has measured, still breaks them so that each fits the field as drawn.
TEST_F(TypingTest, TypingAtTheEndOfALongTextKeepsEveryLineWithinTheField)
{
    zowx::MyRichTextCtrl* field = m_dialog->GetField();
    const wxString words[] = {"Wave ", "to ", "the ", "AVAST ", "office, ", "fifty ", "yards ", "away. "};
    wxString text;
    for (std::size_t i = 0; text.length() < 10000; ++i)
        text += words[i * 3 % std::size(words)];
    text.Truncate(10000);
    field->WriteText(text);
    Type("xyz");
    EXPECT_EQ(field->GetRange(9998, 10003), text.Mid(9998) + "xyz");
    EXPECT_EQ(field->GetInsertionPoint(), 10003);

    wxRichTextParagraph* paragraph = field->GetBuffer().GetParagraphAtPosition(0);
    ASSERT_NE(paragraph, nullptr);
    const wxRichTextLineVector& lines = paragraph->GetLines();
    ASSERT_GT(lines.size(), 100u) << "the field breaks a long text into lines";
    wxClientDC dc(field);
    wxTextAttr style;
    ASSERT_TRUE(field->GetLetterStyle(0, style));
    dc.SetFont(style.GetFont());
    long next = 0;
    for (const wxRichTextLine* line : lines) {
        const wxRichTextRange range = line->GetAbsoluteRange();
        SCOPED_TRACE(range.GetStart());
        EXPECT_EQ(range.GetStart(), next) << "the lines follow one another";
        const wxString shown = field->GetRange(range.GetStart(), range.GetEnd() + 1);
        EXPECT_LE(dc.GetTextExtent(shown.Strip(wxString::trailing)).x, field->GetClientSize().x) << shown;
        next = range.GetEnd() + 1;
    }
    EXPECT_EQ(next, 10003);
}

// The field as it shows on the screen, read from the display by another
// program (a screen context of this one gives its first picture again),
// without the strip at the right where the scroll bar fades in and out.
wxImage ShownPixels(wxWindow& window)
{
    constexpr int kScrollBarStrip = 8;
    const wxRect rect(window.GetScreenPosition(), window.GetClientSize() - wxSize(kScrollBarStrip, 0));
    const wxString png = wxFileName::CreateTempFileName("typing-shown") + ".png";
    wxImage screen;
    if (wxExecute("import -window root " + png, wxEXEC_SYNC | wxEXEC_NOEVENTS) == 0)
        screen.LoadFile(png, wxBITMAP_TYPE_PNG);
    wxRemoveFile(png);
    wxRemoveFile(png.BeforeLast('.'));
    return screen.IsOk() ? screen.GetSubImage(rect) : wxImage();
}

// Fills the field with a paragraph of short words to wrap, at least the
// given number of characters.
void WriteWordsToWrap(zowx::MyRichTextCtrl& field, std::size_t length)
{
    wxString text;
    while (text.length() < length)
        text += "some words to wrap ";
    field.WriteText(text);
    field.Update();
}

// What the field shows now is what it shows after a full redraw.
void ExpectShownAsAFullRedrawShows(wxWindow& field)
{
    const wxImage typed = ShownPixels(field);
    field.Refresh();
    field.Update();
    for (int i = 0; i < 5; ++i)
        wxYield();
    const wxImage redrawn = ShownPixels(field);
    ASSERT_EQ(typed.GetSize(), redrawn.GetSize());
    EXPECT_EQ(std::memcmp(typed.GetData(), redrawn.GetData(), std::size_t(typed.GetWidth()) * typed.GetHeight() * 3), 0)
        << "the field shows what a full redraw shows";
}

// A key typed into a long paragraph repaints the lines it changed, not the
// whole paragraph in view, and the field then shows what a full redraw
// shows: typed at the end, and inside the text where the lines after the
// key move on.
TEST_F(TypingTest, AKeyInALongParagraphRepaintsOnlyTheLinesItChanges)
{
    zowx::MyRichTextCtrl* field = m_dialog->GetField();
    // The caret stays drawn, so that both pictures show it alike.
    const long blink = wxCaret::GetBlinkTime();
    wxCaret::SetBlinkTime(0);
    WriteWordsToWrap(*field, 3000);
    wxRegion painted;
    field->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted.Union(field->GetUpdateRegion());
        event.Skip();
    });
    const auto paintedShare = [&] {
        long area = 0;
        for (wxRegionIterator rect(painted); rect; ++rect)
            area += long(rect.GetW()) * rect.GetH();
        return double(area) / (double(field->GetClientSize().x) * field->GetClientSize().y);
    };
    // At the end only the last line changes; inside the text the lines up
    // to where the breaks fall as before.
    const struct
    {
        long at;
        double most;
    } cases[] = {{field->GetLastPosition(), 0.5}, {field->GetLastPosition() - 40, 0.75}};
    for (const auto& [at, most] : cases) {
        SCOPED_TRACE(at);
        field->SetInsertionPoint(at);
        FocusOn(field);
        field->Update();
        for (int i = 0; i < 5; ++i)
            wxYield();
        // The first key may scroll the caret into view, which repaints all.
        Type("a");
        field->Update();
        for (int i = 0; i < 5; ++i)
            wxYield();
        painted.Clear();
        Type("b c");
        field->Update();
        for (int i = 0; i < 5; ++i)
            wxYield();
        EXPECT_GT(paintedShare(), 0.0);
        EXPECT_LT(paintedShare(), most) << "of the field repainted";
        ExpectShownAsAFullRedrawShows(*field);
    }
    EXPECT_EQ(field->GetRange(field->GetLastPosition() - 4, field->GetLastPosition()), "ab c");
    wxCaret::SetBlinkTime(blink);
}

// Keys in the first whole line of a scrolled view, one typed into it and
// one into the line below that moves a piece of a word up into it, repaint
// what they change: the field shows what a full redraw shows.
TEST_F(TypingTest, AKeyInTheTopLineOfAScrolledViewRepaintsIt)
{
    zowx::MyRichTextCtrl* field = m_dialog->GetField();
    const long blink = wxCaret::GetBlinkTime();
    wxCaret::SetBlinkTime(0);
    WriteWordsToWrap(*field, 3000);
    const auto* paragraph = wxDynamicCast(field->GetBuffer().GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    ASSERT_NE(paragraph, nullptr);
    int unitX = 0, unitY = 0;
    field->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitY, 0);
    // Lines past the first few that stand one scroll step below where the
    // view can start, so that the view shows the line above in part.
    std::vector<std::size_t> tops;
    const wxRichTextLineVector& lines = paragraph->GetLines();
    for (std::size_t i = 4; i + 1 < lines.size() && tops.size() < 2; ++i)
        if (lines[i]->GetAbsolutePosition().y % unitY == 0)
            tops.push_back(i);
    ASSERT_FALSE(tops.empty()) << "a line the view can start above";
    for (const std::size_t index : tops) {
        for (const bool below : {false, true}) {
            const wxRichTextLine* top = paragraph->GetLines()[index];
            const wxRichTextLine* next = paragraph->GetLines()[index + 1];
            const int y = top->GetAbsolutePosition().y - unitY;
            const long at = below ? next->GetAbsoluteRange().GetStart() + 1 : top->GetAbsoluteRange().GetStart() + 5;
            const char* key = below ? " " : "x";
            SCOPED_TRACE(wxString::Format("view at %d, '%s' at %ld", y, key, at).ToStdString());
            field->Scroll(0, y / unitY);
            field->SetInsertionPoint(at);
            FocusOn(field);
            field->Update();
            for (int i = 0; i < 5; ++i)
                wxYield();
            ASSERT_EQ(field->CalcUnscrolledPosition(wxPoint(0, 0)).y, y);
            Type(key);
            field->Update();
            for (int i = 0; i < 5; ++i)
                wxYield();
            ASSERT_EQ(field->CalcUnscrolledPosition(wxPoint(0, 0)).y, y) << "the key did not scroll the view";
            ExpectShownAsAFullRedrawShows(*field);
            EXPECT_EQ(field->GetRange(at, at + 1), key);
        }
    }
    wxCaret::SetBlinkTime(blink);
}

// Where the lines of the field's paragraphs stand and what they hold, and
// where the paragraphs stand and the size they take.
struct SLaidLine
{
    long start;
    long end;
    wxRect rect;
    int descent;
    bool operator==(const SLaidLine& other) const
    {
        return start == other.start && end == other.end && rect == other.rect && descent == other.descent;
    }
};
std::ostream& operator<<(std::ostream& out, const SLaidLine& line)
{
    return out << "[" << line.start << "-" << line.end << " at " << line.rect.x << "," << line.rect.y << " "
               << line.rect.width << "x" << line.rect.height << " d" << line.descent << "]";
}

std::vector<SLaidLine> LaidLines(zowx::MyRichTextCtrl& field)
{
    std::vector<SLaidLine> laid;
    for (wxRichTextObjectList::compatibility_iterator node = field.GetBuffer().GetChildren().GetFirst(); node;
         node = node->GetNext()) {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph)
            continue;
        laid.push_back(SLaidLine{paragraph->GetRange().GetStart(), paragraph->GetRange().GetEnd(),
                                 wxRect(paragraph->GetPosition(), paragraph->GetCachedSize()), -1});
        for (const wxRichTextLine* line : paragraph->GetLines())
            laid.push_back(SLaidLine{line->GetAbsoluteRange().GetStart(), line->GetAbsoluteRange().GetEnd(),
                                     line->GetRect(), line->GetDescent()});
    }
    return laid;
}

// Keys typed anywhere in a long paragraph leave its lines as laying out the
// whole text again places them, and the field shows what it then shows:
// typing that moves the breaks after it, a space at a break and inside the
// first word of a line, Backspace at the start of a line, the first line
// changed, a line's worth of words that adds a line, keys at the end, typing
// undone and done again, and a run in another style typed into.
TEST_F(TypingTest, KeysLeaveTheLinesAsLayingOutTheWholeTextDoes)
{
    zowx::MyRichTextCtrl* field = m_dialog->GetField();
    const long blink = wxCaret::GetBlinkTime();
    wxCaret::SetBlinkTime(0);
    const wxString words[] = {"a ", "few ", "wrapping ", "words, ", "some ", "extraordinarily ", "long ", "I "};
    // Words in no order that repeats, so that the breaks after a change fall
    // as before again some lines on.
    wxString text;
    for (unsigned seed = 1; text.length() < 2500;) {
        seed = seed * 1103515245u + 12345u;
        text += words[(seed >> 16) % std::size(words)];
    }
    field->WriteText(text);
    field->Update();
    const auto lineStart = [&](std::size_t line) {
        const wxRichTextParagraph* paragraph = field->GetBuffer().GetParagraphAtPosition(0);
        return paragraph->GetLines().at(line)->GetAbsoluteRange().GetStart();
    };
    const auto settle = [&] {
        field->Update();
        for (int i = 0; i < 5; ++i)
            wxYield();
    };
    const struct
    {
        const char* what;
        std::function<long()> at;
        const char* keys;
        int backspaces;
        bool bold;
        // Letters pressed with Ctrl afterwards.
        const char* withControl = "";
    } cases[] = {
        {"a long word inside moves the breaks after it", [&] { return lineStart(4) + 2; }, "extraordinarily ", 0,
         false},
        {"a space at a break", [&] { return lineStart(6); }, " ", 0, false},
        {"a space inside the first word of a line", [&] { return lineStart(7) + 2; }, " ", 0, false},
        {"Backspace at the start of a line", [&] { return lineStart(9); }, "", 3, false},
        {"Backspace inside the first word of a line", [&] { return lineStart(11) + 3; }, "", 2, false},
        {"a word on the first line", [&] { return 4L; }, "wider ", 0, false},
        {"a line of words at the start of a line", [&] { return lineStart(20); },
         "so many words typed in here that they fill a line and more ", 0, false},
        {"words at the end", [&] { return field->GetLastPosition(); }, "more words at the end", 0, false},
        {"Backspace at the end", [&] { return field->GetLastPosition(); }, "", 5, false},
        {"typing undone and done again", [&] { return lineStart(16) + 2; }, "undone ", 0, false, "zy"},
        {"typed into a bold run across a break", [&] { return lineStart(13) + 1; }, "xy z", 0, true},
    };
    // A first key, after which the field has settled on its width.
    field->SetInsertionPoint(field->GetLastPosition());
    Type(" ");
    settle();
    std::size_t otherWidths = 0;
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        const long at = step.at();
        if (step.bold) {
            field->SetSelection(lineStart(13) - 6, lineStart(13) + 6);
            m_dialog->GetBoldBox()->SetValue(true);
            m_dialog->ApplyBold(true);
            settle();
        }
        field->SetInsertionPoint(at);
        FocusOn(field);
        settle();
        if (*step.keys)
            Type(step.keys);
        for (int i = 0; i < step.backspaces; ++i) {
            const long before = field->GetLastPosition();
            wxUIActionSimulator().Char(WXK_BACK);
            ASSERT_TRUE(PumpUntil([&] { return field->GetLastPosition() == before - 1; }))
                << "Backspace reached the field";
        }
        for (const char* key = step.withControl; *key; ++key) {
            const wxString before = field->GetValue();
            wxUIActionSimulator().Char(*key, wxMOD_CONTROL);
            ASSERT_TRUE(PumpUntil([&] { return field->GetValue() != before; })) << "Ctrl+" << *key;
        }
        settle();
        const std::vector<SLaidLine> typed = LaidLines(*field);
        const wxImage shown = ShownPixels(*field);
        const wxSize scrolled = field->GetVirtualSize();
        // The toolkit lays the field out for keys at times a few pixels
        // narrower than for a layout asked for by itself (room for a scroll
        // bar it has not shown yet): lines are compared at the same width.
        const auto* paragraph =
            dynamic_cast<const zowx::CFieldParagraph*>(field->GetBuffer().GetParagraphAtPosition(0));
        ASSERT_NE(paragraph, nullptr) << "the field's paragraph lays out in parts";
        const wxRect typedIn = paragraph->LaidOutIn();
        field->GetBuffer().Invalidate(wxRICHTEXT_ALL);
        field->LayoutContent();
        if (!typedIn.IsEmpty() && typedIn != paragraph->LaidOutIn()) {
            std::fprintf(stderr, "%s: laid out for the keys at %d pixels, for the check at %d; not compared\n",
                         step.what, typedIn.width, paragraph->LaidOutIn().width);
            ++otherWidths;
            continue;
        }
        const std::vector<SLaidLine> whole = LaidLines(*field);
        EXPECT_EQ(typed.size(), whole.size()) << "lines (with the paragraph and the text's size) after the keys";
        for (std::size_t i = 0, shown = 0; i < std::min(typed.size(), whole.size()) && shown < 3; ++i)
            if (!(typed[i] == whole[i])) {
                ADD_FAILURE() << "line " << i << " after the keys " << typed[i] << ", laid out whole " << whole[i];
                ++shown;
            }
        field->Refresh();
        settle();
        const wxImage redrawn = ShownPixels(*field);
        EXPECT_EQ(scrolled, field->GetVirtualSize()) << "the area the field scrolls over";
        ASSERT_TRUE(shown.IsOk() && redrawn.IsOk()) << "the display was read";
        ASSERT_EQ(shown.GetSize(), redrawn.GetSize());
        EXPECT_EQ(
            std::memcmp(shown.GetData(), redrawn.GetData(), std::size_t(shown.GetWidth()) * shown.GetHeight() * 3), 0)
            << "the field shows what it shows laid out whole";
        if (const char* folder = wxGetenv("QZ_SHOTS"))
            shown.SaveFile(wxString::Format("%s/typing-step-%02d.png", folder, int(&step - cases)), wxBITMAP_TYPE_PNG);
    }
    EXPECT_EQ(field->GetLastPosition(), long(text.length()) + 1 + 16 + 1 + 1 - 3 - 2 + 6 + 4 + 59 + 21 - 5 + 7);
    EXPECT_LT(otherWidths, std::size(cases)) << "some steps were compared";
    wxCaret::SetBlinkTime(blink);
}

}  // namespace
