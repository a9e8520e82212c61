/*
 * Lets the user choose a page size, for a new document or for an open one. For a new one, presets
 * are loaded from an INI file into a map sorted by order; the combo box lists them in map order,
 * and a selection index leads back to a preset by walking the map, so list and map must stay in
 * step. On OK the list's text is resolved first, to a preset or a typed size, and only then is the
 * choice read. The dialog for an open document fills a width list and a height field from the
 * document, and refuses to close on a size that is not positive.
 */
#include "dialogs/DocSizeDialogs.h"

#include "view/document/MovieSize.h"
#include "model/document/TargetPlayer.h"
#include "view/ViewDialogs.h"
#include "foundation/base/Environment.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ComboBox.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"

#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace
{
constexpr wxChar kPresetFileName[] = wxT("PresetSizes.txt");
// What the New dialog tells when presets cannot be read: the file, then the
// groups left out, or the size the new page takes without presets.
const wxString kMsgPresetsLeftOut = wxS("These page sizes in %1% cannot be read and are left out:\n%2%");
const wxString kMsgNoPresets = wxS("No page size could be read from %1%; the new page is %2% x %3% pixels.");
// What the New dialog tells of a typed text that is no size.
const wxString kMsgTypedSize =
    wxS("Type the page size as width \u00D7 height in pixels, such as 640\u00D7480 (or 640x480), each from 1 to %1%.");
constexpr wxChar kDialogName[] = wxT("dialog");
constexpr wxChar kComboName[] = wxT("comboBox");
constexpr wxChar kKeyWidth[] = wxT("width");
constexpr wxChar kKeyHeight[] = wxT("height");
constexpr wxChar kKeyOrder[] = wxT("order");
constexpr wxChar kKeyVersion[] = wxT("version");
// Limits each side of a preset and of a typed size alike; the message about a bad typed size
// quotes it.
constexpr int kMaxPresetSize = 2880;
constexpr int kSpacer = 8;
constexpr int kGridGap = 4;
constexpr int kGridColumns = 3;
const wxString kDecimalPattern = wxS("%1%");

void AddSpacer(wxSizer* sizer)
{
    sizer->Add(kSpacer, kSpacer, 0, 0);
}

int ReadInt(wxFileConfig& config, const wxString& key)
{
    long value = 0;
    // Read fails for an absent key and for a value that is no number. Both count as 0, which
    // IsPresetSize later refuses for a width or height.
    if (!config.Read(key, &value, 0L))
        return 0;
    // long can be wider than int. Without the clamp, 4294967846 would narrow to a believable 550;
    // clamped to INT_MAX, it is refused as a size.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool IsPresetSize(int value)
{
    return value > 0 && value <= kMaxPresetSize;
}

// The squared distance of a preset's size from the wanted size.
long long DistanceOf(const SPresetSize& preset, int width, int height)
{
    const long long dw = preset.width - width;
    const long long dh = preset.height - height;
    // The root is not needed, since distances are only compared with each other. From 550 x 412 to
    // 640 x 480 it is 90 * 90 + 68 * 68 = 12724.
    return dw * dw + dh * dh;
}

// Return in a list of the dialog presses its default button, also after an
// entry was chosen from the open list: GTK then leaves the keyboard with a
// part of the list that opens it again on Return, so the list takes the
// keyboard again as a whole.
void KeepReturnForTheDefaultButton(wxDialog* dialog)
{
    // The close-up event is a command event and travels up to the dialog, so one binding serves
    // the combo boxes inside it. CallAfter puts the focus change off until the toolkit has
    // finished handling the closing.
    dialog->Bind(wxEVT_COMBOBOX_CLOSEUP, [](wxCommandEvent& event) {
        event.Skip();
        if (auto* list = wxDynamicCast(event.GetEventObject(), wxComboBox))
            list->CallAfter([list] { list->SetFocus(); });
    });
}

// A number of a typed size, read from at, which moves past it.
std::optional<int> ReadSizeNumber(const wxString& text, size_t& at)
{
    const size_t start = at;
    long value = 0;
    // Reads five digits at most, which keeps value small however long the text is.
    while (at < text.length() && text[at] >= '0' && text[at] <= '9' && at - start < 5)
        value = value * 10 + (text[at++] - '0');
    // Refuses three cases: no digit at all, a sixth digit still waiting, and a number outside 1 to
    // 2880. So "00640" is 640, but "000640" is refused for its length. The position has moved past
    // the digits read even when the number is refused.
    if (at == start || (at < text.length() && text[at] >= '0' && text[at] <= '9') || !IsPresetSize(int(value)))
        return std::nullopt;
    return int(value);
}

void SkipBlanks(const wxString& text, size_t& at)
{
    while (at < text.length() && text[at] == ' ')
        ++at;
}

// A horizontal line between the content and the buttons.
void AddSeparatorLine(wxWindow* parent, wxSizer* sizer)
{
    sizer->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
               wxEXPAND | wxLEFT | wxRIGHT | wxTOP);
}
}  // namespace

