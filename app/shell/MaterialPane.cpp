/*
 * Builds the category tabs from the disk: the notebook's constructor takes the path from
 * GetMaterialFolder, SubFolders lists the folders in it, and each name becomes the label of an
 * empty page. The disk is read once, during construction, so folders added later do not appear in
 * an open window.
 */
#include "app/shell/MaterialPane.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int kDefaultIcon = 48;
const wxColour kNotebookBackground(228, 236, 246);
const char* const kMaterialFolderName = "material";

std::vector<wxString> SubFolders(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir;
    // Testing for the folder first matters because wxDir::Open logs an error for a missing one;
    // here the list just stays empty.
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        names.push_back(name);
    // wxDir promises no order, so the sort fixes the order of the tabs.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

CMaterialListView::CMaterialListView(wxWindow* parent, long style, wxSize iconSize, const wxString& name)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, name),
      m_iconSize(iconSize.x > 0 && iconSize.y > 0 ? iconSize : wxSize(kDefaultIcon, kDefaultIcon))
{}

CMaterialBigCategoryTab::CMaterialBigCategoryTab(wxWindow* parent, CMaterialListView* list, const wxString& name)
    : wxNotebook(parent, kWindowId, wxDefaultPosition, wxDefaultSize, 0, name), m_list(list)
{
    SetBackgroundColour(kNotebookBackground);
    for (const wxString& category : SubFolders(GetMaterialFolder()))
        AddPage(new wxPanel(this), category);
    // Without a single category there is no page 0 to select.
    if (GetPageCount() > 0)
        SetSelection(0);
}

wxString CMaterialBigCategoryTab::GetMaterialFolder()
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    return program.GetPath() + wxFileName::GetPathSeparator() + kMaterialFolderName;
}
