// How the library list and the page list are drawn and hit-tested.
#include "view/MainView.h"
#include "view/Painters.h"
#include "view/ViewFrame.h"
#include "view/ViewThumbnails.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/geom/Geometry.h"
#include "foundation/widgets/DCGuards.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

namespace
{

// The label of a cell whose object is missing.
const wxString kMissingLabel = "n/a";

// Library geometry: the document's own wide cell, then the grid of entries
// below it.
const wxRect kDocumentCell(5, 3, 210, 53);
// Both the width of a column and the height of a row of entries; the image area drawn in a cell
// has its own size from GetImageSize.
constexpr int kLibraryCellSide = 100;
constexpr int kLibraryCellInset = 5;
constexpr int kLibraryGridTop = 68;
// The space under the last row of entries.
constexpr int kLibraryRowGap = 16;

// Page list geometry: one row of cells.
constexpr int kPageCellStep = 90;
constexpr int kPageCellLeft = 10;
constexpr int kPageCellTop = 13;
// The space after the add cell.
constexpr int kPageRightMargin = 10;
// The insert marker stands this far left of the cell it precedes.
constexpr int kMarkerGap = 10;

// Folds a missing result and an invalid image into one invalid wxImage, which DrawCell tests with
// IsOk and skips.
wxImage ThumbnailOrNone(const std::optional<wxImage>& image)
{
    return image && image->IsOk() ? *image : wxImage();
}

// The page's thumbnail scaled to the cell's icon box.
wxImage PageThumbnail(CMainView* view, const std::shared_ptr<IZoPageOwner>& owner, const std::shared_ptr<CZoPage>& page,
                      const wxSize& iconSize, bool transparent)
{
    // The view is needed to obtain a thumbnail, so a painter made from a selection alone gets
    // none.
    if (!view || !owner || !page)
        return wxImage();
    // The page size comes from the owner, not from the page, and is passed on as the area to be
    // scaled into the icon box.
    const ZoPageSize size = owner->GetPageSize();
    return ThumbnailOrNone(
        GetObjectThumbnail(page, *view, owner, zowx::geom::CPointF(size.first, size.second), iconSize, transparent));
}

// A null object fails the cast just like one that is not selectable, so both give the missing
// label.
wxString TitleOf(const CZoObjTypes::CZoObjPtr& object, int position)
{
    const auto* selectable = dynamic_cast<const IZoSelectableObject*>(object.get());
    return selectable ? selectable->GetTitle(position) : kMissingLabel;
}

}  // namespace

// ---- Library ------------------------------------------------------------------

CLibraryPainter::CLibraryPainter(CMainView& view) : CFixedListPainter(view.GetSelectionModel(), &view) {}

int CLibraryPainter::GetPaneId() const
{
    return NViewPane::kLibrary;
}

// Index 0 is the document's cell and entries start at 1, so the grid works with index - 1. With
// two columns, index 4 is entry 3 in column 1 and row 1, which puts it at x = 100 + 5 = 105 and y
// = 100 + 68 = 168. The index after the last cell gives the add cell its place by the same
// formula.
wxRect CLibraryPainter::GetCellRect(int index, const wxSize& virtualSize) const
{
    if (index < 0)
        return wxRect();
    if (index == 0)
        return kDocumentCell;
    const int columns = GetColumnCount(virtualSize.GetWidth(), GetCellSize());
    const int entry = index - 1;
    const wxSize image = GetImageSize();
    return wxRect(kLibraryCellSide * (entry % columns) + kLibraryCellInset,
                  kLibraryCellSide * (entry / columns) + kLibraryGridTop, image.GetWidth(), image.GetHeight());
}

wxImage CLibraryPainter::GetFrameImage(bool selected, int index) const
{
    if (index == 0)
        return selected ? GetLibraryDocumentRowSelected() : GetLibraryDocumentRowNormal();
    // A missing entry, a negative index and entries that are not a CZoDrawingPad all end with the
    // movie clip frame. Within CZoDrawingPad, IsDrawingPad decides between the pad frame and the
    // flip animation frame.
    const CZoObjPtr entry = index > 0 ? GetEntryAt(index) : nullptr;
    if (const auto* pad = dynamic_cast<const CZoDrawingPad*>(entry.get())) {
        if (!pad->IsDrawingPad())
            return selected ? GetLibraryFlipAnimationFrameSelected() : GetLibraryFlipAnimationFrameNormal();
        return selected ? GetLibraryDrawingPadFrameSelected() : GetLibraryDrawingPadFrameNormal();
    }
    return selected ? GetLibraryMovieClipFrameSelected() : GetLibraryMovieClipFrameNormal();
}

wxString CLibraryPainter::GetLabel(int index) const
{
    if (index < 0)
        return kMissingLabel;
    if (index == 0) {
        const auto root = GetRoot();
        return root ? root->GetTitle(0) : kMissingLabel;
    }
    const CZoObjPtr entry = GetEntryAt(index);
    // The position given to the title is zero-based among the entries, so cell 1 passes 0.
    return entry ? TitleOf(entry, index - 1) : kMissingLabel;
}

wxImage CLibraryPainter::GetThumbnail(int index) const
{
    // The document's cell has no thumbnail, only its frame and label. An entry is represented by
    // its first page, hence the test for an entry without pages.
    if (index <= 0)
        return wxImage();
    const auto owner = std::dynamic_pointer_cast<CZoPageOwner>(GetEntryAt(index));
    if (!owner || owner->GetPageCount() == 0)
        return wxImage();
    return PageThumbnail(View(), owner, owner->GetPage(0), GetIconSize(), true);
}

