#pragma once
// The stage: the OpenGL canvas in the middle of every main window on which
// the page being edited is drawn and edited. It keeps its state record,
// draws the page with its overlays and handles, and hands every mouse event
// to the gesture that the current tool and state call for.
#include "view/ViewControls.h"
#include "view/ViewFrame.h"
#include "stage/GL2DCanvas.h"
#include "stage/MainCanvasState.h"

#include <wx/image.h>

#include <functional>
#include <memory>
#include <utility>

class wxMenu;
class CZoObj;
class CZoPageOwner;

// The menus of the program's command records, which the shell builds.
struct SStageMenus
{
    std::function<void(wxMenu*)> stageMenu;
    std::function<void(wxMenu*)> itemMenu;
};

class CMainCanvas : public CGL2DCanvas
{
public:
    static constexpr int kWindowId = 10003;

    explicit CMainCanvas(wxWindow* parent, SStageMenus menus = SStageMenus());
    ~CMainCanvas() override;

    // What the view reaches of the stage: drawing, paths, snapshots and the
    // zoom commands. The scene canvas's own zoom getter is a float, so the
    // view's seams are one object of the canvas that forwards to it.
    class CViewSeam : public IViewStage, public IViewStageZoom
    {
    public:
        explicit CViewSeam(CMainCanvas& canvas) : m_canvas(canvas) {}
        void DrawFrame(int firstFrame, int frameLimit, bool pageChanged, const std::shared_ptr<IZoPageOwner>& owner,
                       const std::shared_ptr<CZoPage>& page) override
        {
            m_canvas.DrawFrame(firstFrame, frameLimit, pageChanged, owner, page);
        }
        void FinishOpenPath() override { m_canvas.FinishOpenPath(); }
        void RebuildPathOverlay() override { m_canvas.RebuildPathOverlay(); }
        void SubmitPresceneSnapshot(const std::shared_ptr<IZoPageOwner>& owner) override
        {
            m_canvas.SubmitPresceneSnapshot(owner);
        }
        std::pair<double, double> CentreOffsetToPage(float dx, float dy) const override
        {
            return m_canvas.CentreOffsetToPage(dx, dy);
        }
        std::optional<std::pair<double, double>> ScreenPointToPage(const wxPoint& screen) const override
        {
            return m_canvas.ScreenPointToPage(screen);
        }
        void SetStageCursor(const wxCursor& cursor) override { m_canvas.SetStageCursor(cursor); }
        double GetZoom() const override { return m_canvas.GetZoom(); }
        bool IsFitToWindow() const override { return m_canvas.IsFitToWindow(); }
        void SetZoom(double zoom, bool refresh) override { m_canvas.SetZoom(float(zoom), refresh); }
        void FitToWindow(const std::pair<int, int>& size, bool refresh) override;
        void CenterView(bool refresh) override { m_canvas.CenterView(refresh); }
        void UpdateScene() override { m_canvas.UpdateScene(); }

    private:
        CMainCanvas& m_canvas;
    };
    IViewStage* GetViewStage() { return &m_seam; }
    CViewSeam& GetViewSeam() { return m_seam; }

    void DrawFrame(int firstFrame, int frameLimit, bool pageChanged, const std::shared_ptr<IZoPageOwner>& owner,
                   const std::shared_ptr<CZoPage>& page);
    void FinishOpenPath();
    void RebuildPathOverlay();
    void SubmitPresceneSnapshot(const std::shared_ptr<IZoPageOwner>& owner);
    std::pair<double, double> CentreOffsetToPage(float dx, float dy) const;
    std::pair<double, double> ScreenPointToPage(const wxPoint& screen) const;
    void SetStageCursor(const wxCursor& cursor);

