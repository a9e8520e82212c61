/*
 * Builds and runs the modal dialogs that make a new dynamic text item or edit an existing one. Run
 * sets up a dialog on the stack, and RunDialog then creates the controls, shows them and, after
 * OK, reads them back in BuildDynamicTextItem. The two derived dialogs differ in the title, in the
 * starting values and in CreateTargetItem, which supplies either an empty item or a copy, so the
 * item passed in for editing is not written to. The kind and variable name must be set before the
 * base Create runs, because it takes the title and the rows from them.
 */
#include "dialogs/TextItemDialogs.h"

#include "foundation/base/ScreenAndColour.h"
#include "view/ViewDialogs.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ComboBox.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "model/items/ZoItemClasses.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
constexpr int kOuterGap = 6;
constexpr int kRowMargin = 10;
constexpr int kGapAfterWindow = 5;
constexpr int kSecondLineGap = 5;
constexpr int kSecondLineIndent = 15;
constexpr int kLabelGap = 3;
// Bits of the letter style: bold and italic together are stored as 3.
constexpr int kLetterBold = 1;
constexpr int kLetterItalic = 2;
constexpr int kLetterSize = 16;
constexpr int kOpaque = 255;
// Minus half of the item's 200 x 100 size, so the letter is placed relative to the item's centre.
constexpr double kLetterLeft = -100;
constexpr double kLetterTop = -50;
constexpr double kItemWidth = 200;
constexpr double kItemHeight = 100;

// The fixed font entries and the faces they stand for.
struct SFontEntry
{
    // Pointers, so the table only takes the addresses of the strings and their text is read when a
    // dialog needs it.
    const wxString* shown;
    const wxString* face;
};
// Each entry stores the face its text names ("Arial" stores Arial); items
// saved before with "MS gothic" for that entry still show it.
const SFontEntry kFontEntries[] = {
    {&UiStrings::kFontDisplayGothic, &UiStrings::kFontFacePGothic},
    {&UiStrings::kFontDisplayArial, &UiStrings::kFontDisplayArial},
    {&UiStrings::kFontDisplayMincho, &UiStrings::kFontFacePMincho},
};
// Index into kFontEntries, so it has to follow any reordering of the table.
constexpr int kArialEntry = 1;

// The entry of a stored face: its own, or the one that stored it before.
int EntryOfFace(const wxString& face)
{
    // The index returned is also the row in the font list, since Create adds the entries in table
    // order. Both the stored face and the shown name are accepted.
    for (std::size_t i = 0; i < std::size(kFontEntries); ++i)
        if (face == *kFontEntries[i].face || face == *kFontEntries[i].shown)
            return static_cast<int>(i);
    return face == UiStrings::kFontFaceGothic ? kArialEntry : wxNOT_FOUND;
}

const wxString kMsgBadVariableName =
    wxS("The variable name must begin with a letter, _ or $ and hold only letters, digits, _ and $.");

// Lays the windows out left to right between two margins. The row is returned without an owner;
// the sizer it is added to takes it over.
wxBoxSizer* MakeRow(std::initializer_list<wxWindow*> windows)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(kRowMargin);
    for (wxWindow* window : windows) {
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL);
        // A label gets no gap after it, so it sits directly before its control; other windows are
        // followed by 5 pixels.
        if (!dynamic_cast<wxStaticText*>(window))
            row->AddSpacer(kGapAfterWindow);
    }
    row->AddSpacer(kRowMargin);
    return row;
}

// The new item's variable name of the kind.
wxString VariableOfKind(int kind)
{
    // The variable kind gets an empty name, so a new variable item opens with an empty field for
    // the user to fill in.
    switch (kind) {
    case CDynamicTextDialogBase::kAddresseeKind:
        return UiStrings::kDefaultAddresseeVariable;
    case CDynamicTextDialogBase::kMessageKind:
        return UiStrings::kDefaultMessageVariable;
    default:
        return wxString();
    }
}
}  // namespace

wxString CDynamicTextDialogBase::KindName(int kind)
{
    switch (kind) {
    case kVariableKind:
        return UiStrings::kVariableItemKind;
    case kAddresseeKind:
        return UiStrings::kAddressItemKind;
    case kMessageKind:
        return UiStrings::kMessageItemKind;
    default:
        return wxString();
    }
}

