/*
 * Runs the dialogs in which text is styled character by character, and turns the result into the
 * positioned letters of a text item. Controls and field drive each other:
 * UpdateControlsFromSelection copies the style at the caret or selection into the controls, and
 * the Apply methods carry a changed control back to the field, with m_updating keeping the first
 * from setting off the second. After OK, BuildTextItem walks the field twice, first to break lines
 * and find the block's size, then to set each letter on its baseline around the centre. The
 * derived dialogs supply the target item through CreateTargetItem and add their own start-up work
 * after the base Create, which has to come first because it makes the field.
 */
#include "dialogs/TextItemDialogs.h"

#include "foundation/base/Names.h"
#include "foundation/base/ScreenAndColour.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ComboBox.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/DCGuards.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/items/ZoItemClasses.h"

#include <wx/checkbox.h>
#include <wx/dcscreen.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <deque>

namespace
{
typedef zowx::CZoLetterTypes::CLetter CLetter;

constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
constexpr int kOuterGap = 6;
constexpr int kRowMargin = 10;
constexpr int kGapAfterWindow = 5;
constexpr int kGapAfterSpin = 10;
// These two are bits of the letter style property, so a style of 3 is bold and italic together.
// LoadLetters tests them and BuildTextItem adds them up.
constexpr int kLetterBold = 1;
constexpr int kLetterItalic = 2;
constexpr int kMinFontPoints = 1;
constexpr int kMaxFontPoints = 1000;
constexpr wxChar kLineFeed = 10;
// The widest an item can be: a line that would run past it goes on in a
// line of its own, so that every letter keeps its place and size instead of
// being squeezed into the item.
constexpr int kWidestLine = 2880;

// A horizontal row: a margin, the windows centred vertically with no gap
// after a label, 10 pixels after a spin field and 5 after anything else,
// and a margin.
wxBoxSizer* MakeRow(std::initializer_list<wxWindow*> windows)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(kRowMargin);
    for (wxWindow* window : windows) {
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL);
        if (dynamic_cast<wxStaticText*>(window))
            continue;
        row->AddSpacer(dynamic_cast<zowx::CZoSpinCtrl*>(window) ? kGapAfterSpin : kGapAfterWindow);
    }
    row->AddSpacer(kRowMargin);
    return row;
}

wxCheckBox* MakeThreeStateBox(wxWindow* parent, int id, const wxString& label)
{
    // With this style alone, code can set the undetermined state but a click only switches between
    // ticked and unticked. The third state therefore comes from a mixed selection, not from the
    // user.
    return new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
}

// The system's font faces, sorted, without the vertical "@" faces.
wxArrayString InstalledFaces()
{
    // The false asks for proportional faces as well as fixed-width ones.
    wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    wxArrayString kept;
    for (const wxString& face : faces)
        if (!face.StartsWith("@"))
            kept.Add(face);
    kept.Sort();
    return kept;
}

// Selects the entry equal to text; without one the previous selection stays.
void SelectEntry(wxComboBox& list, const wxString& text)
{
    // The true makes the search case-sensitive, as in BuildStyleAt, so a face that differs only in
    // case counts as not listed.
    const int index = list.FindString(text, true);
    if (index != wxNOT_FOUND)
        list.SetSelection(index);
}

// Counts the undetermined state as set, unlike IsTicked, which accepts only a full tick.
bool IsSet(const wxCheckBox& box)
{
    return box.Get3StateValue() != wxCHK_UNCHECKED;
}

bool IsTicked(const wxCheckBox& box)
{
    return box.Get3StateValue() == wxCHK_CHECKED;
}

void Tick(wxCheckBox& box, bool on)
{
    box.Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
}

// Weights heavier than bold count as bold too, since a letter knows only bold or not bold.
bool IsBoldStyle(const wxTextAttr& style)
{
    return style.GetFontWeight() >= wxFONTWEIGHT_BOLD;
}

bool IsItalicStyle(const wxTextAttr& style)
{
    return style.GetFontStyle() == wxFONTSTYLE_ITALIC;
}

// Goes through the letter size, so two styles count as equally large when their letter sizes come
// out as the same number of points.
int PointsOf(const wxTextAttr& style)
{
    return zowx::LetterSizeToPoints(zowx::FieldSizeToLetterSize(style));
}