    // ---- Mouse dispatch ----
    bool OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point) override;
    bool OnContextMenuAt(wxContextMenuEvent& event, const int clientPoint[2]) override;
    virtual bool OnLeftDown(wxMouseEvent& event, const zowx::geom::CPointF& point);
    virtual bool OnLeftUp(wxMouseEvent& event, const zowx::geom::CPointF& point);
    virtual bool OnRightDown(wxMouseEvent& event, const zowx::geom::CPointF& point);
    virtual bool OnLeftDClick(wxMouseEvent& event, const zowx::geom::CPointF& point);
    using wxZO3DScrolledWindowCanvas::OnLeftDown;
    using wxZO3DScrolledWindowCanvas::OnLeftUp;
    using wxZO3DScrolledWindowCanvas::OnRightDown;

    bool OpenItemEditorAt(wxMouseEvent& event, const zowx::geom::CPointF& point);
    bool IsSelectingTool();
    bool SelectOnClickRelease(wxMouseEvent& event);
    // The selectable object under the pointer; hit is true when anything of
    // the page was hit, selectable or not.
    std::pair<std::shared_ptr<CZoObj>, bool> PickItemAt(const wxMouseEvent& event);

    // ---- Gestures (creation, modify drags, pen, rubber band) ----
    bool StartCreation(const zowx::geom::CPointF& point, wxMouseEvent& event);
    bool FinishCreation(const zowx::geom::CPointF& point);
    // The pen's press: starts, continues or closes a path, or inserts into or
    // removes from the selected pen path the hovered segment's or anchor's point.
    bool OnPenPress(wxMouseEvent& event, CMainView& view, const zowx::geom::CPointF& point);
    // The pen's handle preview while the button is held after a press.
    bool ShowPenHandlePreview(const zowx::geom::CPointF& point);
    // The preview of the newest segment kept when the button comes up.
    void ShowPenPathRelease(const zowx::geom::CPointF& point);
    bool CommitModifyDrag(const zowx::geom::CPointF& point, wxMouseEvent& event);
    bool OnDragMotion(wxMouseEvent& event, const zowx::geom::CPointF& point, bool fromMouse);
    bool SelectByRubberBand(wxMouseEvent& event);
    bool OnHover(const zowx::geom::CPointF& point);
    bool IsNearSegment(const zowx::geom::CPointF& p, const zowx::geom::CPointF& u, const zowx::geom::CPointF& v);
    void RebuildPathOverlayFor(std::shared_ptr<CZoObj> object);
    // The pen's insert (or delete) of the hovered point of the selected pen
    // path, as one undoable replace.
    bool EditSelectedPenPath(bool insert);
    // The markers of the pressed anchor's handles (its own ones only when
    // asked) and of its neighbours' facing handles.
    void ShowPressedAnchorHandles(const CZoObj& item, int k, bool ownHandles);
    bool PressPathPoint(wxMouseEvent& event, const zowx::geom::CPointF& point, bool convert);
    // The neighbourhood of the dragged path point with the point at p.
    bool ShowPathPointFeedback(const CZoObj& object, const zowx::geom::CPointF& p);
    bool HoverPathPoints(const zowx::geom::CPointF& point);
    bool OnSelectionPress(wxMouseEvent& event, const zowx::geom::CPointF& point);
    bool OnLineEndPress(wxMouseEvent& event, const zowx::geom::CPointF& point, bool lineMode);
    bool OnDirectSelectPress(wxMouseEvent& event, const zowx::geom::CPointF& point);
    bool OnConvertAnchorPress(wxMouseEvent& event, const zowx::geom::CPointF& point);
    // The common tail of the selecting presses: the pending press, and a
    // click selection unless the press grabbed the selection.
    bool PressOnSelection(wxMouseEvent& event, const zowx::geom::CPointF& point, bool grabbed);

    // ---- Eyedropper ----
    // The option bar's picked colours from the page under the press.
    void PickColour(CMainView& view, const zowx::geom::CPointF& point);
    // The page as the stage shows it, one pixel a unit, from origin.
    wxImage RenderVisiblePicture(CMainView& view, zowx::geom::CPointF& origin);

    // ---- Paint bucket ----
    // The area of similar colour around the press as a new image item.
    // Returns the message to tell the user, empty for none; the caller shows
    // it once the gesture has ended.
    wxString PaintBucket(CMainView& view, const zowx::geom::CPointF& point);

    // ---- Wheel and keys ----
    // One zoom step of 2^(1/3) within [0.125, 8]; a positive rotation zooms out.
    void ZoomByWheel(double rotation);
    // Replays the drag motion at the pointer with the Shift state.
    void ResendMouseMove(bool shift);

    // ---- Frame drawing ----
    // The owner's page size with a 50-unit margin; 100 x 100 without one.
    static std::pair<int, int> GetPageExtent(const IZoPageOwner* owner);
    void ClearModelLayers();
    // A new zoom builds the page again: its thin edges are drawn one pixel
    // wide at the zoom they were built for (see BuildPage).
    void SetZoom(float zoom, bool refresh) override;
    void ZoomToFit(const int size[2], bool refresh) override;
    void RefreshPresceneSnapshot(CMainView& view, const std::shared_ptr<IZoPageOwner>& owner);

    SMainCanvasState& GetState() { return *m_state; }
    const SMainCanvasState& GetState() const { return *m_state; }

private:
    void ResetPathFeedback();
    bool KeepsPathOverlay(CMainView& view);
    void BuildPage(CMainView& view, const std::shared_ptr<IZoPageOwner>& owner, const std::shared_ptr<CZoPage>& page,
                   int frame, int frameLimit);
    void ShowHandlesOfSelection(CMainView& view);
    // The page built again when the zoom is not the one it was built for.
    void RebuildPageForZoom(float previousZoom);
    void ApplyDocumentRect(const IZoPageOwner& owner);
    void OnStageCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    // An arrow key's character ends here: left to the toolkit, it would move
    // the keyboard focus out of the stage after the nudge.
    void OnChar(wxKeyEvent& event);
    void Nudge(int keyCode, bool tenfold);

    std::unique_ptr<SMainCanvasState> m_state;
    SStageMenus m_menus;
    CViewSeam m_seam{*this};
    // While DrawFrame runs: it builds the page after its own zoom changes.
    bool m_drawingFrame = false;

    wxDECLARE_EVENT_TABLE();
};

// The client position of the last left press, shared by every stage.
wxPoint& GetStagePressPosition();
