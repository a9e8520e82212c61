// The document view on top of the scene canvas: a rectangle of scene units
// that the user scrolls over and zooms into, with fit-to-window, alignment of
// a document smaller than the view, a rubber band while a button is held,
// panning (middle button, or space and the left button), models pinned to the
// view's left or top edge (rulers, headers) and models that keep their size on
// screen at any zoom (handles, markers).
//
// The class has no window; it reaches one through five hooks that the window
// canvas implements (here they do nothing). Window pixels map to the scene as
// (vx + (px - W/2) / zoom, vy + (py - H/2) / zoom) with (vx, vy) the view
// position and W × H the camera's viewport; y grows downwards.
//
// The handlers take wx GUI event classes, so programs built without the GUI
// part of wx (the headless tests) cannot include this header.
#pragma once

#include "scene3d/Canvas.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

#include <map>
#include <set>

// The window hooks between the scene canvas and a window.
class wxZO3DWindowCanvas : public wxZO3DCanvas
{
public:
    using wxZO3DCanvas::wxZO3DCanvas;

    virtual void Refresh(bool eraseBackground, const wxRect* rect);
    virtual void CaptureMouse();
    virtual void ReleaseMouse();
    virtual bool HasCapture() const;
    // Orientation wxHORIZONTAL or wxVERTICAL; thumb and range in scene units.
    virtual void SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh);

    // The scene's work, then a repaint.
    void UpdateScene() override;
};

class wxZO3DScrolledWindowCanvas : public wxZO3DWindowCanvas
{
public:
    // Alignment of the view's anchor.
    enum { kAlignCentre = 0, kAlignStart = 1, kAlignEnd = 2 };

    wxZO3DScrolledWindowCanvas(wxZO3DLibOperator* op, wxZO3DCanvas* share);

    virtual wxZO3DRect& GetDocumentRect() { return m_document; }
    virtual float GetScrollX() const { return m_scrollX; }
    virtual float GetScrollY() const { return m_scrollY; }
    virtual wxZO3DVector& GetViewOrigin() { return m_view; }
    virtual float GetZoom() const { return m_zoom; }
    virtual bool IsFitToWindow() const { return m_fitToWindow; }
    virtual int GetHorizontalAlignment() const { return m_alignX; }
    virtual int GetVerticalAlignment() const { return m_alignY; }
    // Take effect at the next scroll-bar update.
    virtual void SetHorizontalAlignment(int alignment) { m_alignX = alignment; }
    virtual void SetVerticalAlignment(int alignment) { m_alignY = alignment; }
    // Keeps the scroll position (brought back into range).
    virtual void SetDocumentRect(double x1, double y1, double x2, double y2, bool refresh);
    virtual void SetDocumentRect(const wxZO3DRect& rect, bool refresh);
    virtual void SetScrollX(float x, bool refresh);
    virtual void SetScrollY(float y, bool refresh);
    virtual void SetScrollPosition(float x, float y, bool refresh);
    // A zoom that is not a positive finite number is ignored.
    virtual void SetZoom(float zoom, bool refresh);
    // The whole size (scene units) fits the view; ignored for an empty size
    // or an empty view.
    virtual void ZoomToFit(const int size[2], bool refresh);
    // Fits the size now and after every window size change until SetZoom.
    virtual void FitToWindow(const int size[2], bool refresh);
    virtual void CenterView(bool refresh);
    virtual void EnableRubberBand(bool left, bool right, const wxZO3DColor& fill, const wxZO3DColor& line,
                                  float width, int stippleFactor, int stipplePattern);
    virtual void DisableRubberBand(bool left, bool right, bool refresh);
    // A pinned model keeps the x (y) of its translation at the time it was
    // pinned as its distance in scene units from the view's left (top) edge.
    virtual void AddLeftPinnedModel(wxZO3DModel* model);
    virtual void RemoveLeftPinnedModel(wxZO3DModel* model);
    virtual void AddTopPinnedModel(wxZO3DModel* model);
    virtual void RemoveTopPinnedModel(wxZO3DModel* model);
    virtual void AddFixedSizeModel(wxZO3DModel* model);
    virtual void RemoveFixedSizeModel(wxZO3DModel* model);
    virtual void CenterScroll(bool horizontal, bool vertical, bool refresh);
    // (x, y): pixels from the viewport's centre; the scene point shown there.
    virtual void ScreenToWorld(float x, float y, double& worldX, double& worldY);

    // Every handler skips its event, so a derived canvas sees it too.
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    virtual void OnRightDown(wxMouseEvent& event);
    virtual void OnRightUp(wxMouseEvent& event);
    virtual void OnMiddleDown(wxMouseEvent& event);
    virtual void OnMiddleUp(wxMouseEvent& event);
    virtual void OnMotion(wxMouseEvent& event);
    virtual void OnScrollWin(wxScrollWinEvent& event);
    virtual void OnSize(wxSizeEvent& event);

    virtual void ApplyCamera();
    virtual void RemoveRubberBand();
    virtual void UpdateScrollbars(bool refresh);
    virtual void UpdateView(bool refresh);
    // The distance from the view's left (top) edge to its anchor.
    virtual void GetViewOffset(float& x, float& y);
    virtual void UpdateFixedSizeModels(float previousZoom);
    virtual void ScaleFixedSizeModel(wxZO3DModel* model, float previousZoom);

    void InitGL() override;
    void UpdateScene() override;
    void RemoveModel(wxZO3DModel* model) override;
    void RemoveModels(const std::set<wxZO3DModel*>& models) override;
    void Reset() override;

    // The space key's state, which the window tracks from its key events.
    virtual bool IsSpaceKeyDown() const { return m_spaceDown; }
    virtual void SetSpaceKeyDown(bool down) { m_spaceDown = down; }
    wxZO3DModel* GetRubberBand() const { return m_band; }
    // The drawing layer the rubber band is made in (the scene layer unless set).
    void SetRubberBandLayer(int layer) { m_bandLayer = layer; }
    bool IsRubberBandOn(bool left) const { return left ? m_bandLeft : m_bandRight; }

private:
    float ViewWidth() const;
    float ViewHeight() const;
    void SetFollowersZoom(float zoom);
    void StartPan(const wxMouseEvent& event);
    // Removes the band of a button whose band is on and gives the mouse back.
    void EndBand(bool on);

    wxZO3DRect m_document;
    float m_scrollX = 2048.0f;
    float m_scrollY = 1024.0f;
    wxZO3DVector m_view;
    float m_zoom = 1.0f;
    bool m_fitToWindow = false;
    int m_fitSize[2] = {0, 0};
    int m_alignX = kAlignCentre;
    int m_alignY = kAlignCentre;
    bool m_bandLeft = false;
    bool m_bandRight = false;
    int m_press[2] = {0, 0};
    float m_panStartScroll[2] = {0, 0};
    int m_panStart[2] = {0, 0};
    wxZO3DColor m_bandFill;
    wxZO3DColor m_bandLine;
    float m_bandWidth = 1.0f;
    int m_bandStippleFactor = 1;
    int m_bandStipplePattern = -1;
    wxZO3DModel* m_band = nullptr;
    int m_bandLayer = 0;
    std::map<wxZO3DModel*, float> m_leftPinned;
    std::map<wxZO3DModel*, float> m_topPinned;
    std::set<wxZO3DModel*> m_fixedSize;
    bool m_spaceDown = false;
};