PresetSizeMap LoadPresetSizes(const wxString& path, std::vector<wxString>* unreadable)
{
    PresetSizeMap presets;
    // Tested before opening, because wxWidgets logs an error when a stream is opened on a missing
    // file.
    if (!wxFileName::FileExists(path))
        return presets;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return presets;
    // wxConvAuto goes by a byte order mark if there is one and otherwise tries UTF-8 first, so
    // preset names may hold characters beyond ASCII.
    wxFileConfig config(stream, wxConvAuto());
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie)) {
        config.SetPath(wxS("/") + group);
        SPresetSize preset;
        preset.name = group;
        preset.width = ReadInt(config, kKeyWidth);
        preset.height = ReadInt(config, kKeyHeight);
        const int order = ReadInt(config, kKeyOrder);
        preset.version = ReadInt(config, kKeyVersion);
        // GetNextGroup lists the groups below the current path, so the path must be back at the
        // root before the loop goes on; otherwise it would look for groups inside this preset.
        config.SetPath(wxS("/"));
        // emplace keeps an entry that already has this order. Groups without an order all read as
        // 0, so only the first of them is kept, and the later ones are not reported as unreadable.
        if (IsPresetSize(preset.width) && IsPresetSize(preset.height))
            presets.emplace(order, preset);
        else if (unreadable)
            unreadable->push_back(group);
    }
    return presets;
}

wxString GetPresetSizesPath()
{
    wxFileName path(zowx::GetProgramFileName());
    // Replaces only the name and extension, so the program's directory stays.
    path.SetFullName(kPresetFileName);
    return path.GetFullPath();
}

wxString FormatPresetLabel(const SPresetSize& preset)
{
    // TakeListText compares the list's text with this same label to find the preset again, so the
    // list's entries must be made by this function too.
    return zolib::FormatText(UiStrings::kPresetSizeFormat, preset.name, preset.width, preset.height);
}

wxString FormatValue(int value)
{
    return zolib::FormatText(kDecimalPattern, value);
}

std::optional<wxSize> ParseTypedPageSize(const wxString& typed)
{
    // Trim changes the string in place, hence the copy. For " 640 x 480 " the trimmed text is "640
    // x 480": the width ends at position 3, the sign is at 4, and the height runs from 6 to the
    // end at 9.
    const wxString text = wxString(typed).Trim(true).Trim(false);
    size_t at = 0;
    const std::optional<int> width = ReadSizeNumber(text, at);
    SkipBlanks(text, at);
    if (!width || at >= text.length() || (text[at] != 'x' && text[at] != 'X' && text[at] != wxUniChar(0x00D7)))
        return std::nullopt;
    ++at;
    SkipBlanks(text, at);
    const std::optional<int> height = ReadSizeNumber(text, at);
    // The height must end the text, so "640x480px" is refused rather than read as 640 x 480.
    if (!height || at != text.length())
        return std::nullopt;
    return wxSize(*width, *height);
}

// ---- CDocSizeSelectorDlg

