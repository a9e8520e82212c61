#pragma once
// The painters behind the list-shaped panes: short-lived objects bound to one
// view's selection, built on the stack for one paint, one mouse event or one
// question. A painter owns no document data and caches nothing, so every
// answer reflects the selection and the document at the moment of the call.
//
// All points handed to painters are logical: client pixels plus the scroll
// offset of the pane window.
#include "view/ViewSelection.h"

#include <boost/noncopyable.hpp>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <optional>

class CMainView;
class wxDC;
class wxMenu;
class wxWindow;

// Fills a pane's context menu; the shell owns the menu records.
typedef std::function<void(wxMenu*)> PaneMenuBuilder;

// The label drawn under a cell, shortened to fit the width.
wxString FitLabelToWidth(wxDC& dc, const wxString& label, int maxWidth);
// The first count - count / 3 characters, "...", the last count / 3.
wxString ShortenLabel(const wxString& label, int count);
// Black text with a one-pixel white outline, centred in the width.
void DrawCellLabel(wxDC& dc, const wxString& label, int left, int top, int width);

// The scroll origin of a scrolled pane in pixels; (0, 0) for other windows.
wxPoint GetPaneScrollOrigin(const wxWindow* pane);

class CPainterBase : private boost::noncopyable, public CZoObjTypes
{
public:
    virtual ~CPainterBase() = default;
};

// A list of cells drawn on one pane window.
class CListPainter : public CPainterBase
{
public:
    // The size of the thumbnail box of every cell.
    static constexpr int kIconSide = 48;

    // Without a view the painter answers queries and draws, but shows no
    // thumbnails (they come from the view's cache).
    CListPainter(const CViewSelection& selection, CMainView* view) : m_selection(selection), m_view(view) {}

    virtual void Paint(wxDC& dc, wxWindow* pane);
    virtual void DrawCell(wxDC& dc, int index, const wxRect& rect) = 0;
    // Fills exactly the visible area of the pane.
    virtual void DrawBackground(wxDC& dc, wxWindow* pane);
    // The image area of a cell in logical pixels; all zero for index < 0.
    virtual wxRect GetCellRect(int index, const wxSize& virtualSize) const = 0;
    // The path list of what the pane shows; none when it shows nothing
    // selectable.
    virtual std::optional<SelectionArgument> GetOwnerPath() const = 0;
    // Pops up the pane's context menu at the client point; true.
    virtual bool ShowContextMenu(wxWindow* pane, const wxPoint& clientPoint, const PaneMenuBuilder& builder);
    // Cells, the add cell not counted.
    virtual int GetCellCount() const = 0;
    virtual int GetPaneId() const = 0;
    // The cell under the point: the owner path followed by [cell], or by an
    // empty path when no cell is there; none without an owner.
    virtual std::optional<SelectionArgument> HitTest(const wxPoint& point, const wxWindow* pane) const = 0;
    // True when the point lies right of the cell.
    virtual bool IsPastCell(const wxPoint& point, int index, const wxWindow* pane) const;
    virtual wxSize GetIconSize() const { return wxSize(kIconSide, kIconSide); }
    // Fits the pane's scrollable area to the cells and repaints it.
    virtual void UpdateVirtualSize(wxWindow* pane) const = 0;
    virtual wxSize GetVirtualSize(const wxWindow* pane) const = 0;
    // Scrolls so that the cell's centre is in view.
    virtual void EnsureVisible(wxWindow* pane, int index) const = 0;
    // True when the point hit the pane's add cell and its command was sent.
    virtual bool HandleAddCellClick(const wxPoint&, wxWindow*) { return false; }

protected:
    const CViewSelection& Selection() const { return m_selection; }
    CMainView* View() const { return m_view; }

private:
    const CViewSelection& m_selection;
    CMainView* m_view;
};

// Equal-sized cells, each a frame image, a centred thumbnail and a label.
class CFixedListPainter : public CListPainter
{
public:
    using CListPainter::CListPainter;

    // The cells, then the add cell after the last one.
    void Paint(wxDC& dc, wxWindow* pane) override;
    void DrawCell(wxDC& dc, int index, const wxRect& rect) override;
    // width / cell width, at least 1.
    virtual int GetColumnCount(int width, const wxSize& cellSize) const;
    virtual wxImage GetFrameImage(bool selected, int index) const = 0;
    virtual wxString GetLabel(int index) const = 0;
    // The picture in the middle of the cell; an invalid image for none.
    virtual wxImage GetThumbnail(int index) const = 0;
    std::optional<SelectionArgument> HitTest(const wxPoint& point, const wxWindow* pane) const override;
    void UpdateVirtualSize(wxWindow* pane) const override;
    void EnsureVisible(wxWindow* pane, int index) const override;
    virtual wxSize GetImageSize() const = 0;
    virtual wxSize GetCellSize() const = 0;
    // The add cell's picture and command.
    virtual wxImage GetAddCellImage() const;
    virtual int GetAddCellCommand() const = 0;
    // Sends the add cell's command to the pane's handlers (it travels up to
    // the frame and the view) when the point lies in the add cell.
    bool HandleAddCellClick(const wxPoint& point, wxWindow* pane) override;
};
