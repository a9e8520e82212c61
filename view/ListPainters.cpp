/*
 * Draws list panes cell by cell and answers where a point falls in them. A paint fills the
 * background, then visits the cells that touch the update region, and a fixed list finally adds
 * its add cell at the index after the last cell. GetCellRect is the common source of geometry for
 * drawing, hit-testing and scrolling, and is given the pane's virtual size each time, so these
 * agree on where a cell lies. All rectangles are logical, which is why the scroll origin is added
 * wherever a client area or update region comes in.
 */
#include "view/ListPainters.h"

#include "foundation/base/EmbeddedImages.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/pen.h>
#include <wx/region.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace
{

const wxColour kBackgroundColour(228, 236, 246);
// The label takes the last pixels of a cell's image area.
constexpr int kLabelStripHeight = 14;
// Labels this short are never shortened.
constexpr int kShortestShortenedLabel = 4;

// Without a pane the size is zero, which lets the hit tests run on a null window; GetColumnCount
// then yields one column.
wxSize PaneVirtualSize(const wxWindow* pane)
{
    return pane ? pane->GetVirtualSize() : wxSize(0, 0);
}

// The part of the pane to draw, in logical pixels: the update region of a
// paint, or the whole visible area when drawn outside a paint event.
wxRegion GetLogicalUpdateRegion(const wxWindow* pane)
{
    // The update region comes in client coordinates, so it is moved by the scroll origin before
    // cells are compared with it. The pane must not be null here.
    const wxPoint origin = GetPaneScrollOrigin(pane);
    wxRegion region = pane->GetUpdateRegion();
    if (region.IsEmpty())
        region = wxRegion(wxRect(wxPoint(0, 0), pane->GetClientSize()));
    region.Offset(origin.x, origin.y);
    return region;
}

int GetTextWidth(wxDC& dc, const wxString& text)
{
    return dc.GetTextExtent(text).GetWidth();
}

}  // namespace

// GetViewStart counts in scroll units, so it is multiplied by the pixels per unit: a start of 3
// with 10-pixel units is 30 pixels. A null pane fails the cast and gives (0, 0).
wxPoint GetPaneScrollOrigin(const wxWindow* pane)
{
    const auto* scrolled = dynamic_cast<const wxScrolledWindow*>(pane);
    if (!scrolled)
        return wxPoint(0, 0);
    int unitX = 0;
    int unitY = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = scrolled->GetViewStart();
    return wxPoint(start.x * unitX, start.y * unitY);
}

// The dots are not part of count, so the result is up to count + 3 characters long. With count 7,
// "abcdefghij" keeps 5 characters in front and 2 at the back: "abcde...ij".
wxString ShortenLabel(const wxString& label, int count)
{
    const int back = count / 3;
    const int front = count - back;
    return label.Left(size_t(front)) + "..." + label.Right(size_t(back));
}

wxString FitLabelToWidth(wxDC& dc, const wxString& label, int maxWidth)
{
    // Every character takes a pixel at least: a label of more characters
    // than the width has no pixels is never measured whole (a label of
    // millions of characters would take seconds, and its width in the
    // toolkit's units would overflow and pass for small).
    if (label.length() <= static_cast<std::size_t>(std::max(maxWidth, 0)) && GetTextWidth(dc, label) <= maxWidth)
        return label;
    const int length = int(label.length());
    if (length < kShortestShortenedLabel)
        return label;
    // Tries ever longer forms and returns the last one that fitted. If even count 1 is too wide,
    // the result is just "...", which is not measured against the width.
    for (int count = 1; count < length; ++count)
        if (GetTextWidth(dc, ShortenLabel(label, count)) > maxWidth)
            return ShortenLabel(label, count - 1);
    return label;
}

void DrawCellLabel(wxDC& dc, const wxString& label, int left, int top, int width)
{
    zowx::CDCSaver saver(dc);
    saver.SaveFont().SaveTextForeground().Save();
    // The font has to be set before FitLabelToWidth and GetTextWidth run, because both measure
    // with the font the DC holds at that moment.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxString text = FitLabelToWidth(dc, label, width);
    const int x = left + (width - GetTextWidth(dc, text)) / 2;
    dc.SetTextForeground(*wxWHITE);
    // Eight white copies, each shifted by a pixel, form the outline. The black text must come
    // after them or they would cover it.
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (i != 0 || j != 0)
                dc.DrawText(text, x + i, top + j);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, x, top);
}