// clang-format off
wxBEGIN_EVENT_TABLE(CDocSizeSelectorDlg, wxDialog)
    EVT_COMBOBOX(CDocSizeSelectorDlg::kPresetListId, CDocSizeSelectorDlg::OnSelect)
    EVT_LISTBOX(CDocSizeSelectorDlg::kPresetListId, CDocSizeSelectorDlg::OnSelect)
    EVT_LISTBOX_DCLICK(CDocSizeSelectorDlg::kPresetListId, CDocSizeSelectorDlg::OnDoubleClick)
    EVT_INIT_DIALOG(CDocSizeSelectorDlg::OnInitDialog)
    EVT_BUTTON(wxID_OK, CDocSizeSelectorDlg::OnOk)
    EVT_TEXT_ENTER(CDocSizeSelectorDlg::kPresetListId, CDocSizeSelectorDlg::OnOk)
wxEND_EVENT_TABLE()
    // clang-format on

    CDocSizeSelectorDlg::CDocSizeSelectorDlg(wxWindow* parent, const wxString& presetsPath)
    : wxDialog(parent, wxID_ANY, UiStrings::kTitleNew, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               kDialogName),
      m_presets(LoadPresetSizes(presetsPath, &m_unreadable)), m_presetsPath(presetsPath)
{
    CreateControls();
}

void CDocSizeSelectorDlg::CreateControls()
{
    // The nested sizers put a fixed spacer on each side of the inner column, which holds the
    // prompt, the list, the line and the buttons.
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    AddSpacer(content);
    content->Add(middle, 1, wxEXPAND);
    AddSpacer(content);
    AddSpacer(middle);
    middle->Add(inner, 1, wxEXPAND);
    AddSpacer(middle);

    inner->Add(new wxStaticText(this, wxID_ANY, UiStrings::kNewDocSizePrompt));
    AddSpacer(inner);
    wxArrayString labels;
    for (const auto& entry : m_presets)
        labels.Add(FormatPresetLabel(entry.second));
    // The list also takes a typed size; Return in it presses OK.
    m_list = new zowx::CZoComboBox(this, kPresetListId, wxString(), wxDefaultPosition, wxDefaultSize, labels,
                                   wxCB_DROPDOWN | wxTE_PROCESS_ENTER, wxDefaultValidator, kComboName);
    inner->Add(m_list, 1, wxEXPAND);

    // The preset nearest the chosen size; the earlier one on a tie.
    int best = -1;
    long long bestDistance = 0;
    int index = 0;
    for (const auto& entry : m_presets) {
        const long long distance = DistanceOf(entry.second, m_width, m_height);
        // The first preset is taken whatever its distance, so bestDistance needs no special start
        // value. With the default 550 x 412, a preset of 640 x 480 (12724) wins over one of 320 x
        // 240 (82484).
        if (best < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
        ++index;
    }
    if (best >= 0) {
        // SetSelection raises no selection event, so OnSelect does not run and the preset has to
        // be applied by hand. From here on its size replaces the defaults.
        m_list->SetSelection(best);
        ApplySelection();
    }

    AddSpacer(inner);
    AddSeparatorLine(this, inner);
    AddSpacer(inner);
    inner->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT);
    SetSizerAndFit(content);
    KeepReturnForTheDefaultButton(this);
}

void CDocSizeSelectorDlg::ApplySelection()
{
    const int selection = m_list ? m_list->GetSelection() : wxNOT_FOUND;
    // With no entry selected, as after free typing, the size and version stay as they were.
    if (selection < 0 || static_cast<size_t>(selection) >= m_presets.size())
        return;
    auto preset = m_presets.begin();
    // Labels were added in map order, so the selection index counts the same steps from the map's
    // start.
    std::advance(preset, selection);
    m_width = preset->second.width;
    m_height = preset->second.height;
    m_version = preset->second.version;
    TransferDataToWindow();
}

SChosenDocSize CDocSizeSelectorDlg::GetChoice() const
{
    // The version is turned into a player code only here; m_version keeps the number as the
    // presets file gave it.
    return SChosenDocSize{m_width, m_height, GetTargetPlayerCode(m_version)};
}

void CDocSizeSelectorDlg::OnSelect(wxCommandEvent& event)
{
    // Only the preset list's own choice: another control of the same id
    // chooses no preset.
    if (m_list && event.GetEventObject() == m_list)
        ApplySelection();
}

