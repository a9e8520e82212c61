#include "dialogs/MaterialBrowser.h"

#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textfile.h>

#include <algorithm>

#include <glib-object.h>

#include <dlfcn.h>

namespace
{
const wxColour kPaneBackground(228, 236, 246);
const wxColour kHighlightBackground(0, 0, 246);
constexpr wxChar kTitleFile[] = wxT("title.txt");
constexpr wxChar kBackgroundMark[] = wxT("background");
constexpr wxChar kCategoryCaption[] = wxT("Category");

// The sub-folders, by name so that every system shows them alike.
std::vector<wxString> SubFolders(const wxString& folder)
{
    std::vector<wxString> paths;
    wxDir dir;
    if (folder.empty() || !wxDir::Exists(folder) || !dir.Open(folder))
        return paths;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name))
        paths.push_back(wxFileName(folder, wxString()).GetPath(wxPATH_GET_SEPARATOR) + name);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The toolkit's own headers are not part of the build; its library is
// loaded with wxWidgets, and the few calls the notebook needs are found in it.
using FTabLabel = GtkWidget* (*)(GtkWidget* notebook, GtkWidget* child);
using FChildren = GList* (*)(GtkWidget* container);
using FPreferred = void (*)(GtkWidget* widget, int* minimum, int* natural);

template <typename F> F ToolkitCall(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// PangoEllipsizeMode's "none" and "end".
constexpr int kEllipsizeNone = 0;
constexpr int kEllipsizeEnd = 3;

// Whether the tab captions shorten with an ellipsis at their end or always
// show whole.
void SetTabCaptionsEllipsize(wxNotebook& notebook, int mode)
{
    const GType labelType = g_type_from_name("GtkLabel");
    const auto tabLabel = ToolkitCall<FTabLabel>("gtk_notebook_get_tab_label");
    const auto childrenOf = ToolkitCall<FChildren>("gtk_container_get_children");
    GtkWidget* native = notebook.GetHandle();
    if (!labelType || !tabLabel || !childrenOf || !native)
        return;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i) {
        GtkWidget* tab = tabLabel(native, notebook.GetPage(i)->GetHandle());
        if (!tab)
            continue;
        GList* children = childrenOf(tab);
        for (GList* child = children; child; child = child->next)
            if (G_TYPE_CHECK_INSTANCE_TYPE(child->data, labelType))
                g_object_set(child->data, "ellipsize", mode, nullptr);
        g_list_free(children);
    }
}

// A window's least size as the toolkit measures it: a notebook's with its
// tabs, a list's with the scroll bars around it.
wxSize LeastToolkitSize(wxWindow& window)
{
    const auto preferredWidth = ToolkitCall<FPreferred>("gtk_widget_get_preferred_width");
    const auto preferredHeight = ToolkitCall<FPreferred>("gtk_widget_get_preferred_height");
    GtkWidget* native = window.GetHandle();
    int width = 0;
    int height = 0;
    int natural = 0;
    if (native && preferredWidth && preferredHeight) {
        preferredWidth(native, &width, &natural);
        preferredHeight(native, &height, &natural);
    }
    return wxSize(width, height);
}
}  // namespace

// ---- CMaterialCategoryListView

// clang-format off
wxBEGIN_EVENT_TABLE(CMaterialCategoryListView, wxListView)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, CMaterialCategoryListView::OnSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    CMaterialCategoryListView::CMaterialCategoryListView(wxWindow* parent, CMaterialListView* materials,
                                                         const wxString& name)
    : wxListView(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_LIST | wxLC_SINGLE_SEL, wxDefaultValidator,
                 name),
      m_materials(materials)
{
    SetBackgroundColour(kPaneBackground);
}

CMaterialCategoryListView::~CMaterialCategoryListView()
{
    Clear();
}

void CMaterialCategoryListView::Clear()
{
    m_selected = -1;
    for (long i = 0; i < GetItemCount(); ++i) {
        delete reinterpret_cast<wxString*>(GetItemData(i));
        SetItemPtrData(i, 0);
    }
    DeleteAllItems();
}

