#pragma once
// The material pane: a notebook with a tab per folder of "material" beside
// the program, whose one page is the list of that tab's categories; choosing
// a category fills the thumbnail list of its materials (dialogs/
// TemplateListView.h), which adds them to the page when activated and drags
// them onto the stage.
#include "view/StageDrop.h"
#include "dialogs/TemplateListView.h"

#include <wx/listctrl.h>
#include <wx/notebook.h>

#include <vector>

// A tab: its folder and whether its materials are backgrounds.
struct SMaterialTab
{
    wxString folder;
    bool background = false;
};

class CMaterialCategoryListView : public wxListView
{
public:
    CMaterialCategoryListView(wxWindow* parent, CMaterialListView* materials, const wxString& name);
    ~CMaterialCategoryListView() override;

    // The categories of the tab; the first one is selected and shown.
    virtual void Fill(const SMaterialTab& tab);
    // Frees every item's folder and the items.
    virtual void Clear();

    // The folder of the category at the index; empty outside the list.
    wxString GetCategoryFolder(long index) const;
    int GetMaterialKind() const { return m_materialKind; }
    long GetHighlighted() const { return m_selected; }

    // Highlights the category and shows its materials; the category already
    // shown is left as it is.
    void ShowCategory(long index);

private:
    void OnSelected(wxListEvent& event);

    int m_materialKind = 0;
    CMaterialListView* m_materials;
    long m_selected = -1;

    wxDECLARE_EVENT_TABLE();
};

class CMaterialBigCategoryTab : public wxNotebook
{
public:
    static constexpr int kWindowId = 10002;
    CMaterialBigCategoryTab(wxWindow* parent, CMaterialListView* materials, const wxString& name,
                            const wxString& folder = GetMaterialFolder());
    ~CMaterialBigCategoryTab() override;

    // Makes a tab per sub-folder of the material folder.
    virtual void FillTabs();

    const std::vector<SMaterialTab>& GetTabs() const { return m_tabs; }
    CMaterialCategoryListView* GetCategoryList() const { return m_categories; }

    // The caption and background flag of a tab or category folder's
    // title.txt (line 1, and line 2 "background" in any letter case); an
    // empty caption when there is no such file.
    static std::pair<wxString, bool> ReadTitle(const wxString& folder);

    // The captions take the font, and show whole or shortened by what the
    // notebook's width holds in it.
    bool SetFont(const wxFont& font) override;

private:
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnSize(wxSizeEvent& event);
    // The captions show whole when the toolkit lays them out whole within
    // the width, and shorten otherwise; measured anew each time, so a
    // caption font or theme taken since never leaves whole captions in a
    // notebook narrower than they need.
    void FitTabCaptions(int width);
    void ShowListOn(int tab);
    // Takes the category list off every page, hidden beside the notebook.
    void ParkList();

    wxString m_folder;
    std::vector<SMaterialTab> m_tabs;
    CMaterialCategoryListView* m_categories;
    bool m_ready = false;

    wxDECLARE_EVENT_TABLE();
};
