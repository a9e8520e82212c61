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

// The divider between panes side by side (a vertical bar dragged left and
// right); both neighbours are sizers.
class CSizerHorizontalMovingPanel : public wxPanel, public ISizerMovingPanel
{
public:
    CSizerHorizontalMovingPanel(wxWindow* parent, wxSizer* container, wxSizer* first, wxSizer* second, bool firstBefore,
                                const wxString& name);

    bool ProcessEvent(wxEvent& event) override;
    bool UpdateVisibility() override;

private:
    bool OnPress(wxMouseEvent& event);
    bool OnDrag(wxMouseEvent& event);
    void OnRelease();

    wxSizer* m_container;
    wxSizer* m_first;
    wxSizer* m_second;
    bool m_firstBefore;
    wxPoint m_dragStart;
    int m_startSize = 0;
};

// The divider between stacked panes (a horizontal bar dragged up and down);
// each neighbour is a window or a box sizer.
class CSizerVerticalMovingPanel : public wxPanel, public ISizerMovingPanel
{
public:
    CSizerVerticalMovingPanel(wxWindow* parent, wxSizer* container, wxObject* first, wxObject* second, bool firstBefore,
                              const wxString& name);

    bool ProcessEvent(wxEvent& event) override;
    bool UpdateVisibility() override;

private:
    bool OnPress(wxMouseEvent& event);
    bool OnDrag(wxMouseEvent& event);
    void OnRelease();
    wxSizerItem* FindContainerItem(wxObject* neighbour) const;

    wxSizer* m_container;
    wxObject* m_first;
    wxObject* m_second;
    bool m_firstBefore;
    wxPoint m_dragStart;
    int m_startSize = 0;
};