void CMaterialCategoryListView::Fill(const SMaterialTab& tab)
{
    Clear();
    if (m_materials)
        m_materials->Clear();
    m_materialKind = tab.background ? 1 : 0;
    for (const wxString& folder : SubFolders(tab.folder)) {
        const bool titled = wxFileName::FileExists(wxFileName(folder, kTitleFile).GetFullPath());
        const wxString caption = titled ? CMaterialBigCategoryTab::ReadTitle(folder).first : wxString(kCategoryCaption);
        const long index = InsertItem(GetItemCount(), caption);
        if (index >= 0)
            SetItemPtrData(index, reinterpret_cast<wxUIntPtr>(new wxString(folder)));
    }
    if (GetItemCount() > 0)
        Select(0);  // the selection event shows the first category
}

wxString CMaterialCategoryListView::GetCategoryFolder(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return wxString();
    const auto* folder = reinterpret_cast<const wxString*>(GetItemData(index));
    return folder ? *folder : wxString();
}

void CMaterialCategoryListView::OnSelected(wxListEvent& event)
{
    ShowCategory(event.GetIndex());
}

void CMaterialCategoryListView::ShowCategory(long index)
{
    if (index == m_selected)
        return;
    if (m_selected >= 0 && m_selected < GetItemCount()) {
        SetItemTextColour(m_selected, *wxBLACK);
        SetItemBackgroundColour(m_selected, kPaneBackground);
    }
    if (index >= 0 && index < GetItemCount()) {
        SetItemTextColour(index, *wxWHITE);
        SetItemBackgroundColour(index, kHighlightBackground);
    }
    m_selected = index;
    Layout();
    if (m_materials) {
        m_materials->Fill(GetCategoryFolder(index), false);
        m_materials->SetMaterialKind(m_materialKind);
    }
}

// ---- CMaterialBigCategoryTab

