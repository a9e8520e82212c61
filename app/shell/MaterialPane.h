#pragma once
// The material pane's two parts in their plainest form: the category
// notebook (a tab per folder of "material" beside the program) and the
// thumbnail list that the chosen category fills.
#include <wx/listctrl.h>
#include <wx/notebook.h>

class CMaterialListView : public wxListCtrl
{
public:
    // A non-positive icon width or height means 48.
    CMaterialListView(wxWindow* parent, long style, wxSize iconSize, const wxString& name);
    wxSize GetIconSize() const { return m_iconSize; }

private:
    wxSize m_iconSize;
};

class CMaterialBigCategoryTab : public wxNotebook
{
public:
    static constexpr int kWindowId = 10002;
    CMaterialBigCategoryTab(wxWindow* parent, CMaterialListView* list, const wxString& name);

    // The folder that holds the categories: "material" beside the program.
    static wxString GetMaterialFolder();

private:
    // Kept for the pane's owner; nothing here reads it yet.
    [[maybe_unused]] CMaterialListView* m_list;
};
