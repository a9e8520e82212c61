#pragma once
// What the library list, the page list and the timeline answer about a view's
// selection: the model objects behind the selected paths and the paths of
// objects. The panes draw through these; the view and the commands use them
// without any pane.
#include "view/ListPainters.h"
#include "view/ViewSelection.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class CZoItem;
class CZoItemOwner;
class CZoPage;
class CZoPageOwner;

// The library list: cell 0 the document root, cell k library object k - 1.
// Cell 0 has a wide cell of its own above the grid of entries.
class CLibraryPainter : public CFixedListPainter
{
public:
    explicit CLibraryPainter(const CViewSelection& selection) : CFixedListPainter(selection, nullptr) {}
    // A painter that also shows the entries' thumbnails.
    explicit CLibraryPainter(CMainView& view);

    std::shared_ptr<CZoDocRoot> GetRoot() const;
    // The entry of the path's first index; empty when there is none.
    CZoObjPtr GetObjectAt(const SelectionPath& path) const;
    // The single selected entry; empty unless exactly one is selected.
    CZoObjPtr GetCurrentEntry() const;
    // Library objects plus one for the root; 0 without a root.
    int GetCellCount() const override;
    // The objects of the selected cells, in path order.
    ZoObjVector GetSelectedObjectList() const;
    // The selection a view that lost track of its objects falls back to: none.
    SelectionArgument GetFallbackSelection() const { return {}; }

    // Drawing and hit testing. Entries are laid out in as many columns of
    // 100 pixels as fit into the width (at least one).
    wxRect GetCellRect(int index, const wxSize& virtualSize) const override;
    std::optional<SelectionArgument> GetOwnerPath() const override { return SelectionArgument(); }
    int GetPaneId() const override;
    wxImage GetFrameImage(bool selected, int index) const override;
    wxString GetLabel(int index) const override;
    wxImage GetThumbnail(int index) const override;
    // Reaches down to the add cell, so that it can always be scrolled to.
    wxSize GetVirtualSize(const wxWindow* pane) const override;
    // The add cell sends the new-library-entry command.
    int GetAddCellCommand() const override;
    wxSize GetImageSize() const override { return wxSize(90, 84); }
    wxSize GetCellSize() const override { return wxSize(100, 100); }
    // Index 0 the document root, i > 0 library entry i - 1; empty otherwise.
    CZoObjPtr GetEntryAt(int index) const;
};

// The page list of the single selected library entry: one row of cells.
class CPagePainter : public CFixedListPainter
{
public:
    explicit CPagePainter(const CViewSelection& selection) : CFixedListPainter(selection, nullptr) {}
    // A painter that also shows the pages' thumbnails.
    explicit CPagePainter(CMainView& view);

    // The current library entry as a page owner; empty when there is none.
    std::shared_ptr<CZoPageOwner> GetPageOwner() const;
    // The single selected page of that owner; empty unless exactly one.
    std::shared_ptr<CZoPage> GetCurrentPage() const;
    std::shared_ptr<CZoPage> GetObjectAt(const SelectionPath& path) const;
    int GetCellCount() const override;
    ZoObjVector GetSelectedPageList() const;
    // The single selected library entry with an empty page path, which
    // drops its pages and rows when set; nothing unless exactly one entry
    // is selected.
    SelectionArgument GetFallbackSelection() const;

    // Drawing and hit testing.
    wxRect GetCellRect(int index, const wxSize& virtualSize) const override;
    std::optional<SelectionArgument> GetOwnerPath() const override;
    int GetPaneId() const override;
    wxImage GetFrameImage(bool selected, int index) const override;
    wxString GetLabel(int index) const override;
    wxImage GetThumbnail(int index) const override;
    // The client height, and the width up to the add cell.
    wxSize GetVirtualSize(const wxWindow* pane) const override;
    // The add cell sends the new-page command.
    int GetAddCellCommand() const override;
    wxSize GetImageSize() const override { return wxSize(80, 64); }
    wxSize GetCellSize() const override { return wxSize(90, 90); }
    // Where the insert marker of a page drag stands before cell index.
    wxRect GetInsertMarkerRect(const wxWindow* pane, int index) const;
    void DrawInsertMarker(wxDC& dc, const wxWindow* pane, int index) const;
};

// The timeline rows of the current page. A row is a block: the item's bar,
// then one unit row per shown unit (fades, then moves, then effects). Frame
// f lies at x = 140 + f * scale; rows start below the 23-pixel ruler.
class CTLItemPainter : public CListPainter
{
public:
    explicit CTLItemPainter(const CViewSelection& selection) : CListPainter(selection, nullptr) {}
    // A painter at the view's timeline scale.
    explicit CTLItemPainter(CMainView& view);

