#pragma once
// The stage pane's column of drawing tools: the Draw Repeat toggle, two
// columns of tool buttons, the drawing-tool option bar and the Add Item
// button. Every button runs the menu command of its id through the frame.
#include "view/TitlePanels.h"
#include "view/ToolPanelCreator.h"

#include <wx/image.h>
#include <wx/string.h>

class CDrawToolSizer;
class CSpecialCheckImageBitmapButton;

// One drawing-tool button.
struct SToolButtonSpec
{
    int commandId = 0;
    wxImage normal;
    wxImage pressed;
    wxImage disabled;
    wxImage hover;
    wxString toolTip;
    wxString helpText;
};

// The spec of a tool (8348 to 8360), built once and kept for the run; an id
// outside 8349 to 8360 gives the Select spec.
const SToolButtonSpec& GetDrawingToolButtonSpec(int id);

CMyBitmapButton* AddToolButton(const SToolButtonSpec& spec, wxSizer* sizer, wxWindow* owner, wxWindow* panel,
                               int sizerFlags);
CMyBitmapButton* AddToolButtonById(int id, wxSizer* sizer, wxWindow* owner, wxWindow* panel, int sizerFlags);

class CMainViewPanel : public CMyPanel
{
public:
    CMainViewPanel(wxWindow* parent, wxWindow* owner, const wxString& name);

    // Fits and lays the panel out when the flag changes.
    virtual void LayoutStage(bool flag);
    // Then asks whether the document's own pages are edited (8388) and lays
    // the panel out again when that changed.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    // Lays the tools out at no less than their least size; what a short
    // stage row cannot hold is reached with the panel's vertical scroll bar
    // (or the wheel).
    bool Layout() override;

    static CSpecialCheckImageBitmapButton* CreateDrawRepeatButton(wxWindow* owner, wxWindow* parent);

    CDrawToolSizer* GetDrawToolSizer() const { return m_drawTools; }
    bool GetLayoutFlag() const { return m_layoutFlag; }

protected:
    // The tools' least size, whether or not the vertical scroll bar shows.
    wxSize DoGetBestSize() const override;

private:
    void OnScroll(wxScrollWinEvent& event);

    bool m_layoutFlag = true;
    CDrawToolSizer* m_drawTools = nullptr;
    // How far the tools are scrolled up, in pixels.
    int m_scrolled = 0;
};