// Text extent parts of one character in a style's font.
struct SExtent
{
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// The character measured in the letter's layout font; a line feed has no width.
SExtent MeasureCharacter(const wxString& text, const CLetter& letter)
{
    // Stays all zero for an empty text, so such a position adds neither width nor height to a
    // line.
    SExtent extent;
    if (text.empty())
        return extent;
    wxScreenDC dc;
    zowx::CDCSaver saver(dc);
    dc.SetFont(letter.MakeLayoutFont());
    wxCoord w = 0, h = 0, d = 0, leading = 0;
    dc.GetTextExtent(text, &w, &h, &d, &leading);
    // A line feed loses only its width. It keeps its ascent and descent, which gives a line
    // holding nothing else the height of its font.
    extent.width = text[0] == kLineFeed ? 0 : w;
    // The measured height includes the descent: a height of 20 with a descent of 4 gives an ascent
    // of 16.
    extent.ascent = h - d;
    extent.descent = d;
    return extent;
}
}  // namespace

// ---- The text dialog ------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(CTextDialogBase2, wxDialog)
    EVT_TEXT(CTextDialogBase2::kSizeId, CTextDialogBase2::OnSizeChanged)
    EVT_COMBOBOX(CTextDialogBase2::kFontListId, CTextDialogBase2::OnFontChanged)
    EVT_CHECKBOX(CTextDialogBase2::kItalicId, CTextDialogBase2::OnItalicChanged)
    EVT_CHECKBOX(CTextDialogBase2::kBoldId, CTextDialogBase2::OnBoldChanged)
wxEND_EVENT_TABLE()
    // clang-format on

    bool CTextDialogBase2::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, wxID_ANY, GetTitle(), wxDefaultPosition, wxDefaultSize, kDialogStyle, "dialog"))
        return false;
    m_fontList = new zowx::CZoComboBox(this, kFontListId, wxString(), wxDefaultPosition, wxDefaultSize,
                                       InstalledFaces(), "comboBox");
    m_italicBox = MakeThreeStateBox(this, kItalicId, UiStrings::kTextItalic);
    m_boldBox = MakeThreeStateBox(this, kBoldId, UiStrings::kTextBold);
    m_sizeField = new zowx::CZoSpinCtrl(this, kSizeId, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                        kMinFontPoints, kMaxFontPoints, kMinFontPoints, "CZoSpinCtrl");
    m_colourButton = new CColorPickerButton(this, kColourId, wxSize(60, 20), "button");
    // The button runs its popup itself and tells the dialog after a pick.
    Bind(EVT_BUTTON_COLOR_PICKER, &CTextDialogBase2::OnColourButton, this, kColourId);
    // The dialog is passed twice, as the parent window and as the source of typing styles. Until
    // this assignment m_field is null, so CanApply turns away events raised while the controls
    // above are being made.
    m_field = new zowx::MyRichTextCtrl(this, this);
    m_field->SetMinSize(wxSize(100, 100));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(kOuterGap);
    box->Add(MakeRow({new wxStaticText(this, wxID_ANY, UiStrings::kTextFont), m_fontList, m_italicBox, m_boldBox,
                      new wxStaticText(this, wxID_ANY, UiStrings::kTextSize), m_sizeField}),
             0, wxEXPAND);
    box->AddSpacer(kOuterGap);
    box->Add(MakeRow({new wxStaticText(this, wxID_ANY, UiStrings::kTextColor), m_colourButton}), 0, wxEXPAND);
    box->AddSpacer(kOuterGap);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->AddSpacer(kRowMargin);
    content->Add(new wxStaticText(this, wxID_ANY, UiStrings::kTextContents), 0, wxALIGN_TOP);
    content->AddSpacer(kGapAfterWindow);
    content->Add(m_field, 1, wxEXPAND);
    content->AddSpacer(kRowMargin);
    box->Add(content, 1, wxEXPAND);
    box->AddSpacer(kOuterGap);
    box->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    box->AddSpacer(kOuterGap);
    // Sized by the client area, again once a window manager tells the size
    // of its title bar and borders: a size taken before that would cut the
    // buttons off by the title bar's height.
    SetSizerAndFit(box);
    // Needs the field and all the style controls to exist, since it writes to the one and
    // refreshes the others.
    ResetStyle();
    m_field->SetFocus();
    return true;
}

void CTextDialogBase2::ResetStyle()
{
    zowx::SetDefaultStyleFromLetter(*m_field, CLetter());
    UpdateControlsFromSelection();
}

