/*
 * Lets the user add, edit and delete named number variables in a list, and gives them ids and
 * checked names. Build makes the window, the tool bar and the list; after that the handlers change
 * the caller's records directly and call FillList, which rebuilds the rows, so a row number is
 * also an index into the records. Adding and editing share AskVariable, which repeats its question
 * until CheckVariableName finds no problem or the user gives up. The result of RunVariableDialog
 * tells only whether the dialog was closed with OK.
 */
#include "dialogs/VariableDialog.h"

#include "dialogs/DialogCommon.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "foundation/geom/Geometry.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/GenDialog.h"
#include "platform/ascompiler/as_ast.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <ctime>

namespace NEditVariableSettings
{
namespace
{
constexpr int kMargin = 8;
// Ids up to this one are never given to new variables.
constexpr std::int32_t kHighestReservedId = 32767;
// Names are checked as the compiler reads identifiers of movies from this
// version on.
constexpr int kNameCheckSwfVersion = 6;

const wxString kBadNameMessage =
    L"A variable name must start with a letter, \"_\" or \"$\", go on with letters, digits, \"_\" or \"$\", and "
    L"must not be a word of the script language.";
const wxString kDuplicateNameFormat = L"There is already a variable named \"%1%\".";
}  // namespace

wxBEGIN_EVENT_TABLE(CDialog, wxDialog) EVT_MENU(kIdAdd, CDialog::OnAdd) EVT_MENU(kIdEdit, CDialog::OnEdit)
    EVT_MENU(kIdDelete, CDialog::OnDelete) EVT_UPDATE_UI(kIdDelete, CDialog::OnUpdateNeedsSelection)
        EVT_UPDATE_UI(kIdEdit, CDialog::OnUpdateNeedsSelection) wxEND_EVENT_TABLE()

            CDialog::CDialog(wxWindow* parent, VariableRecords& records)
    : m_records(&records)
{
    // The base was default-constructed and has no window yet; Build has CreateMainSizer call
    // Create first, since the tool bar and the list need this dialog as their parent.
    Build(parent);
}

wxSizer* CDialog::CreateMainSizer(wxWindow* parent)
{
    Create(parent, wxID_ANY, UiStrings::kTitleEditVariables, wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog");
    return SetMarginSizer(this);
}

wxToolBar* CDialog::CreateToolBar()
{
    auto* bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NOICONS | wxTB_NODIVIDER, "toolbar");
    const struct
    {
        int id;
        wxString label;
    } tools[] = {{kIdAdd, UiStrings::kButtonAdd + UiStrings::kListEllipsis},
                 {kIdEdit, UiStrings::kButtonEdit + UiStrings::kListEllipsis},
                 {0, wxString()},
                 {kIdDelete, UiStrings::kButtonDelete}};
    for (const auto& tool : tools) {
        if (tool.id == 0)
            bar->AddSeparator();
        else
            bar->AddTool(tool.id, tool.label, wxNullBitmap, wxString());
    }
    bar->Realize();
    return bar;
}

void CDialog::Build(wxWindow* parent)
{
    wxSizer* sizer = CreateMainSizer(parent);
    sizer->Add(CreateToolBar(), 0, wxEXPAND);
    sizer->Add(kMargin, kMargin);
    m_list =
        new wxListCtrl(this, kIdList, wxDefaultPosition, wxDefaultSize, wxLC_REPORT, wxDefaultValidator, "listCtrl");
    m_list->AppendColumn(UiStrings::kColumnVariableName, wxLIST_FORMAT_LEFT);
    m_list->AppendColumn(UiStrings::kColumnDefaultValue, wxLIST_FORMAT_LEFT);
    sizer->Add(m_list, 1, wxEXPAND);
    sizer->Add(kMargin, kMargin);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    sizer->Add(kMargin, kMargin);
    FillList();
}

void CDialog::FillList()
{
    m_list->DeleteAllItems();
    for (size_t i = 0; i < m_records->size(); ++i) {
        const long row = m_list->InsertItem(static_cast<long>(i), (*m_records)[i].name);
        m_list->SetItem(row, 1, FormatVariableValue((*m_records)[i].value));
    }
}

std::vector<int> CDialog::GetSelectedRows() const
{
    std::vector<int> rows;
    // The search starts before the first row at -1 and goes on from the last hit, so the rows come
    // out in ascending order, which OnDelete counts on.
    for (long row = m_list ? m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1; row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(row));
    return rows;
}

// On false the name and value may already hold typed text, so callers pass locals and store them
// only on true. skipRow is the row being edited, or -1 for a new variable.
bool CDialog::AskVariable(wxString& name, double& value, int skipRow)
{
    for (;;) {
        zowx::CGenDialog dialog;
        dialog.SetTitle(UiStrings::kTitleVariableProperty);
        dialog.Add(zowx::GenDialogDetail::NewTextItem(UiStrings::kColumnVariableName, &name))
            .Add(zowx::GenDialogDetail::NewFixedValueItem(&value));
        int answer;
        {
            // The inner block ends the disabler's life before the name is checked and a message
            // may be shown.
            CFramesDisabler disabler;
            answer = dialog.ShowModal(this);
        }
        if (answer != wxID_OK)
            return false;
        const wxString problem = CheckVariableName(name, *m_records, skipRow);
        if (problem.empty())
            return true;
        // Asked again with what the user typed, so nothing is lost.
        zowx::ShowMessage(problem, wxOK | wxICON_WARNING);
    }
}

void CDialog::OnAdd(wxCommandEvent&)
{
    wxString name;
    double value = 0;
    if (!AskVariable(name, value, -1))
        return;
    m_records->push_back({name, NewVariableId(*m_records), value});
    FillList();
}

void CDialog::OnEdit(wxCommandEvent&)
{
    const std::vector<int> rows = GetSelectedRows();
    // With several rows selected, the first one is edited.
    if (rows.empty() || rows.front() >= static_cast<int>(m_records->size()))
        return;
    SVariableRecord& record = (*m_records)[rows.front()];
    wxString name = record.name;
    double value = record.value;
    if (!AskVariable(name, value, rows.front()))
        return;
    record.name = name;
    record.value = value;  // the id stays the variable's
    FillList();
}

void CDialog::OnDelete(wxCommandEvent&)
{
    const std::vector<int> rows = GetSelectedRows();
    // Goes from the last row up, as erasing shifts the records behind: with rows 1 and 3 selected,
    // erasing 1 first would move record 3 to index 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row < static_cast<int>(m_records->size()))
            m_records->erase(m_records->begin() + *row);
    FillList();
}

void CDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_list && m_list->GetSelectedItemCount() > 0);
}
}  // namespace NEditVariableSettings

