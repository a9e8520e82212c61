#pragma once
// The animation chooser: the catalog entries of one group as a grid of cells,
// each playing its animated preview above its name, a larger preview of the
// chosen entry and choice, and the entry's choices in a radio box. The cells
// are made in reply to an event the grid posts to itself, so the dialog is on
// screen before the pictures load. The dialog remembers its size.
#include "dialogs/AnimationWizards.h"

#include <wx/animate.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/generic/animate.h>
#include <wx/panel.h>
#include <wx/longlong.h>
#include <wx/scrolwin.h>

#include <vector>

struct SAnimationSettingInfo;
class wxAnimationCtrl;
class wxBoxSizer;

// The event the grid posts to itself to fill after the dialog is shown.
class wxPostInitEvent : public wxEvent
{
public:
    wxPostInitEvent();
    wxEvent* Clone() const override { return new wxPostInitEvent(*this); }
};
wxDECLARE_EVENT(wxEVT_ANIMATION_POST_INIT, wxPostInitEvent);

// Frames advance on a one-shot timer restarted with each frame's delay
// (1 ms for a delay of 0).
class CMyAnimeCtrl : public wxGenericAnimationCtrl
{
public:
    CMyAnimeCtrl(wxWindow* parent, wxWindowID id);

private:
    void OnFrameTimer(wxTimerEvent& event);
};

class CAnimationDialog : public wxDialog, public CAnimationTypeHolder
{
public:
    class IAnimationItem
    {
    public:
        virtual ~IAnimationItem() = default;
        virtual void RefreshCell() = 0;
        virtual const SAnimationSettingInfo* GetEntry() const = 0;
    };
    class IAnimationSelectorControl
    {
    public:
        virtual ~IAnimationSelectorControl() = default;
        virtual void StopAllPreviews() = 0;
    };

    // Ends with wxID_OK, wxID_CANCEL or wxID_BACKWARD.
    CAnimationDialog(wxWindow* parent, int group, int targetPlayerCode);

    // The chosen entry (none when no cell was chosen) and choice.
    const SAnimationSettingInfo* GetEntry() const { return m_selected ? m_selected->GetEntry() : nullptr; }
    int GetChoice() const { return m_choice; }
    // The document's target player, which decides the entries offered.
    int GetTargetPlayerCode() const { return m_targetPlayerCode; }
    IAnimationItem* GetSelectedCell() const { return m_selected; }
    // A cell chose itself (a click), or the dialog's OK (a double click).
    void SelectCell(IAnimationItem* cell);
    void RunOk();
    // The grid and the preview, for tests and the benchmark.
    wxWindow* GetSelectorWindow() const;
    wxAnimationCtrl* GetPreviewControl() const { return m_preview; }

    void EndModal(int result) override;

    // The stored size, limited to the screen and at least the minimum.
    static wxSize ReadDialogSize();

private:
    void BuildOptions();
    void ReloadPreview();
    void OnOk(wxCommandEvent& event);
    void OnBack(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnUpdateOk(wxUpdateUIEvent& event);

    wxBoxSizer* m_options = nullptr;
    IAnimationItem* m_selected = nullptr;
    wxAnimationCtrl* m_preview = nullptr;
    IAnimationSelectorControl* m_selector = nullptr;
    int m_choice = 0;
    int m_targetPlayerCode = 0;

    wxDECLARE_EVENT_TABLE();
};

// What the cells offer their event handlers.
class IUpdateBackgroundColour
{
public:
    virtual ~IUpdateBackgroundColour() = default;
    virtual void UpdateBackgroundColour() = 0;
    virtual void RefreshCell() = 0;
    virtual void OnCellLeftDown() = 0;
    virtual void OnCellLeftUp() = 0;
    virtual void OnCellDoubleClick() = 0;
};

class CAnimationButton;

class CAnimationSelectorControl : public wxScrolledWindow, public CAnimationDialog::IAnimationSelectorControl
{
public:
    CAnimationSelectorControl(CAnimationDialog* dialog, int group, int targetPlayerCode);
    void StopAllPreviews() override;
    const std::vector<CAnimationButton*>& GetCells() const { return m_cells; }
    // True once the cells are made.
    bool IsFilled() const { return m_filled; }

private:
    void OnPostInit(wxPostInitEvent& event);
    void OnSize(wxSizeEvent& event);
    void LayoutCells();

    CAnimationDialog* m_dialog;
    std::vector<CAnimationButton*> m_cells;
    int m_group;
    int m_targetPlayerCode;
    bool m_filled = false;

    wxDECLARE_EVENT_TABLE();
};

class CAnimationButton : public wxPanel, public IUpdateBackgroundColour, public CAnimationDialog::IAnimationItem
{
public:
    CAnimationButton(wxWindow* parent, CAnimationDialog* dialog, const SAnimationSettingInfo* entry);

    void UpdateBackgroundColour() override;
    void RefreshCell() override { Refresh(); }
    void OnCellLeftDown() override;
    void OnCellLeftUp() override;
    void OnCellDoubleClick() override;
    const SAnimationSettingInfo* GetEntry() const override { return m_entry; }
    CMyAnimeCtrl* GetPreview() const { return m_preview; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    CAnimationDialog* m_dialog;
    CMyAnimeCtrl* m_preview = nullptr;
    const SAnimationSettingInfo* m_entry;
    // When the left button last went down on the cell, 0 for not lately.
    wxLongLong m_lastDown = 0;

    wxDECLARE_EVENT_TABLE();
};

// Forwards the mouse events of a cell and of its picture to the cell.
class CExtraHandler : public wxEvtHandler
{
public:
    CExtraHandler(IUpdateBackgroundColour* target, wxWindow* owner) : m_target(target), m_owner(owner) {}

private:
    void OnMouse(wxMouseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);

    IUpdateBackgroundColour* m_target;
    wxWindow* m_owner;

    wxDECLARE_EVENT_TABLE();
};