void CTextDialogBase2::UpdateControlsFromSelection()
{
    // Setting a control can raise the same event as a user's change. While this flag is on,
    // CanApply refuses such events, so the selection is not restyled by merely being shown. Both
    // ways out of the method have to clear it.
    m_updating = true;
    long from = 0, to = 0;
    m_field->GetSelection(&from, &to);
    wxTextAttr reference;
    if (from == to) {
        // A bare caret takes the style of the character before it: at 5 it reads character 4, and
        // at 0 it reads character 0. When no style can be read, the controls keep what they show.
        if (m_field->GetLetterStyle(std::max(from - 1, 0L), reference))
            SetControlsFromStyle(reference, 0);
        m_updating = false;
        return;
    }
    int mixed = 0;
    m_field->GetLetterStyle(from, reference);
    // Every further character is compared with the first one, and the differences gather in the
    // mask. For the selection 2 to 6, characters 3, 4 and 5 are held against character 2; a
    // position without a style is passed over.
    for (long i = from + 1; i < to; ++i) {
        wxTextAttr style;
        if (!m_field->GetLetterStyle(i, style))
            continue;
        const wxString face = style.GetFontFaceName();
        const wxString referenceFace = reference.GetFontFaceName();
        if (face.length() != referenceFace.length() || face != referenceFace)
            mixed |= kMixedFace;
        if (IsBoldStyle(style) != IsBoldStyle(reference))
            mixed |= kMixedWeight;
        if (IsItalicStyle(style) != IsItalicStyle(reference))
            mixed |= kMixedSlant;
        if (PointsOf(style) != PointsOf(reference))
            mixed |= kMixedSize;
        if (style.GetTextColour() != reference.GetTextColour())
            mixed |= kMixedColour;
    }
    SetControlsFromStyle(reference, mixed);
    m_updating = false;
}

// Shows the style, except that each property whose bit is in the mask is shown as undecided. A
// mask of 10, which is kMixedWeight and kMixedSize, leaves the bold box undetermined and the size
// empty, while face, slant and colour are shown. BuildStyleAt depends on these undecided states to
// tell which properties to leave alone.
void CTextDialogBase2::SetControlsFromStyle(const wxTextAttr& style, int mixed)
{
    if (mixed & kMixedFace)
        m_fontList->SetSelection(wxNOT_FOUND);
    else
        SelectEntry(*m_fontList, style.GetFontFaceName());
    if (mixed & kMixedWeight)
        m_boldBox->Set3StateValue(wxCHK_UNDETERMINED);
    else
        Tick(*m_boldBox, IsBoldStyle(style));
    if (mixed & kMixedSlant)
        m_italicBox->Set3StateValue(wxCHK_UNDETERMINED);
    else
        Tick(*m_italicBox, IsItalicStyle(style));
    if (mixed & kMixedSize)
        m_sizeField->SetText(wxString());
    else
        m_sizeField->SetValue(PointsOf(style));
    if (mixed & kMixedColour)
        m_colourButton->SetValue(SColorPickerValue(), true);
    else
        m_colourButton->SetColour1(style.GetTextColour(), true);
}

// Starts from the style already at the position and overrides only what the controls show
// definitely. Text typed into a mixed selection so keeps the local value of each undecided
// property.
void CTextDialogBase2::BuildStyleAt(long position, wxTextAttr& style)
{
    wxTextAttr own;
    m_field->GetLetterStyle(position, own);
    CLetter letter;
    letter.SetFromStyle(own);
    const wxString listed = m_fontList->GetValue();
    // An empty entry means mixed faces and leaves the letter's own face. A name that is not in the
    // list is replaced by the default face.
    if (!listed.empty())
        letter.SetFaceName(m_fontList->FindString(listed, true) == wxNOT_FOUND ? UiStrings::kDefaultFontFace : listed);
    if (m_boldBox->Get3StateValue() != wxCHK_UNDETERMINED)
        letter.SetBold(IsTicked(*m_boldBox));
    if (m_italicBox->Get3StateValue() != wxCHK_UNDETERMINED)
        letter.SetItalic(IsTicked(*m_italicBox));
    long typed = 0;
    // The raw text is parsed besides asking for the value, because an emptied field, as for mixed
    // sizes, has to be told apart from a real number. Empty text leaves typed at 0 and the
    // letter's size is not touched.
    if (!m_sizeField->GetText().ToLong(&typed))
        typed = 0;
    const int points = m_sizeField->GetValue();
    // The field shows points; a letter whose size already shows as those
    // points keeps its exact pixel size.
    if (typed >= 1 && points >= 1 && points != zowx::LetterSizeToPoints(letter.GetSize()))
        letter.SetSize(zowx::PointsToLetterSize(points));
    if (m_colourButton->GetColour1().IsOk())
        letter.SetColour(m_colourButton->GetColour1());
    // Replaces whatever alpha came with the position's style, so a typed letter does not take over
    // its neighbour's.
    letter.SetAlpha(m_alpha);
    style = zowx::StyleOfLetter(letter);
}