// clang-format off
wxBEGIN_EVENT_TABLE(CMaterialBigCategoryTab, wxNotebook)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, CMaterialBigCategoryTab::OnPageChanged)
    EVT_SIZE(CMaterialBigCategoryTab::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    CMaterialBigCategoryTab::CMaterialBigCategoryTab(wxWindow* parent, CMaterialListView* materials,
                                                     const wxString& name, const wxString& folder)
    : wxNotebook(parent, kWindowId, wxDefaultPosition, wxDefaultSize, 0, name), m_folder(folder)
{
    SetBackgroundColour(kPaneBackground);
    // Made beside the notebook and moved into the page of the tab shown.
    m_categories = new CMaterialCategoryListView(parent, materials, "listCtrl");
    m_categories->Hide();
    FillTabs();
    if (!m_tabs.empty()) {
        ChangeSelection(0);
        ShowListOn(0);
        m_categories->Fill(m_tabs.front());
    }
    // A theme or caption style taken later changes what the captions need.
    using FStyleUpdated = void (*)(GtkWidget*, gpointer);
    const FStyleUpdated styleUpdated = [](GtkWidget*, gpointer self) {
        auto* tabs = static_cast<CMaterialBigCategoryTab*>(self);
        tabs->FitTabCaptions(tabs->GetSize().x);
    };
    if (GetHandle())
        g_signal_connect(GetHandle(), "style-updated", G_CALLBACK(styleUpdated), this);
    m_ready = true;
}

CMaterialBigCategoryTab::~CMaterialBigCategoryTab()
{
    if (GetHandle())
        g_signal_handlers_disconnect_by_data(GetHandle(), this);
}

std::pair<wxString, bool> CMaterialBigCategoryTab::ReadTitle(const wxString& folder)
{
    const wxString path = wxFileName(folder, kTitleFile).GetFullPath();
    wxTextFile file;
    {
        wxLogNull quiet;
        if (!wxFileName::FileExists(path) || !file.Open(path))
            return {wxString(), false};
    }
    const wxString caption = file.GetLineCount() > 0 ? file.GetLine(0) : wxString();
    const bool background = file.GetLineCount() > 1 && file.GetLine(1).IsSameAs(kBackgroundMark, false);
    return {caption, background};
}

void CMaterialBigCategoryTab::FillTabs()
{
    // The one category list serves every tab. A native notebook page can
    // belong to one tab only, so each tab has a page of its own and the list
    // moves into the page shown.
    ParkList();
    DeleteAllPages();
    m_tabs.clear();
    // Until the toolkit gives a page its size, the page lays the list out at
    // the size it was made with: never less than the list's scroll bars need.
    const wxSize pageSize = LeastToolkitSize(*m_categories);
    int untitled = 0;
    for (const wxString& folder : SubFolders(m_folder)) {
        auto [caption, background] = ReadTitle(folder);
        if (caption.empty())
            caption = zolib::FormatText(UiStrings::kCategoryCaptionFormat, untitled++);
        AddPage(new wxPanel(this, wxID_ANY, wxDefaultPosition, pageSize), caption, false);
        m_tabs.push_back({folder, background});
    }
    SetTabCaptionsEllipsize(*this, kEllipsizeEnd);
    SetMinSize(LeastToolkitSize(*this));
    FitTabCaptions(GetSize().x);
}

void CMaterialBigCategoryTab::FitTabCaptions(int width)
{
    // The least width with every caption whole, as the toolkit lays them out
    // now.
    SetTabCaptionsEllipsize(*this, kEllipsizeNone);
    const int wholeWidth = LeastToolkitSize(*this).x;
    // The material column may be narrower than the captions side by side,
    // and a notebook given less than its least width cannot lay out its
    // tabs: the captions may shorten, and the sizers never give the notebook
    // less than it can lay out with them shortened.
    SetTabCaptionsEllipsize(*this, kEllipsizeEnd);
    // A larger caption font widens that.
    const int shortenedWidth = LeastToolkitSize(*this).x;
    if (shortenedWidth > GetMinSize().x)
        SetMinSize(wxSize(shortenedWidth, GetMinSize().y));
    // Decided before the toolkit is given the width, so the notebook never
    // lays out whole captions in less room than they need.
    if (GetPageCount() > 0 && width >= wholeWidth)
        SetTabCaptionsEllipsize(*this, kEllipsizeNone);
}

bool CMaterialBigCategoryTab::SetFont(const wxFont& font)
{
    const bool changed = wxNotebook::SetFont(font);
    FitTabCaptions(GetSize().x);
    return changed;
}

void CMaterialBigCategoryTab::OnSize(wxSizeEvent& event)
{
    FitTabCaptions(event.GetSize().x);
    event.Skip();
}

void CMaterialBigCategoryTab::ParkList()
{
    if (wxSizer* sizer = m_categories->GetContainingSizer())
        sizer->Detach(m_categories);
    m_categories->Hide();
    if (m_categories->GetParent() != GetParent())
        m_categories->Reparent(GetParent());
}

void CMaterialBigCategoryTab::ShowListOn(int tab)
{
    wxWindow* page =
        tab >= 0 && static_cast<size_t>(tab) < GetPageCount() ? GetPage(static_cast<size_t>(tab)) : nullptr;
    if (!page)
        return;
    if (m_categories->GetParent() != page) {
        ParkList();
        m_categories->Reparent(page);
        // The page may not have its size yet when the toolkit lays the list
        // out (under a window manager the frame is laid out once more as
        // it learns the size of its decoration).
        m_categories->SetMinSize(LeastToolkitSize(*m_categories));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_categories, 1, wxEXPAND);
        page->SetSizer(sizer);
    }
    m_categories->Show();
    page->Layout();
}

void CMaterialBigCategoryTab::OnPageChanged(wxBookCtrlEvent& event)
{
    const int tab = event.GetSelection();
    if (event.GetEventObject() == this && m_ready && tab != event.GetOldSelection() && tab >= 0 &&
        static_cast<size_t>(tab) < m_tabs.size()) {
        ShowListOn(tab);
        m_categories->Fill(m_tabs[static_cast<size_t>(tab)]);
    }
    event.Skip();
}