bool RunVariableDialog(wxWindow* parent, VariableRecords& records)
{
    NEditVariableSettings::CDialog dialog(parent, records);
    CFramesDisabler disabler;
    return dialog.ShowModal() == wxID_OK;
}

// Counts up from now past ids in use, searching from the first record again after each step
// because the records need not be in id order. With now at 5 the search starts at 32768; if 32768
// and 32769 are taken, the result is 32770. The reserved range is tested in every round since a
// negative candidate can count up into it: a taken -1 leads to 0 and so to 32768.
int NewVariableId(const VariableRecords& records, std::int32_t now)
{
    std::int32_t candidate = now;
    for (bool taken = true; taken;) {
        if (candidate >= 0 && candidate <= NEditVariableSettings::kHighestReservedId)
            candidate = NEditVariableSettings::kHighestReservedId + 1;
        taken = false;
        for (const SVariableRecord& record : records)
            if (record.id == candidate) {
                taken = true;
                ++candidate;
                break;
            }
    }
    return candidate;
}

int NewVariableId(const VariableRecords& records)
{
    return NewVariableId(records, static_cast<std::int32_t>(std::time(nullptr)));
}

// 3.0 shows as 3, while 2.5 differs from its rounded value and shows as 2.500, with a point as
// decimal sign in every locale.
wxString FormatVariableValue(double value)
{
    const int whole = zowx::geom::RoundToInt(value);
    if (whole == value)
        return wxString::Format("%d", whole);
    return wxString::FromCDouble(value, 3);
}

wxString CheckVariableName(const wxString& name, const VariableRecords& records, int skipRow)
{
    bool valid = false;
    try {
        const auto tokens = qzas::Tokenize(name.utf8_str(), NEditVariableSettings::kNameCheckSwfVersion);
        // The name must read as one identifier followed by the end mark, so two words fail.
        // Comparing the text as well refuses input of which the identifier is only a part.
        valid = tokens.size() == 2 && tokens[0].kind == qzas::ETok::Ident && tokens[0].text == name.utf8_string() &&
                tokens[1].kind == qzas::ETok::End;
    } catch (const std::exception&) {
        valid = false;
    }
    if (!valid)
        return NEditVariableSettings::kBadNameMessage;
    // Names that differ only in case count as the same, so Score clashes with score. The skipped
    // row lets an edited variable keep its own name.
    for (size_t i = 0; i < records.size(); ++i)
        if (static_cast<int>(i) != skipRow && records[i].name.IsSameAs(name, false))
            return zolib::FormatText(NEditVariableSettings::kDuplicateNameFormat, name);
    return wxString();
}
