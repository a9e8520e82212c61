#pragma once
// The timeline pane: the rows of the page being edited as an OpenGL scene
// over the frame ruler. Clicks select rows, bars are dragged to move or
// stretch items and units (each drag one undoable command), Ctrl+wheel
// zooms keeping the frame at the left edge, the wheel scrolls.
#include "view/ListPainters.h"
#include "model/core/ZoObjTypes.h"
#include "view/ViewControls.h"
#include "view/ViewFrame.h"
#include "panes/TimelineDragLimits.h"
#include "scene3d/Math3D.h"
#include "stage/GL2DCanvas.h"

#include <map>
#include <memory>
#include <optional>

namespace NImageBuilder
{
class C3DModelKeeper;
}
class CTLItemPainter;

class CTLItemCanvas : public CGL2DCanvas, public IViewTimelinePane, public IViewTimelineControls
{
public:
    typedef CZoObjTypes::CZoObjPtr CZoObjPtr;
    static constexpr int kWindowId = 10052;
    // The main frame's timeline pane.
    static CTLItemCanvas* Create(wxWindow* parent, wxWindowID id);

    // The two context menus: over a row, and over empty space.
    void SetMenuBuilders(PaneMenuBuilder rowMenu, PaneMenuBuilder paneMenu);

    // ---- IViewTimelinePane / IViewTimelineControls ----
    void RepaintAll() override;
    void RebuildModels() override;
    bool IsTimelineEnabled() const override { return true; }
    void SetZoomLevel(int index) override;
    void OpenAllFolders(bool open) override;

    // ---- The scene builder's hooks ----
    void AddBackgroundModel(wxZO3DModel* model);
    void AddOverlayModel(wxZO3DModel* model);
    // A fresh keeper for the models of one row object (item or unit).
    NImageBuilder::C3DModelKeeper& NewRowKeeper(const CZoObjPtr& object);
    // The row object whose models hold the model; empty for none.
    CZoObjPtr FindRowObject(wxZO3DModel* model) const;
    // The part code of the model at the client point and its row object.
    std::pair<int, CZoObjPtr> PickPart(const wxPoint& client);

    bool OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point) override;
    // Builds the rows that come into view when the view scrolls.
    void UpdateView(bool refresh) override;
    bool OnContextMenuAt(wxContextMenuEvent& event, const int clientPoint[2]) override;

    // The drag under way: what was pressed, the objects it changes, the
    // frames it may give them and what its feedback proposes.
    struct CDragInfo
    {
        // The part code of the pressed model: what the drag changes.
        int kind = 0;
        // The pressed row's object and the objects whose frames change.
        CZoObjPtr object;
        std::vector<CZoObjPtr> objects;
        // The press point in logical coordinates.
        int startX = 0;
        int startY = 0;
        // The rectangle the feedback shows last.
        std::optional<wxRect> feedbackRect;
        // The mask layer a drag of a mask's end marker proposes.
        std::optional<int> maskLayer;
        // The row a vertical drag of an item would move it to.
        std::optional<int> target;
        // The pressed object's span: at the press, then as proposed.
        SFrameRange span;
        // The values the new start and the new end may take.
        SFrameRange startLimits;
        SFrameRange endLimits;
    };
    const std::optional<CDragInfo>& GetDragInfo() const { return m_drag; }

private:
    CTLItemCanvas(wxWindow* parent, wxWindowID id);

    bool HandleLeftDown(CMainView& view, wxMouseEvent& event, const wxPoint& client, const wxPoint& logical);
    bool OnDragMotion(CMainView& view, const wxPoint& logical);
    void BarDragFeedback(CMainView& view, const wxPoint& logical);
    void RowDragFeedback(CMainView& view, const wxPoint& logical);
    void MaskEndDragFeedback(CMainView& view, const wxPoint& logical);
    void ShowFeedbackRect(const wxRect& rect, const wxZO3DColor& colour, bool leftPinned);
    bool HandleLeftUp(CMainView& view);
    // Selects the rows that have a model in the band from the press to the
    // release point: added, toggled with Ctrl, extended with Shift.
    void RubberBandSelect(CMainView& view, wxMouseEvent& event);
    void CommitBarDrag(CMainView& view, const CDragInfo& drag);
    // Shift-click and the band with Shift: every row from the lowest to the
    // highest of the hit and the selected item rows, and the hit unit rows.
    void ExtendSelection(CMainView& view, const std::vector<SelectionPath>& hits);
    void CommitRowReorder(CMainView& view, const CDragInfo& drag);
    void CommitMaskDrag(CMainView& view, const CDragInfo& drag);
    bool OnWheel(CMainView& view, wxMouseEvent& event);
    void BeginDrag(CMainView& view, int part, const CZoObjPtr& object, const wxPoint& logical);
    void ToggleRowState(CMainView& view, const CZoObjPtr& item, int stateCode);
    void ToggleFolder(CMainView& view, const CZoObjPtr& folder);
    void SelectByClick(CMainView& view, const CZoObjPtr& object);
    void ClearRowModels();
    // The logical y range shown, and the rows' models for it and one view
    // height above and below.
    std::pair<int, int> GetShownBand();
    void BuildRowModels(const CTLItemPainter& painter);
    void UpdateDocumentRect(const CTLItemPainter& painter);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    std::unique_ptr<NImageBuilder::C3DModelKeeper> m_background;
    std::unique_ptr<NImageBuilder::C3DModelKeeper> m_overlay;
    std::unique_ptr<NImageBuilder::C3DModelKeeper> m_feedback;
    std::map<CZoObjPtr, std::unique_ptr<NImageBuilder::C3DModelKeeper>> m_rows;
    PaneMenuBuilder m_rowMenu;
    PaneMenuBuilder m_paneMenu;
    std::optional<CDragInfo> m_drag;
    wxPoint m_bandStart;
    int m_builtZoom = -1;
    // The y range whose rows have models; none before the first build.
    std::optional<std::pair<int, int>> m_builtBand;
    bool m_rebuilding = false;

    wxDECLARE_EVENT_TABLE();
};