void CDocSizeSelectorDlg::OnDoubleClick(wxCommandEvent& event)
{
    // Accepts the double click only when it comes from the preset list and names the entry that is
    // selected, so that the size taken is the one clicked.
    if (!m_list || event.GetEventObject() != m_list || event.GetInt() != m_list->GetSelection())
        return;
    ApplySelection();
    // OnOk does not look at its event, so a bare one is enough. The direct call runs the same
    // checks as the button.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    OnOk(ok);
}

void CDocSizeSelectorDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The event is not skipped, so the toolkit's default handler does not run and its transfer to
    // the controls is done here.
    TransferDataToWindow();
    if (m_list)
        m_list->SetFocus();
}

bool CDocSizeSelectorDlg::TakeListText()
{
    if (!m_list)
        return true;
    const wxString text = m_list->GetValue();
    // Without presets the list is empty and the defaults stand.
    if (text.empty() && m_presets.empty())
        return true;
    int index = 0;
    for (const auto& entry : m_presets) {
        // Labels are tried before typed sizes, because a label starts with the preset's name and
        // would not normally parse as a size. Selecting the match again and applying it also
        // restores the preset's version.
        if (FormatPresetLabel(entry.second) == text) {
            m_list->SetSelection(index);
            ApplySelection();
            return true;
        }
        ++index;
    }
    // A typed size keeps the target of the preset chosen before.
    if (const std::optional<wxSize> size = ParseTypedPageSize(text)) {
        m_width = size->GetWidth();
        m_height = size->GetHeight();
        return true;
    }
    GetViewDialogs().ShowMessage(zolib::FormatText(kMsgTypedSize, kMaxPresetSize), wxOK | wxICON_ERROR);
    // The refused text is selected as a whole, so that the next typing replaces it while the
    // dialog stays open.
    m_list->SetFocus();
    m_list->SelectAll();
    return false;
}

void CDocSizeSelectorDlg::OnOk(wxCommandEvent&)
{
    // TakeListText comes first because it settles the size members that GetChoice reads. The first
    // step to fail leaves the dialog open.
    if (!TakeListText() || !Validate() || !TransferDataFromWindow())
        return;
    // EndModal may be called only on a modal dialog; one shown without a modal loop stores the
    // code and hides itself.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Show(false);
    }
}

wxString CDocSizeSelectorDlg::ProblemText() const
{
    // Tested before the unreadable groups: when every group was left out, the user needs to know
    // the size that applies instead, not the list of names.
    if (m_presets.empty())
        return zolib::FormatText(kMsgNoPresets, m_presetsPath, kDefaultWidth, kDefaultHeight);
    if (m_unreadable.empty())
        return wxString();
    wxString names;
    for (const wxString& name : m_unreadable)
        names += (names.empty() ? wxString() : wxString(wxS(", "))) + name;
    return zolib::FormatText(kMsgPresetsLeftOut, m_presetsPath, names);
}

std::optional<SChosenDocSize> CDocSizeSelectorDlg::Run(wxWindow* parent)
{
    // The constructor already loads the presets, so any problem with them is known and told before
    // the dialog appears.
    CDocSizeSelectorDlg dialog(parent);
    const wxString problem = dialog.ProblemText();
    if (!problem.empty())
        GetViewDialogs().ShowMessage(problem, wxOK | wxICON_WARNING);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetChoice();
}

// ---- NDocSizeMan::CDlg

namespace NDocSizeMan
{

CDlg::CDlg(const std::shared_ptr<CZoDocRoot>& root, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, UiStrings::kTitlePageSize, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               kDialogName),
      m_root(root)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* across = new wxBoxSizer(wxHORIZONTAL);
    auto* content = new wxBoxSizer(wxVERTICAL);
    // The spacers on opposite sides share extra room equally, so the content keeps its own size
    // and stays centred.
    outer->Add(kSpacer, kSpacer, 1, wxEXPAND);
    outer->Add(across, 0, wxEXPAND);
    outer->Add(kSpacer, kSpacer, 1, wxEXPAND);
    across->Add(kSpacer, kSpacer, 1, wxEXPAND);
    across->Add(content, 0, wxEXPAND);
    across->Add(kSpacer, kSpacer, 1, wxEXPAND);