bool CDynamicTextDialogBase::Create(wxWindow* parent)
{
    // GetTitle is virtual and reads m_kind, which is why the kind has to be known by now.
    if (!wxDialog::Create(parent, wxID_ANY, GetTitle(), wxDefaultPosition, wxDefaultSize, kDialogStyle, "dialog"))
        return false;
    wxArrayString entries;
    for (const SFontEntry& entry : kFontEntries)
        entries.Add(*entry.shown);
    m_fontList =
        new zowx::CZoComboBox(this, kFontListId, wxString(), wxDefaultPosition, wxDefaultSize, entries, "comboBox");
    m_italicBox =
        new wxCheckBox(this, kItalicId, UiStrings::kTextItalic, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    m_boldBox = new wxCheckBox(this, kBoldId, UiStrings::kTextBold, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    m_colourButton = new CColorPickerButton(this, kColourId, wxSize(60, 20), "button");

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(kOuterGap);
    // Makes m_nameField for the variable kind; with the other kinds the rows are plain help text.
    AddInformationRows(box);
    box->AddSpacer(kOuterGap);
    box->Add(MakeRow({new wxStaticText(this, wxID_ANY, UiStrings::kTextFont), m_fontList, m_italicBox, m_boldBox}), 0,
             wxEXPAND);
    box->AddSpacer(kOuterGap);
    box->Add(MakeRow({new wxStaticText(this, wxID_ANY, UiStrings::kTextColor), m_colourButton}), 0, wxEXPAND);
    box->AddSpacer(kOuterGap);
    box->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    box->AddSpacer(kOuterGap);
    // Sized by the client area, again once a window manager tells the size
    // of its title bar and borders: a size taken before that would cut the
    // buttons off by the title bar's height.
    SetSizerAndFit(box);
    // Sets defaults after the controls exist. The edit dialog overwrites them with the item's
    // values once this function has returned.
    InitControls();
    return true;
}

void CDynamicTextDialogBase::AddInformationRows(wxSizer* box)
{
    // Validate and BuildDynamicTextItem later test m_nameField, not the kind, to learn whether
    // there is a name to check and read.
    if (m_kind == kVariableKind) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(kRowMargin);
        row->Add(new wxStaticText(this, wxID_ANY, UiStrings::kTextVariableName), 0, wxALIGN_CENTER_VERTICAL);
        row->AddSpacer(kLabelGap);
        m_nameField = new wxTextCtrl(this, kNameFieldId, m_variableName);
        row->Add(m_nameField, 1, wxALIGN_CENTER_VERTICAL);
        row->AddSpacer(kRowMargin);
        box->Add(row, 0, wxEXPAND);
        return;
    }
    const wxString& first = m_kind == kAddresseeKind ? UiStrings::kAddressItemHelp : UiStrings::kMessageItemHelp;
    box->Add(MakeRow({new wxStaticText(this, wxID_ANY, first)}), 0, wxEXPAND);
    box->AddSpacer(kSecondLineGap);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    second->AddSpacer(kRowMargin + kSecondLineIndent);
    second->Add(new wxStaticText(this, wxID_ANY, UiStrings::kMessageItemHelp2), 0, wxALIGN_CENTER_VERTICAL);
    second->AddSpacer(kRowMargin);
    box->Add(second, 0, wxEXPAND);
}

void CDynamicTextDialogBase::InitControls()
{
    // The match is case sensitive; if the text is not in the list, the selection stays as it was.
    const int gothic = m_fontList->FindString(UiStrings::kFontDisplayGothic, true);
    if (gothic != wxNOT_FOUND)
        m_fontList->SetSelection(gothic);
    m_colourButton->SetColour1(zowx::IntToColour(0), true);
}

// Turns the state of the controls into an item. It must run while the dialog object still exists,
// and gives null when CreateTargetItem has no item to fill.
std::shared_ptr<CZoDynamicTextItem> CDynamicTextDialogBase::BuildDynamicTextItem(bool isNew)
{
    std::shared_ptr<CZoDynamicTextItem> item = CreateTargetItem();
    if (!item)
        return nullptr;
    auto letter = CZoLetter::Create();
    int index = m_fontList->GetSelection();
    // With nothing selected GetSelection gives wxNOT_FOUND (-1), which must not index the table;
    // the first entry is used then.
    if (index < 0 || index >= static_cast<int>(std::size(kFontEntries)))
        index = 0;
    letter->SetString(NPropId::kLetterFont, *kFontEntries[index].face);
    letter->SetDouble(NPropId::kCenterX, kLetterLeft);
    letter->SetDouble(NPropId::kCenterY, kLetterTop);
    // The item's own text is the shown name of the font, while the letter above holds the face to
    // draw with.
    item->SetString(NPropId::kDynTextText, *kFontEntries[index].shown);
    // The variable item's field names its variable; the other kinds keep theirs.
    item->SetString(NPropId::kDynTextVariable,
                    m_nameField ? m_nameField->GetValue().Strip(wxString::both) : m_variableName);
    item->SetInt(NPropId::kDynTextKind, m_kind);
    // The boxes have three states, and only a checked one sets its bit; an undetermined box counts
    // as off.
    const int style = (m_boldBox->Get3StateValue() == wxCHK_CHECKED ? kLetterBold : 0) +
                      (m_italicBox->Get3StateValue() == wxCHK_CHECKED ? kLetterItalic : 0);
    letter->SetInt(NPropId::kLetterStyle, style);
    letter->SetInt(NPropId::kLetterSize, kLetterSize);
    letter->SetInt(NPropId::kLetterColor, static_cast<int>(zowx::ColourToInt(m_colourButton->GetColour1(), 0)));
    letter->SetDouble(NPropId::kAlpha, kOpaque);
    item->SetStyleLetter(letter);
    const CZoFixedGeometryItem::TPoint size(kItemWidth, kItemHeight);
    // A new item gets its centre at (100, 50), which puts its top left corner at the origin. An
    // edited one keeps the centre and size its copy came with; the original size is set for both.
    if (isNew) {
        item->SetCenter(CZoFixedGeometryItem::TPoint(kItemWidth / 2, kItemHeight / 2));
        item->SetSize(size);
    }
    item->SetOriginalSize(size);
    return item;
}

// Accepts "_a1" and "$x"; refuses an empty name and "1a".
bool CDynamicTextDialogBase::IsVariableName(const wxString& name)
{
    if (name.empty() || wxIsdigit(name[0]))
        return false;
    // The limit of 128 comes first because wxIsalnum may also accept letters outside ASCII, such
    // as accented ones.
    for (const wxUniChar c : name)
        if (!(c < 128 && (wxIsalnum(c) || c == '_' || c == '$')))
            return false;
    return true;
}

// wxWidgets calls this when OK is pressed; returning false keeps the dialog open with the focus
// back in the name field.
bool CDynamicTextDialogBase::Validate()
{
    if (!wxDialog::Validate())
        return false;
    // Strips the name exactly as BuildDynamicTextItem does, so the text that was checked is the
    // text that gets stored: " total " passes and becomes "total".
    if (!m_nameField || IsVariableName(m_nameField->GetValue().Strip(wxString::both)))
        return true;
    GetViewDialogs().ShowMessage(kMsgBadVariableName, wxOK | wxICON_EXCLAMATION);
    m_nameField->SetFocus();
    return false;
}

std::shared_ptr<CZoDynamicTextItem> CDynamicTextDialogBase::RunDialog(wxWindow* parent, bool isNew)
{
    if (!Create(parent))
        return nullptr;
    CentreOnParent();
    // Lives until the return, so it covers the modal loop as well as the building of the item.
    CFramesDisabler disabler;
    return ShowModal() == wxID_OK ? BuildDynamicTextItem(isNew) : nullptr;
}

// ---- New and edit -----------------------------------------------------------------

CNewDynamicTextDialog::CNewDynamicTextDialog(int kind)
{
    // Any other kind leaves m_kind at its initial value; the name is then chosen from m_kind
    // rather than from the argument, so the two agree.
    if (kind == kAddresseeKind || kind == kMessageKind)
        m_kind = kind;
    m_variableName = VariableOfKind(m_kind);
}

std::shared_ptr<CZoDynamicTextItem> CNewDynamicTextDialog::Run(wxWindow* parent, int kind)
{
    CNewDynamicTextDialog dialog(kind);
    return dialog.RunDialog(parent, true);
}

std::shared_ptr<CZoDynamicTextItem> CNewDynamicTextDialog::CreateTargetItem()
{
    return CZoDynamicTextItem::Create();
}

wxString CNewDynamicTextDialog::GetTitle() const
{
    return UiStrings::kTitleNewPrefix + KindName(m_kind);
}

std::shared_ptr<CZoDynamicTextItem> CEditDynamicTextDialog::Run(wxWindow* parent,
                                                                const std::shared_ptr<CZoDynamicTextItem>& item)
{
    if (!item)
        return nullptr;
    CEditDynamicTextDialog dialog(item);
    return dialog.RunDialog(parent, false);
}

bool CEditDynamicTextDialog::Create(wxWindow* parent)
{
    // Must come before the base Create, which picks the title and rows by the kind and fills the
    // name field from m_variableName.
    m_kind = m_item->GetInt(NPropId::kDynTextKind);
    m_variableName = m_item->GetString(NPropId::kDynTextVariable);
    if (!CDynamicTextDialogBase::Create(parent))
        return false;
    LoadFromItem();
    return true;
}

void CEditDynamicTextDialog::LoadFromItem()
{
    // An item without a style letter shows the defaults from InitControls.
    const std::shared_ptr<CZoLetter> letter = m_item->GetStyleLetter();
    if (!letter)
        return;
    // Items keep the face a list entry stands for: map it back.
    const int entry = EntryOfFace(letter->GetString(NPropId::kLetterFont));
    // An unknown face leaves the default entry selected.
    if (entry != wxNOT_FOUND)
        m_fontList->SetSelection(entry);
    const int style = letter->GetInt(NPropId::kLetterStyle);
    m_boldBox->Set3StateValue((style & kLetterBold) ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    m_italicBox->Set3StateValue((style & kLetterItalic) ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    m_colourButton->SetColour1(zowx::IntToColour(static_cast<std::uint32_t>(letter->GetInt(NPropId::kLetterColor))),
                               true);
}

std::shared_ptr<CZoDynamicTextItem> CEditDynamicTextDialog::CreateTargetItem()
{
    // The letters are left out because BuildDynamicTextItem sets a fresh style letter. A null
    // result here makes Run return null, just as Cancel does.
    return std::dynamic_pointer_cast<CZoDynamicTextItem>(m_item->CreateCopyWithoutLetters());
}

wxString CEditDynamicTextDialog::GetTitle() const
{
    return UiStrings::kTitleEditPrefix + KindName(m_kind);
}
