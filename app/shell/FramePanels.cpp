/*
 * Builds the frame's simple panels and decides when a divider between two panes is visible. A
 * divider is given its two sizer items through SetItems, and UpdateVisibility then derives its
 * state from IsSizerItemShown, which follows nested sizers down to a window or spacer. Panels pin
 * their minimum sizes so that a sizer keeps their strips at full thickness.
 */
#include "app/shell/FramePanels.h"

#include "app/shell/DrawToolSizer.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kDividerThickness = 5;
constexpr int kTitleHeight = 20;
constexpr int kToolPanelHeight = 32;
const char* const kPanelName = "panel";
}  // namespace

CFrameTitlePanel::CFrameTitlePanel(wxWindow* parent, const wxString& caption)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, kTitleHeight), wxTAB_TRAVERSAL, kPanelName),
      m_caption(new wxStaticText(this, wxID_ANY, caption))
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_caption, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    sizer->AddStretchSpacer(1);
    SetSizer(sizer);
    SetMinSize(wxSize(-1, kTitleHeight));
}

void CFrameTitlePanel::SetCaption(const wxString& caption)
{
    m_caption->SetLabel(caption);
}

wxString CFrameTitlePanel::GetCaption() const
{
    return m_caption->GetLabel();
}

CFrameDivider::CFrameDivider(wxWindow* parent, bool sideBySide, bool aBefore)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition,
              sideBySide ? wxSize(kDividerThickness, -1) : wxSize(-1, kDividerThickness), wxNO_BORDER, kPanelName),
      m_aBefore(aBefore)
{
    SetMinSize(GetSize());
}

void CFrameDivider::SetItems(wxSizer* container, wxSizerItem* itemA, wxSizerItem* itemB)
{
    // The pointers are borrowed, so call this again if the layout replaces an item. Until it is
    // called both items are null and UpdateVisibility hides the divider.
    m_container = container;
    m_itemA = itemA;
    m_itemB = itemB;
}

bool CFrameDivider::UpdateVisibility()
{
    const bool show = IsSizerItemShown(m_itemA) && IsSizerItemShown(m_itemB);
    if (show == IsShown())
        return false;
    // Show does not lay out the container again; the true result tells the caller that the layout
    // is now stale.
    Show(show);
    return true;
}

bool IsSizerItemShown(const wxSizerItem* item)
{
    if (!item)
        return false;
    if (item->IsWindow())
        return item->GetWindow()->IsShown();
    if (item->IsSizer()) {
        const wxSizerItemList& children = item->GetSizer()->GetChildren();
        // Only the first child counts: a hidden title above a visible pane makes the whole sizer
        // hidden, as does an empty sizer.
        return !children.empty() && IsSizerItemShown(children.front());
    }
    return item->IsShown();
}

CFrameStagePanel::CFrameStagePanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, kPanelName),
      m_tools(new CDrawToolSizer(this))
{
    // The panel now owns the sizer, so m_tools stays valid only while this sizer remains set.
    SetSizer(m_tools);
}

wxWindow* CreateFrameToolPanel(wxWindow* parent)
{
    auto* panel =
        new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, kToolPanelHeight), wxTAB_TRAVERSAL, kPanelName);
    panel->SetMinSize(wxSize(-1, kToolPanelHeight));
    return panel;
}
