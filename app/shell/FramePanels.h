#pragma once
// The plainest forms of the main frame's panels until the view's own panels
// take their place: title strips, the dividers between panes, the tool panel
// and the stage panel that carries the drawing-tool option bar. Each keeps
// only what the frame's layout relies on.
#include <wx/panel.h>

class wxSizer;
class wxSizerItem;
class wxStaticText;
class CDrawToolSizer;

// A strip with a caption above a pane.
class CFrameTitlePanel : public wxPanel
{
public:
    CFrameTitlePanel(wxWindow* parent, const wxString& caption);
    void SetCaption(const wxString& caption);
    wxString GetCaption() const;

private:
    wxStaticText* m_caption;
};

// A thin bar between two items of a sizer. It is shown exactly when both
// items are shown.
class CFrameDivider : public wxPanel
{
public:
    // sideBySide: the items are left and right of the divider (a vertical
    // bar), otherwise above and below it. aBefore says whether item A lies
    // before the divider.
    CFrameDivider(wxWindow* parent, bool sideBySide, bool aBefore);
    // The sizer that holds the divider and its two items.
    void SetItems(wxSizer* container, wxSizerItem* itemA, wxSizerItem* itemB);

    // Shows or hides the divider by its items; whether that changed it.
    bool UpdateVisibility();

    wxSizer* GetContainer() const { return m_container; }
    wxSizerItem* GetItemA() const { return m_itemA; }
    wxSizerItem* GetItemB() const { return m_itemB; }
    bool IsABefore() const { return m_aBefore; }

private:
    wxSizer* m_container = nullptr;
    wxSizerItem* m_itemA = nullptr;
    wxSizerItem* m_itemB = nullptr;
    bool m_aBefore;
};

// Whether a sizer item counts as shown: a window item by its window, a
// sizer item by the first item inside it.
bool IsSizerItemShown(const wxSizerItem* item);

// The stage panel: the drawing-tool option bar beside the stage.
class CFrameStagePanel : public wxPanel
{
public:
    explicit CFrameStagePanel(wxWindow* parent);
    CDrawToolSizer* GetToolSizer() const { return m_tools; }

private:
    CDrawToolSizer* m_tools;
};

// The tool panel along the top of the frame.
wxWindow* CreateFrameToolPanel(wxWindow* parent);
