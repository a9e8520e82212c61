// The document view in a real window: the scrolled canvas drawn into an
// OpenGL area with scroll-bar controls beside it (native scroll bars on a GL
// drawing area are unreliable), routing paint, size, scroll, mouse and key
// events to the scene. The editor stage and the timeline derive from it.
//
// The window is a container: the GL area fills it except for the bars along
// the right and bottom edges. Mouse and key events of the GL area are handed
// to the container, so a derived canvas binds them on itself as usual; their
// positions are in the viewport's physical pixels (the window's content scale
// factor applied), the unit of every window pixel the scene canvas reads.
// The rendering context is made current only once the GL area is on screen;
// scene work asked for before then waits for the first paint.
#pragma once

#include "scene3d/ScrolledCanvas.h"

#include <wx/window.h>

#include <memory>

class wxGLCanvas;
class wxGLContext;
class wxScrollBar;
class wxScrollEvent;

// The GL area and its context, made before the scene canvas part so that the
// scene's operator can hold them.
class wxZO3DGLAreaHolder
{
protected:
    explicit wxZO3DGLAreaHolder(wxWindow* owner);
    ~wxZO3DGLAreaHolder();

    wxGLCanvas* m_area;
    std::unique_ptr<wxGLContext> m_context;
};

class wxZO3DGLScrolledWindowCanvas : public wxWindow,
                                     private wxZO3DGLAreaHolder,
                                     public wxZO3DScrolledWindowCanvas
{
public:
    wxZO3DGLScrolledWindowCanvas(wxWindow* parent, wxWindowID id = wxID_ANY,
                                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = 0, const wxString& name = wxASCII_STR("wxZO3DGLScrolledWindowCanvas"));
    ~wxZO3DGLScrolledWindowCanvas() override;

    using wxWindow::GetBackgroundColour;
    using wxZO3DCanvas::GetBackgroundColour;
    using wxWindow::SetBackgroundColour;
    using wxZO3DCanvas::SetBackgroundColour;

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasCapture() const override;
    void SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh = true) override;
    // Waits with the scene's work until the GL area can take the context.
    void UpdateScene() override;

    wxGLCanvas* GetGLArea() const { return m_area; }
    wxScrollBar* GetScrollBar(int orientation) const;
    // Whether the rendering context can be made current (the area is shown).
    bool IsGLReady() const;
    // Paints keep a picture of the scene layer and, while it stands, draw
    // only the overlay layer over it (see wxZO3DCanvas::RenderKeepingScene):
    // for a canvas whose overlays change far more often than its scene. Off
    // by default.
    void SetKeepsScenePicture(bool keep);
    bool KeepsScenePicture() const { return m_keepsScenePicture; }

private:
    class COperator;

    void OnContainerSize(wxSizeEvent& event);
    void OnAreaSize(wxSizeEvent& event);
    void OnAreaPaint(wxPaintEvent& event);
    void OnAreaMouse(wxMouseEvent& event);
    void OnAreaKey(wxKeyEvent& event);
    void OnAreaFocusLost(wxFocusEvent& event);
    void OnAreaCaptureLost(wxMouseCaptureLostEvent& event);
    void OnBarScroll(wxScrollEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnScrollWinEvent(wxScrollWinEvent& event);
    double Scale() const;

    wxScrollBar* m_horizontal;
    wxScrollBar* m_vertical;
    bool m_keepsScenePicture = false;
};