// The face goes to the style data the field holds and to the selected letters, and then the focus
// returns to the field so that typing can go on. ApplyItalic, ApplyBold and ApplyColour work the
// same way.
void CTextDialogBase2::ApplyFace(const wxString& face)
{
    if (!CanApply())
        return;
    m_field->SetStyleFaceName(face);
    zowx::ApplyModifierToSelection(*m_field, zowx::MakeFaceModifier(face));
    m_field->SetFocus();
}

void CTextDialogBase2::ApplyItalic(bool italic)
{
    if (!CanApply())
        return;
    m_field->SetStyleItalic(italic);
    zowx::ApplyModifierToSelection(*m_field, zowx::MakeItalicModifier(italic));
    m_field->SetFocus();
}

void CTextDialogBase2::ApplyBold(bool bold)
{
    if (!CanApply())
        return;
    m_field->SetStyleBold(bold);
    zowx::ApplyModifierToSelection(*m_field, zowx::MakeBoldModifier(bold));
    m_field->SetFocus();
}

// Unlike the other Apply methods it leaves the focus where it is. The text event comes with each
// change, so while 12 is being typed this already runs at 1, and moving the focus then would send
// the 2 into the text.
void CTextDialogBase2::ApplySizeText(const wxString& text)
{
    if (!CanApply())
        return;
    const int size = zowx::PointsToLetterSize(zowx::StringToInt(text));
    m_field->SetStyleSize(size);
    zowx::ApplyModifierToSelection(*m_field, zowx::MakeSizeModifier(size));
}

void CTextDialogBase2::ApplyColour(const wxColour& colour)
{
    if (!CanApply())
        return;
    m_field->SetStyleColour(colour);
    zowx::ApplyModifierToSelection(*m_field, zowx::MakeColourModifier(colour));
    m_field->SetFocus();
}

void CTextDialogBase2::OnSizeChanged(wxCommandEvent& event)
{
    ApplySizeText(event.GetString());
}

void CTextDialogBase2::OnColourButton(CButtonColorPickerEvent& event)
{
    ApplyColour(event.GetValue().colour1);
}

void CTextDialogBase2::OnFontChanged(wxCommandEvent& event)
{
    ApplyFace(event.GetString());
}

void CTextDialogBase2::OnItalicChanged(wxCommandEvent&)
{
    ApplyItalic(IsSet(*m_italicBox));
}

void CTextDialogBase2::OnBoldChanged(wxCommandEvent&)
{
    ApplyBold(IsSet(*m_boldBox));
}

// Appends the item's letters in index order until GetLetter gives none, so an item without letters
// leaves the field as it was.
void CTextDialogBase2::LoadLetters(const CZoTextItem& item)
{
    for (int i = 0;; ++i) {
        const std::shared_ptr<CZoLetter> source = item.GetLetter(i);
        if (!source)
            break;
        const int style = source->GetInt(NPropId::kLetterStyle);
        // The stored code is cut to 16 bits, the width of a letter's character code.
        const CLetter letter(static_cast<std::uint16_t>(source->GetInt(NPropId::kLetterCode)),
                             source->GetInt(NPropId::kLetterSize), (style & kLetterBold) != 0,
                             (style & kLetterItalic) != 0, source->GetString(NPropId::kLetterFont),
                             zowx::IntToColour(static_cast<std::uint32_t>(source->GetInt(NPropId::kLetterColor))),
                             static_cast<int>(source->GetDouble(NPropId::kAlpha)));
        zowx::AppendLetter(*m_field, letter);
    }
    // Has to follow the last append, so that loading does not remain as a step the user could
    // undo.
    zowx::ResetUndo(*m_field);
}

