#pragma once
// The dividers between the frame's panes. A divider moves no window itself:
// a drag rewrites the proportions of its two neighbouring items in their
// common container sizer and lets the sizer lay them out. A press first
// freezes every proportional item of the container to its pixel size, so
// the other panes stay where they are.
#include <wx/panel.h>

#include <vector>

class wxSizer;
class wxSizerItem;

class ISizerMovingPanel
{
public:
    virtual ~ISizerMovingPanel() = default;
    // Shows the divider exactly when both neighbours are shown; answers
    // whether that changed its state.
    virtual bool UpdateVisibility() = 0;
};

// Runs UpdateVisibility over the dividers, starting over after every change,
// until a whole pass changes nothing. Answers the number of passes made.
int SettleDividers(const std::vector<ISizerMovingPanel*>& dividers);

// What both dividers share: the drag as press, moves and release, with the
// mouse captured from the press on; a lost capture ends the drag in place.
class CSizerMovingPanelBase : public wxPanel, public ISizerMovingPanel
{
public:
    bool ProcessEvent(wxEvent& event) override;

protected:
    CSizerMovingPanelBase(wxWindow* parent, wxSizer* container, bool firstBefore, const wxString& name);

    // Each answers false when its neighbours are gone; the event is then
    // not processed further.
    virtual bool OnPress(wxMouseEvent& event) = 0;
    virtual bool OnDrag(wxMouseEvent& event) = 0;
    void OnRelease();

    wxSizer* m_container;
    bool m_firstBefore;
    wxPoint m_dragStart;
    int m_startSize = 0;
};

// The divider between panes side by side (a vertical bar dragged left and
// right); both neighbours are sizers.
class CSizerHorizontalMovingPanel : public CSizerMovingPanelBase
{
public:
    CSizerHorizontalMovingPanel(wxWindow* parent, wxSizer* container, wxSizer* first, wxSizer* second, bool firstBefore,
                                const wxString& name);

    bool UpdateVisibility() override;

private:
    bool OnPress(wxMouseEvent& event) override;
    bool OnDrag(wxMouseEvent& event) override;

    wxSizer* m_first;
    wxSizer* m_second;
};

// The divider between stacked panes (a horizontal bar dragged up and down);
// each neighbour is a window or a box sizer.
class CSizerVerticalMovingPanel : public CSizerMovingPanelBase
{
public:
    CSizerVerticalMovingPanel(wxWindow* parent, wxSizer* container, wxObject* first, wxObject* second, bool firstBefore,
                              const wxString& name);

    bool UpdateVisibility() override;

private:
    bool OnPress(wxMouseEvent& event) override;
    bool OnDrag(wxMouseEvent& event) override;
    wxSizerItem* FindContainerItem(wxObject* neighbour) const;

    wxObject* m_first;
    wxObject* m_second;
};