    // The current page as item owner; empty without one.
    std::shared_ptr<CZoItemOwner> GetItemOwner() const;
    // Items of the current page.
    int GetCellCount() const override;
    // The item or unit of a row path; empty when it resolves to nothing.
    CZoObjPtr GetObjectAt(const SelectionPath& path) const;
    // The row path of an item or unit of the current page; empty when the
    // object is not there.
    SelectionPath FindRowPath(const CZoObjPtr& object) const;
    // The objects of the selected rows, in row order, without the rows that
    // resolve to nothing.
    ZoObjVector GetSelectedObjectList() const;

    // ---- Geometry, in the timeline canvas's logical pixels ----
    typedef std::shared_ptr<CZoItem> CZoItemPtr;
    static constexpr int kTitleWidth = 140;
    static constexpr int kRulerHeight = 23;
    static constexpr int kItemBarHeight = 16;
    static constexpr int kUnitBarHeight = 8;
    // Frames a row reaches past its item's end.
    static constexpr int kRowTailFrames = 30;

    // Pixels per frame: the view's timeline scale, 8 without a view.
    double GetScale() const;
    CZoItemPtr GetItemAt(int index) const;
    // 24 + 10 per shown unit; 0 for no item.
    static int GetRowBlockHeight(const CZoItemPtr& item);
    // Whether the row takes height: not inside a closed folder.
    static bool IsRowLaidOut(const CZoItemPtr& item);
    wxRect GetCellRect(int index, const wxSize& virtualSize = wxSize()) const override;
    // GetCellRect of every row, measured in one pass down the rows.
    std::vector<wxRect> GetCellRects() const;
    wxRect GetItemBarRect(int pageFrameCount, const wxRect& rowRect, const CZoItemPtr& item) const;
    wxRect GetUnitBarRect(const wxRect& rowRect, const CZoObjPtr& unit, int unitRow) const;
    // Unit row k of its kind among the item's shown units.
    wxRect GetAlphaUnitBarRect(const wxRect& rowRect, const CZoItemPtr& item, int k) const;
    wxRect GetMoveUnitBarRect(const wxRect& rowRect, const CZoItemPtr& item, int k) const;
    wxRect GetSfxUnitBarRect(const wxRect& rowRect, const CZoItemPtr& item, int k) const;
    // The page's frame count; 1 without a page.
    int GetPageFrameCount() const;
    // The page's frames or the last item end, whichever is larger.
    int GetShownFrameCount() const;
    // {start, end} of an item or unit; an item of automatic length ends
    // with the page. None for objects without a life time.
    std::optional<std::pair<int, int>> GetFrameSpanOf(const CZoObjPtr& object) const;
    // The bar of an item or unit of the page; none when it has no row.
    std::optional<wxRect> GetBarRectOf(const CZoObjPtr& object) const;
    // The row under y: {row, top, bottom}; {0, 0, 1} for none.
    std::tuple<int, int, int> GetRowAtY(int y) const;
    // How many mask spans cover the row.
    int GetMaskDepth(int row) const;
    // {marker width, title x} of a row at that mask depth.
    static std::pair<int, int> GetTitleIndent(int depth);
    // The bottom of the masked rows of the mask group at row.
    int GetMaskEndY(int row, int count) const;
    // The frame x in pixels.
    double FrameToX(double frame) const { return kTitleWidth + frame * GetScale(); }

    std::optional<SelectionArgument> GetOwnerPath() const override;
    int GetPaneId() const override;
    void DrawCell(wxDC&, int, const wxRect&) override {}
    // The row block under the point.
    std::optional<SelectionArgument> HitTest(const wxPoint& point, const wxWindow* pane) const override;
    // The widest row and the height of all rows.
    wxSize GetVirtualSize(const wxWindow* pane) const override;
    void UpdateVirtualSize(wxWindow* pane) const override;
    void EnsureVisible(wxWindow*, int) const override {}
    // The selected rows' items, units skipped.
    ZoObjVector GetSelectedItemList() const;

private:
    // The rect of the item's row when it starts at y.
    wxRect RowRectAt(const CZoItemPtr& item, int y) const;

    mutable std::optional<std::map<int, int>> m_maskDepths;
};

// The number of units of the row kind (NRowKind) that the timeline shows
// for the item: none while its "Show Move Transition" is off.
int CountRowUnits(const std::shared_ptr<CZoItem>& item, int kind);
// The unit's place {item index, kind, index} in its item's own lists,
// whether the timeline shows it or not; empty when the item has no such
// unit.
SelectionPath FindUnitListPath(const std::shared_ptr<CZoItem>& item, int itemIndex, const CZoObjTypes::CZoObjPtr& unit);
