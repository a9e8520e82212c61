#pragma once
// The variables of a movie clip, drawing pad or the document: names and
// default values listed, added, edited and deleted. The dialog edits the
// caller's records in place; the view turns them into one command.
#include "view/ViewDialogs.h"

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class wxListCtrl;
class wxToolBar;
class wxUpdateUIEvent;
class wxCommandEvent;

typedef std::vector<SVariableRecord> VariableRecords;

namespace NEditVariableSettings
{
enum
{
    kIdAdd = 28928,
    kIdEdit = 28929,
    kIdDelete = 28930,
    kIdList = 28931,
};

class CDialog : public wxDialog
{
public:
    CDialog(wxWindow* parent, VariableRecords& records);

    wxSizer* CreateMainSizer(wxWindow* parent);
    wxToolBar* CreateToolBar();
    void Build(wxWindow* parent);
    void FillList();

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);

    // The selected rows, ascending.
    std::vector<int> GetSelectedRows() const;

private:
    // The property dialog over the name and value until the name is
    // acceptable (true) or the user cancels (false). skipRow is the row
    // being edited, which may keep its own name.
    bool AskVariable(wxString& name, double& value, int skipRow);

    wxListCtrl* m_list = nullptr;
    VariableRecords* m_records;

    wxDECLARE_EVENT_TABLE();
};
}  // namespace NEditVariableSettings

// Runs the dialog over the records while the other document frames are
// disabled; true when closed with OK.
bool RunVariableDialog(wxWindow* parent, VariableRecords& records);

// A new id from the time in seconds, above 32767 and unused in the list.
int NewVariableId(const VariableRecords& records, std::int32_t now);
int NewVariableId(const VariableRecords& records);
// The value as the list shows it: "%d" when whole, else "%.3f".
wxString FormatVariableValue(double value);
// What is wrong with the name for a variable of the list (skipping the row
// being edited); empty when it is a valid, unused script identifier.
wxString CheckVariableName(const wxString& name, const VariableRecords& records, int skipRow);