std::shared_ptr<CZoTextItem> CTextDialogBase2::BuildTextItem(bool isNew)
{
    const long n = m_field->GetLastPosition();
    // Width and height start at 1, so neither is ever 0. The width is a lower bound that a wider
    // line replaces, while the heights are added to the 1: two lines of 20 make 41.
    int x = 0, lineTop = 0, width = 1, height = 1, lineAscent = 0, lineDescent = 0, count = 0;
    bool afterBreak = false;
    // Queues filled in the first pass and emptied from the front in the second: one ascent per
    // line and one per letter.
    std::deque<int> lineAscents, letterAscents;
    // For each letter, whether a line begins with it.
    std::deque<bool> lineStarts;
    bool lineBegun = false;
    std::shared_ptr<CZoTextItem> item;
    // First pass: the letters at their line's top, and the block's size.
    for (long i = 0; i < n; ++i) {
        const wxString s = m_field->GetRange(i, i + 1);
        wxTextAttr style;
        m_field->GetLetterStyle(i, style);
        CLetter read;
        read.SetFromStyle(style);
        const SExtent extent = MeasureCharacter(s, read);
        if (!s.empty())
            letterAscents.push_back(extent.ascent);
        // At x 2870 a letter 15 wide would end at 2885, past 2880, and so begins a new line.
        // Requiring x above 0 lets a letter wider than the limit stand alone instead of leaving an
        // empty line before it; after a line feed the new line begins anyway.
        const bool wraps = !afterBreak && !s.empty() && x > 0 && x + extent.width > kWidestLine;
        // Stays on across positions that give no text, so the mark falls on the next real letter
        // and lineStarts keeps one entry per letter.
        lineBegun = lineBegun || afterBreak || wraps;
        if (!s.empty()) {
            lineStarts.push_back(lineBegun);
            lineBegun = false;
        }
        if (afterBreak || wraps) {
            // Closes the line before this letter. With an ascent of 16 and a descent of 4 the next
            // line's top is 20 lower, and its own ascent and descent start afresh from this
            // letter, so a line of small letters is not kept as tall as the one above.
            lineTop += lineAscent + lineDescent;
            x = 0;
            lineAscents.push_back(lineAscent);
            height += lineAscent + lineDescent;
            lineAscent = extent.ascent;
            lineDescent = extent.descent;
        } else {
            lineAscent = std::max(lineAscent, extent.ascent);
            lineDescent = std::max(lineDescent, extent.descent);
        }
        // The line feed still becomes a letter of the line it ends, and the break takes effect
        // only at the next position. A single line feed at the very end of the text therefore adds
        // no further line.
        afterBreak = !s.empty() && s[0] == kLineFeed;
        if (s.empty())
            continue;
        // Made only when the first letter turns up, so an empty field gives an empty result
        // without creating an item.
        if (!item)
            item = CreateTargetItem();
        if (!item)
            return nullptr;
        auto letter = std::dynamic_pointer_cast<CZoLetter>(CZoLetter::Create());
        // For now these hold the pen position and the line's top; the second pass reads them back
        // and replaces them with the final coordinates.
        letter->SetDouble(NPropId::kCenterX, x);
        letter->SetDouble(NPropId::kCenterY, lineTop);
        letter->SetInt(NPropId::kLetterCode, static_cast<int>(s[0].GetValue()));
        letter->SetString(NPropId::kLetterFont, read.GetFaceName());
        letter->SetInt(NPropId::kLetterStyle,
                       (read.IsBold() ? kLetterBold : 0) + (read.IsItalic() ? kLetterItalic : 0));
        letter->SetInt(NPropId::kLetterSize, read.GetSize());
        letter->SetInt(NPropId::kLetterColor, static_cast<int>(zowx::ColourToInt(read.GetColour(), 0)));
        // Letters keep the alpha they came with; typed ones have the dialog's.
        letter->SetDouble(NPropId::kAlpha, read.GetAlpha());
        item->InsertLetter(count++, letter);
        x += extent.width;
        width = std::max(width, x);
    }
    // No break follows the last line, so it is closed here. This also guarantees that lineAscents
    // has an entry for the second pass to start with.
    lineAscents.push_back(lineAscent);
    height += lineAscent + lineDescent;
    if (!item)
        return nullptr;

    // Second pass: each letter's top-left corner relative to the block's
    // centre, on its line's baseline.
    const int halfX = width / 2, halfY = height / 2;
    // From here on lineAscent is the ascent of the line being placed. The first line's is taken
    // before the loop, because the first letter is not marked as a line start.
    lineAscent = lineAscents.front();
    lineAscents.pop_front();
    count = 0;
    for (long i = 0; i < n; ++i) {
        const wxString s = m_field->GetRange(i, i + 1);
        if (s.empty())
            continue;
        // Moves to the next line's ascent at the letter that begins it, so this pass repeats the
        // first one's breaks without measuring again.
        if (lineStarts.front() && !lineAscents.empty()) {
            lineAscent = lineAscents.front();
            lineAscents.pop_front();
        }
        lineStarts.pop_front();
        // The count matches the order of insertion because both passes skip the same positions,
        // those without text.
        const std::shared_ptr<CZoLetter> letter = item->GetLetter(count++);
        const int ascent = letterAscents.front();
        letterAscents.pop_front();
        letter->SetDouble(NPropId::kCenterX, letter->GetDouble(NPropId::kCenterX) - halfX);
        // Lowers a small letter so that its baseline meets the line's. With a line top of 20, a
        // line ascent of 16, a letter ascent of 10 and a block height of 41, whose integer half is
        // 20, the result is 20 + 16 - 10 - 20 = 6.
        letter->SetDouble(NPropId::kCenterY,
                          static_cast<int>(letter->GetDouble(NPropId::kCenterY)) + lineAscent - ascent - halfY);
    }
    const CZoFixedGeometryItem::TPoint size(width, height);
    // A new item is centred at half its size, which puts the block's top-left corner at the
    // origin. For an edited item the centre and size stay as CreateTargetItem delivered them, and
    // only the original size follows the new text.
    if (isNew) {
        item->SetCenter(CZoFixedGeometryItem::TPoint(width * 0.5, height * 0.5));
        item->SetSize(size);
    }
    item->SetOriginalSize(size);
    return item;
}