// ---- CListPainter ---------------------------------------------------------------

void CListPainter::Paint(wxDC& dc, wxWindow* pane)
{
    // The background goes first because it fills the whole visible area and would wipe out cells
    // drawn earlier. A cell that only partly touches the region is drawn in full.
    const wxSize size = PaneVirtualSize(pane);
    const wxRegion region = GetLogicalUpdateRegion(pane);
    DrawBackground(dc, pane);
    // From the last cell to the first, so that a cell overlaps the next.
    for (int n = GetCellCount() - 1; n >= 0; --n) {
        const wxRect rect = GetCellRect(n, size);
        if (region.Contains(rect) != wxOutRegion)
            DrawCell(dc, n, rect);
    }
}

void CListPainter::DrawBackground(wxDC& dc, wxWindow* pane)
{
    zowx::CDCSaver saver(dc);
    saver.SavePen().SaveBrush().Save();
    dc.SetBrush(wxBrush(kBackgroundColour, wxBRUSHSTYLE_SOLID));
    // DrawRectangle outlines with the current pen, so the pen takes the background colour to avoid
    // a visible border.
    dc.SetPen(wxPen(kBackgroundColour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(wxRect(GetPaneScrollOrigin(pane), pane->GetClientSize()));
}

bool CListPainter::ShowContextMenu(wxWindow* pane, const wxPoint& clientPoint, const PaneMenuBuilder& builder)
{
    wxMenu menu;
    // Calling an empty std::function would throw, hence the test. A menu left without entries is
    // not popped up, but the result is true all the same.
    if (builder)
        builder(&menu);
    if (menu.GetMenuItemCount() > 0)
        pane->PopupMenu(&menu, clientPoint);
    return true;
}

bool CListPainter::IsPastCell(const wxPoint& point, int index, const wxWindow* pane) const
{
    // A negative index has an all-zero rectangle, whose right edge of -1 would put every point
    // from x = 0 on past it.
    if (index < 0)
        return false;
    const wxRect rect = GetCellRect(index, PaneVirtualSize(pane));
    // Compares with the cell's last pixel and ignores y: a cell at x 10 with width 80 ends at 89,
    // so points from 90 on are past it.
    return rect.x + rect.width - 1 < point.x;
}

// ---- CFixedListPainter ------------------------------------------------------------

void CFixedListPainter::DrawCell(wxDC& dc, int index, const wxRect& rect)
{
    // The selection is asked about the owner path followed by the cell's own path. Without an
    // owner nothing of the cell is drawn, not even its label.
    std::optional<SelectionArgument> path = GetOwnerPath();
    if (!path)
        return;
    path->push_back({index});
    const bool selected = Selection().IsSelected(*path);
    {
        zowx::CDCSaver saver(dc);
        saver.SavePen().SaveBrush().Save();
        const wxImage frame = GetFrameImage(selected, index);
        if (frame.IsOk())
            dc.DrawBitmap(wxBitmap(frame), rect.x, rect.y, false);
        const wxImage thumb = GetThumbnail(index);
        // The thumbnail is placed relative to the frame, so it needs a valid one. The icon box is
        // centred in the frame and the thumbnail in the box: frame 80, box 48 and thumbnail 30
        // wide give offsets of 16 and then 9.
        if (thumb.IsOk() && frame.IsOk()) {
            const wxSize icon = GetIconSize();
            const int boxX = rect.x + (frame.GetWidth() - icon.GetWidth()) / 2;
            const int boxY = rect.y + (frame.GetHeight() - icon.GetHeight()) / 2;
            dc.DrawBitmap(wxBitmap(thumb), boxX + (icon.GetWidth() - thumb.GetWidth()) / 2,
                          boxY + (icon.GetHeight() - thumb.GetHeight()) / 2, true);
        }
    }
    DrawCellLabel(dc, GetLabel(index), rect.x, rect.y + rect.height - kLabelStripHeight, rect.width);
}

// The cell width is the divisor and must be above 0. With cells of 100, a width of 250 gives 2
// columns, and a width of 100 or less gives 1.
int CFixedListPainter::GetColumnCount(int width, const wxSize& cellSize) const
{
    if (cellSize.GetWidth() < width && width != 0)
        return width / cellSize.GetWidth();
    return 1;
}

std::optional<SelectionArgument> CFixedListPainter::HitTest(const wxPoint& point, const wxWindow* pane) const
{
    std::optional<SelectionArgument> result = GetOwnerPath();
    if (!result)
        return std::nullopt;
    const wxSize size = PaneVirtualSize(pane);
    for (int n = GetCellCount() - 1; n >= 0; --n)
        if (GetCellRect(n, size).Contains(point)) {
            result->push_back({n});
            return result;
        }
    // GetCellCount leaves out the add cell, so a point on it ends here too; HandleAddCellClick is
    // what recognises it.
    result->push_back({});
    return result;
}

// Needed after the number of cells changes, since the scroll range and the size passed to
// GetCellRect both come from the pane's virtual size.
void CFixedListPainter::UpdateVirtualSize(wxWindow* pane) const
{
    if (!pane)
        return;
    pane->SetVirtualSize(GetVirtualSize(pane));
    pane->Refresh(true);
}

void CFixedListPainter::EnsureVisible(wxWindow* pane, int index) const
{
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(pane);
    if (!scrolled)
        return;
    const wxRect rect = GetCellRect(index, PaneVirtualSize(pane));
    const wxRect visible(GetPaneScrollOrigin(pane), pane->GetClientSize());
    // A cell whose centre is in view stays where it is, even if its edges are cut off.
    if (visible.Contains(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)))
        return;
    // How far the view must move so that the cell's near edge comes in.
    const auto shift = [](int cellStart, int cellSize, int viewStart, int viewSize) {
        // Works on one axis and compares last pixels. A cell from 180 with size 90 ends at 269; in
        // a view from 0 with size 200, ending at 199, the shift is 70. A cell before the view
        // gives a negative shift.
        if (viewStart + viewSize - 1 < cellStart + cellSize - 1)
            return (cellStart + cellSize - 1) - (viewStart + viewSize - 1);
        if (cellStart < viewStart)
            return cellStart - viewStart;
        return 0;
    };
    const int dx = shift(rect.x, rect.width, visible.x, visible.width);
    const int dy = shift(rect.y, rect.height, visible.y, visible.height);
    int unitX = 0;
    int unitY = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    // The units are divisors below, so a pane with a zero unit on either axis is left alone.
    if (unitX == 0 || unitY == 0)
        return;
    // Scroll takes whole units, so the target is rounded down: 70 pixels with 20-pixel units
    // becomes unit 3, which is 60 pixels.
    scrolled->Scroll((visible.x + dx) / unitX, (visible.y + dy) / unitY);
}

void CFixedListPainter::Paint(wxDC& dc, wxWindow* pane)
{
    CListPainter::Paint(dc, pane);
    const wxImage image = GetAddCellImage();
    const wxRect rect = GetCellRect(GetCellCount(), pane->GetVirtualSize());
    if (!image.IsOk() || GetLogicalUpdateRegion(pane).Contains(rect) == wxOutRegion)
        return;
    zowx::CDCSaver saver(dc);
    saver.SavePen().SaveBrush().Save();
    dc.DrawBitmap(wxBitmap(image), rect.x, rect.y, false);
}

wxImage CFixedListPainter::GetAddCellImage() const
{
    return GetPageListNewPagePlaceholder();
}

bool CFixedListPainter::HandleAddCellClick(const wxPoint& point, wxWindow* pane)
{
    if (!pane || !GetCellRect(GetCellCount(), pane->GetVirtualSize()).Contains(point))
        return false;
    wxCommandEvent event(wxEVT_MENU, GetAddCellCommand());
    event.SetEventObject(pane);
    // ProcessEvent runs the handlers before it returns, so the command may already have changed
    // the document. Its result is not used: the click counts as handled even if no handler took
    // the command.
    pane->GetEventHandler()->ProcessEvent(event);
    return true;
}
