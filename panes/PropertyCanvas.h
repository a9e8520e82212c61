#pragma once
// The property pane: for the objects selected at the view's level, one row
// per property all of them can edit, the editors of the selection, colour
// buttons for fills and edges and, for one item, its animations. A value
// that differs between the objects shows empty. An edit becomes one
// undoable change when it is committed: on losing the focus, on Enter, on a
// click of a check box or choice, on a picked colour, or through the view's
// commit command.
#include "view/ViewControls.h"
#include "view/ViewFrame.h"
#include "foundation/widgets/ControlsColourButton.h"

#include <wx/scrolwin.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CMainView;
class CZoObj;
class wxGridBagSizer;
class wxMenu;
class wxSizer;

// Queued by the pane for the controls whose commit waits until their own
// event (Enter, a check box click, a choice) is fully handled.
wxDECLARE_EVENT(EVT_PROPERTY_PENDING_COMMIT, wxCommandEvent);

class CPropertyCanvasTypes
{
};

class CPropertyCanvas : public wxScrolledWindow,
                        public CPropertyCanvasTypes,
                        public IViewPropertyPane,
                        public IViewPropertyPaneOwner
{
public:
    static constexpr int kWindowId = 10004;
    static constexpr int kInitialWidth = 220;
    // Ids of the pane's own rows.
    static constexpr int kSelectionLineId = 109;
    static constexpr int kEditTextId = 100;
    static constexpr int kEditDynamicTextId = 101;
    static constexpr int kChangeMovieSizeId = 103;
    static constexpr int kColourId = 105;
    static constexpr int kFillId = 106;
    static constexpr int kEdgeId = 107;
    // The name of the one animation shown, kept up to date as it changes.
    static constexpr int kUnitNameId = 108;
    static constexpr int kFirstUnitButtonId = 110;

    explicit CPropertyCanvas(wxWindow* parent);
    ~CPropertyCanvas() override;

    // Where the pane finds its view; by default the view of the frame it
    // lies in.
    void SetViewSource(std::function<CMainView*()> source) { m_viewSource = std::move(source); }
    // Fills the menu a unit button of the Animation section drops; the
    // program installs the menu of its command records.
    void SetUnitMenuBuilder(std::function<void(wxMenu*)> builder) { m_unitMenuBuilder = std::move(builder); }

    // IViewPropertyPane
    void SetTargets(const std::set<std::shared_ptr<CZoObj>>& objects) override;
    void CommitAllControls() override;
    bool HasModifiedControl() const override;
    void SetActive(bool active) override { m_active = active; }
    // IViewPropertyPaneOwner
    std::optional<bool> GetDrawingPadFlag() const override;

    bool IsActive() const { return m_active; }
    // Commits the control's edit; true when a change was submitted.
    bool CommitControl(wxWindow* control);

    // Tags that never get a row, and tags whose row is read-only.
    static bool IsTagShown(int tag);
    bool IsTagReadOnly(int tag) const;

    // What the last build showed.
    const std::set<int>& GetShownTags() const { return m_shownTags; }
    // The control of a property row, or none.
    wxWindow* FindPropertyControl(int tag) const;
    // The pane's own child with the id, or a window of its Animation box;
    // not one of the rows on their way out.
    wxWindow* FindRowWindow(int id) const;
    // How often the rows were built.
    int GetBuildCount() const { return m_buildCount; }
    // The objects whose rows the pane shows.
    std::vector<std::shared_ptr<CZoObj>> GetTargetList() const
    {
        return m_targets ? std::vector<std::shared_ptr<CZoObj>>(m_targets->begin(), m_targets->end())
                         : std::vector<std::shared_ptr<CZoObj>>();
    }

protected:
    // Never less than its scroll bars can be laid out in: a frame short of
    // room (or one still waiting for its window manager's frame) may ask
    // for a pixel or two, and the toolkit's scroll bars cannot shrink so.
    void DoMoveWindow(int x, int y, int width, int height) override;

private:
    typedef std::set<std::shared_ptr<CZoObj>> Targets;

    CMainView* GetView() const;
    void BuildRows();
    void RetireRows();
    void RetireWindow(wxWindow* window);
    void AddHeaderRows();
    void AddColourRows();
    void AddColourRow(const wxString& label, int id, const SColorPickerValue& value);
    void AddPropertyRow(int tag, bool readOnly);
    // The width the rows are fitted to.
    int GetRowWidth() const;
    void AddButtonRow(const wxString& label, const wxString& tip, int id);
    void AddStaticTextRow(int id, const wxString& text);
    void AddAnimationSection();
    wxWindow* CreateUnitButton(wxWindow* parent, const wxColour& kind, const wxString& name, int id);
    void RefreshValues();
    void RefreshColourButtons();
    bool HaveUnitsChanged() const;
    std::optional<int> CommonMoveKind() const;
    std::vector<SColorPickerValue> CollectColours() const;
    bool ApplyControlValue(wxWindow* control);
    void MarkControlCommitted(wxWindow* control);
    int NextRow() { return m_row++; }
    bool IsRetired(const wxWindow* window) const;
    // Not while retired rows wait for their deletion: the toolkit would move
    // their hidden windows with the scroll and complain of each.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

    void OnPostedCommit(wxCommandEvent& event);
    void OnControlCommand(wxCommandEvent& event);
    void OnColourPicked(CButtonColorPickerEvent& event);
    void OnForwardToView(wxCommandEvent& event);
    void OnUpdateForwardToView(wxUpdateUIEvent& event);
    void OnEditText(wxCommandEvent& event);
    void OnEditDynamicText(wxCommandEvent& event);
    void OnItemActions(wxCommandEvent& event);
    void OnPageActions(wxCommandEvent& event);
    void OnChangeAnimation(wxCommandEvent& event);
    void OnUpdateChangeAnimation(wxUpdateUIEvent& event);
    // Exactly one target, an animation unit.
    bool HasSingleAnimationTarget() const;
    // Whether the control's value differs from the one shown at the last
    // refresh, as a commit would find it.
    bool IsEditPending(wxWindow* control) const;
    void OnChangeMovieSize(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    // The windows Tab and Shift+Tab stop at, in the order of the rows on
    // screen: every control that takes the keyboard, a number field through
    // its edit (its buttons are no stops).
    std::vector<wxWindow*> GetTabStops() const;
    void OnCharHook(wxKeyEvent& event);
    // Gives the stop the keyboard, scrolls it into view and selects a
    // field's text, so that typing replaces it.
    void FocusTabStop(wxWindow* stop);
    void ScrollIntoView(const wxWindow* window);
    // The wheel over a control scrolls the pane unless the control has the
    // keyboard: a number or a choice changes only while it is being edited.
    void RouteWheel(wxWindow* control);
    void OnMouseWheel(wxMouseEvent& event);

    std::set<int> m_shownTags;
    bool m_singlePen = false;
    std::map<wxWindow*, int> m_controlTags;
    std::map<wxWindow*, std::optional<wxString>> m_shownValues;
    std::vector<wxString> m_unitNames;
    std::optional<int> m_commonMoveKind;
    int m_targetCount = -1;
    bool m_active = false;
    std::shared_ptr<CZoObj> m_owner;
    std::shared_ptr<Targets> m_targets;

    wxGridBagSizer* m_grid = nullptr;
    int m_row = 0;
    // Set while a commit submits its change, so that the refresh it causes
    // cannot commit the same edit again.
    bool m_committing = false;
    int m_buildCount = 0;
    // Wheel rotation not yet turned into a scroll step.
    int m_wheelRest = 0;
    // Parent of the retired rows till they are deleted.
    wxWindow* m_retiredHolder = nullptr;
    std::function<CMainView*()> m_viewSource;
    std::function<void(wxMenu*)> m_unitMenuBuilder;

    wxDECLARE_EVENT_TABLE();
};

// The value text of a control as the pane compares it: a colour button's
// packed colour, nothing for static windows, else the control's value.
std::optional<wxString> GetPaneControlValueAsString(wxWindow* control);

// The picture of a unit button of the Animation section in a state (0
// normal, 1 pressed, 2 hover, 3 disabled): 120 pixels wide, the name's
// height plus 4 high.
wxBitmap DrawUnitButtonImage(const wxFont& font, const wxColour& kind, const wxString& name, int state);