std::shared_ptr<CZoTextItem> CTextDialogBase2::RunDialog(wxWindow* parent, bool isNew)
{
    // The call is virtual, so the derived dialog's loading or typing style is in place before the
    // window is shown.
    if (!Create(parent))
        return nullptr;
    CentreOnParent();
    CFramesDisabler disabler;
    // The item is built before this function returns, while the dialog and its field still exist
    // and the disabler is still in force.
    return ShowModal() == wxID_OK ? BuildTextItem(isNew) : nullptr;
}

std::shared_ptr<CZoTextItem> CNewTextDialog2::Run(wxWindow* parent)
{
    CNewTextDialog2 dialog;
    return dialog.RunDialog(parent, true);
}

bool CNewTextDialog2::Create(wxWindow* parent)
{
    if (!CTextDialogBase2::Create(parent))
        return false;
    // Comes after the base Create, which has filled the controls that the typing style is read
    // from. The undo reset follows, so that this preparation is not left as an undoable step.
    GetField()->ApplyTypingStyle();
    zowx::ResetUndo(*GetField());
    return true;
}

std::shared_ptr<CZoTextItem> CNewTextDialog2::CreateTargetItem()
{
    // A failed cast gives an empty pointer, which BuildTextItem passes on as an empty result.
    return std::dynamic_pointer_cast<CZoTextItem>(CZoTextItem::Create());
}

wxString CNewTextDialog2::GetTitle() const
{
    return UiStrings::kTitleNewTexts;
}

std::shared_ptr<CZoTextItem> CEditTextDialog2::Run(wxWindow* parent, const std::shared_ptr<CZoTextItem>& item)
{
    if (!item)
        return nullptr;
    CEditTextDialog2 dialog(item);
    return dialog.RunDialog(parent, false);
}

bool CEditTextDialog2::Create(wxWindow* parent)
{
    if (!CTextDialogBase2::Create(parent))
        return false;
    // Needs the field, so it can run only after the base Create has succeeded.
    LoadLetters(*m_item);
    // The caret at the start, and the controls showing the first letter's
    // style: the style the dialog gave before loading was the default one.
    GetField()->SetInsertionPoint(0);
    UpdateControlsFromSelection();
    return true;
}

std::shared_ptr<CZoTextItem> CEditTextDialog2::CreateTargetItem()
{
    // The copy starts without letters, as BuildTextItem numbers the ones it inserts from 0 and
    // reads them back by the same numbers.
    return std::dynamic_pointer_cast<CZoTextItem>(m_item->CreateCopyWithoutLetters());
}

wxString CEditTextDialog2::GetTitle() const
{
    return UiStrings::kTitleEditTextItem;
}