// Stops negative indices before they become part of a selection path.
CZoObjTypes::CZoObjPtr CLibraryPainter::GetEntryAt(int index) const
{
    return index < 0 ? nullptr : GetObjectAt(SelectionPath{index});
}

wxSize CLibraryPainter::GetVirtualSize(const wxWindow* pane) const
{
    if (!pane)
        return wxSize(1, 1);
    const wxSize client = pane->GetClientSize();
    // The width of a vertical scroll bar is taken off up front, so the columns are counted for the
    // space left beside the bar.
    const int width = client.GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pane);
    const wxRect add = GetCellRect(GetCellCount(), wxSize(width, client.GetHeight()));
    // The add cell is the last in the grid, so its bottom edge determines the height. GetRight and
    // GetBottom name the last pixel inside, hence the + 1. The maximum keeps the add cell
    // reachable by scrolling when the pane is narrower than that cell.
    return wxSize(std::max(width, add.GetRight() + 1 + kLibraryCellInset), add.GetBottom() + 1 + kLibraryRowGap);
}

// HandleAddCellClick sends this command when the cell after the last entry is clicked.
int CLibraryPainter::GetAddCellCommand() const
{
    return ID_NEW_LIBRARY_ITEM;
}

// ---- Pages --------------------------------------------------------------------

CPagePainter::CPagePainter(CMainView& view) : CFixedListPainter(view.GetSelectionModel(), &view) {}

int CPagePainter::GetPaneId() const
{
    return NViewPane::kPageList;
}

// The pages stand in one row, so the virtual size plays no part and a null pane does no harm.
// Index 3 lies at x = 90 * 3 + 10 = 280.
wxRect CPagePainter::GetCellRect(int index, const wxSize&) const
{
    if (index < 0)
        return wxRect();
    const wxSize image = GetImageSize();
    return wxRect(kPageCellStep * index + kPageCellLeft, kPageCellTop, image.GetWidth(), image.GetHeight());
}

std::optional<SelectionArgument> CPagePainter::GetOwnerPath() const
{
    // Pages are shown only for a single library path. Otherwise there is no owner path, and
    // DrawCell and HitTest both give up at once.
    const SelectionPath* path = Selection().GetSingleLibraryPath();
    if (!path)
        return std::nullopt;
    return SelectionArgument{*path};
}

wxImage CPagePainter::GetFrameImage(bool selected, int) const
{
    return selected ? GetPageListThumbnailFrameSelected() : GetPageListThumbnailFrameNormal();
}

wxString CPagePainter::GetLabel(int index) const
{
    const auto page = index < 0 ? nullptr : GetObjectAt(SelectionPath{index});
    // Unlike library entries, pages have no cell in front of them, so the index serves unchanged
    // as the title's position.
    return page ? TitleOf(page, index) : kMissingLabel;
}

wxImage CPagePainter::GetThumbnail(int index) const
{
    const auto owner = GetPageOwner();
    const auto page = index < 0 ? nullptr : GetObjectAt(SelectionPath{index});
    if (!owner || !page)
        return wxImage();
    // Pages of the document get an opaque thumbnail, pages of library entries a transparent one.
    // The root is cast to the owner's base type so that the two pointers can be compared.
    const bool ownedByRoot = owner == std::static_pointer_cast<CZoPageOwner>(Selection().GetDocRoot());
    return PageThumbnail(View(), owner, page, GetIconSize(), !ownedByRoot);
}

wxSize CPagePainter::GetVirtualSize(const wxWindow* pane) const
{
    if (!pane)
        return wxSize(1, 1);
    const wxSize client = pane->GetClientSize();
    // Leaves room for a horizontal scroll bar, so that its appearance does not make the content
    // taller than the visible area.
    const int height = client.GetHeight() - wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, pane);
    const wxRect add = GetCellRect(GetCellCount(), client);
    // The content reaches to the right edge of the add cell plus the margin, but is never narrower
    // than the client area.
    return wxSize(std::max(client.GetWidth(), add.GetRight() + 1 + kPageRightMargin), height);
}

int CPagePainter::GetAddCellCommand() const
{
    return ID_NEW_PAGE;
}

// Centres the marker 5 pixels left of the cell. A marker 6 wide before index 2, whose cell starts
// at 190, begins at 190 - (6 + 10) / 2 = 182 and has its middle at 185. The index equal to the
// cell count is valid and puts the marker after the last page, before the add cell.
wxRect CPagePainter::GetInsertMarkerRect(const wxWindow* pane, int index) const
{
    const wxImage marker = GetPageListInsertMarker();
    // Without a valid image the width is 0, so the rectangle is empty but still has a position.
    const int width = marker.IsOk() ? marker.GetWidth() : 0;
    const wxRect cell = GetCellRect(index, pane ? pane->GetVirtualSize() : wxSize());
    return wxRect(cell.x - (width + kMarkerGap) / 2, kPageCellTop, width, GetImageSize().GetHeight());
}

void CPagePainter::DrawInsertMarker(wxDC& dc, const wxWindow* pane, int index) const
{
    const wxImage marker = GetPageListInsertMarker();
    if (!marker.IsOk())
        return;
    // The position comes from GetInsertMarkerRect, so drawing and any question about the marker's
    // place share one calculation.
    const wxRect rect = GetInsertMarkerRect(pane, index);
    dc.DrawBitmap(wxBitmap(marker), rect.x, rect.y, false);
}