    AddSpacer(content);
    auto* grid = new wxFlexGridSizer(kGridColumns, wxSize(kGridGap, kGridGap));
    AddSizeRows(grid);
    content->Add(grid);
    AddSpacer(content);
    AddSeparatorLine(this, content);
    AddSpacer(content);
    content->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    outer->Fit(this);
    KeepReturnForTheDefaultButton(this);
}

void CDlg::AddSizeRows(wxSizer* grid)
{
    // Without a document both fields start from the smallest size.
    const int width = m_root ? m_root->GetInt(NPropId::kPageWidth) : kMinSize;
    const int height = m_root ? m_root->GetInt(NPropId::kPageHeight) : kMinSize;
    // Adds exactly three cells, label, field and unit, to match kGridColumns; another number would
    // shift every following cell of the grid.
    const auto addRow = [this, grid](const wxString& label, wxWindow* field) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 0, wxEXPAND);
        grid->Add(new wxStaticText(this, wxID_ANY, UiStrings::kUnitPixel), 0, wxALIGN_CENTER_VERTICAL);
    };
    // Kept as a member because GetChosenSize uses the list's selection as an index into it. The
    // entries below must therefore follow the same order.
    m_widths = OfferedPageWidths(width);
    wxArrayString entries;
    for (int offered : m_widths)
        entries.Add(wxString::Format(wxS("%d"), offered));
    m_width = new zowx::CZoComboBox(this, kWidthId, wxString(), wxDefaultPosition, wxDefaultSize, entries,
                                    wxCB_READONLY, wxDefaultValidator, kComboName);
    // A positive page width is among the offered ones, so this finds it exactly. For 0 or less the
    // first entry, 320, is selected.
    const auto notSmaller = std::find_if(m_widths.begin(), m_widths.end(), [width](int w) { return w >= width; });
    m_width->SetSelection(notSmaller == m_widths.end() ? static_cast<int>(m_widths.size()) - 1
                                                       : static_cast<int>(notSmaller - m_widths.begin()));
    addRow(UiStrings::kLabelPageWidth, m_width);
    // A page taller than the field's range keeps its height: the range
    // reaches up to it.
    m_height = new zowx::CZoSpinCtrl(this, kHeightId, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                     kMinSize, std::max(kMaxHeight, height), height,
                                     zowx::CZoSpinCtrl::GetDefaultName());
    addRow(UiStrings::kLabelPageHeight, m_height);
}

wxSize CDlg::GetChosenSize() const
{
    const int selection = m_width ? m_width->GetSelection() : wxNOT_FOUND;
    const bool listed = selection >= 0 && static_cast<size_t>(selection) < m_widths.size();
    // Without a valid selection the first width stands in. An empty list gives 0, which Validate
    // refuses.
    const int width = m_widths.empty() ? 0 : m_widths[listed ? static_cast<size_t>(selection) : 0];
    return wxSize(width, GetSizeFieldValue(m_height));
}

bool CDlg::Validate()
{
    // The toolkit's OK handling calls Validate before it closes the dialog, so returning false
    // keeps it open. The validators of the controls are asked first.
    if (!wxDialog::Validate())
        return false;
    const wxSize size = GetChosenSize();
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        return true;
    GetViewDialogs().ShowMessage(UiStrings::kMsgInvalidPageSize, wxOK | wxICON_ERROR);
    return false;
}

std::vector<int> GetAllowedPageWidths()
{
    // Must stay in ascending order, since OfferedPageWidths finds the place for another width by
    // binary search.
    return {320, 550, 800};
}

std::vector<int> OfferedPageWidths(int current)
{
    std::vector<int> widths = GetAllowedPageWidths();
    // A width of 600 gives 320, 550, 600, 800. For 550 the list stays as it is, so no width
    // appears twice, and 0 or a negative width is not added.
    if (current > 0 && std::find(widths.begin(), widths.end(), current) == widths.end())
        widths.insert(std::lower_bound(widths.begin(), widths.end(), current), current);
    return widths;
}

}  // namespace NDocSizeMan
