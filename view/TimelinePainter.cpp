// Where the timeline's rows, bars and unit bars lie.
#include "view/MainView.h"
#include "view/Painters.h"
#include "view/ViewFrame.h"
#include "view/ViewOptions.h"

#include "engine/MaskSpan.h"
#include "foundation/geom/Geometry.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"
#include "model/units/ZoUnits.h"

#include <wx/window.h>

#include <algorithm>
#include <cmath>

namespace
{

// Heights inside a row block.
constexpr int kGapAboveBar = 2;
constexpr int kGapAboveUnit = 2;
constexpr int kGapBelowBlock = 4;
// Two gaps of 2 around the bar and 4 below make the bar height plus 8, the height of a row without
// units.
constexpr int kBlockBaseHeight = kGapAboveBar * 2 + CTLItemPainter::kItemBarHeight + kGapBelowBlock;
constexpr int kUnitRowHeight = kGapAboveUnit + CTLItemPainter::kUnitBarHeight;
// The widest texture strip the scene can hold.
constexpr int kWidestStrip = 16384;
// Marker and icon widths of the title column.
constexpr int kMarkerWidth = 16;
constexpr int kStateIconWidth = 20;
constexpr int kIconGap = 3;
// The space under the last row.
constexpr int kBottomMargin = 16;

// An item that does not own units of the kind counts as having none, so callers may ask about any
// item and kind.
int UnitCount(const CZoItem& item, int kind)
{
    switch (kind) {
    case NRowKind::kMoveUnit:
        if (auto* owner = dynamic_cast<const IZoMoveUnitOwner*>(&item))
            return owner->GetShownCount();
        break;
    case NRowKind::kAlphaUnit:
        if (auto* owner = dynamic_cast<const IZoAlphaUnitOwner*>(&item))
            return owner->GetShownCount();
        break;
    case NRowKind::kSfxUnit:
        if (auto* owner = dynamic_cast<const IZoSfxUnitOwner*>(&item))
            return owner->GetShownCount();
        break;
    default:
        break;
    }
    return 0;
}

// The index k counts shown units only, from 0 up to what UnitCount answers for the same kind.
CZoObjTypes::CZoObjPtr ShownUnit(const CZoItem& item, int kind, int k)
{
    switch (kind) {
    case NRowKind::kMoveUnit:
        if (auto* owner = dynamic_cast<const IZoMoveUnitOwner*>(&item))
            return owner->GetShownAt(k);
        break;
    case NRowKind::kAlphaUnit:
        if (auto* owner = dynamic_cast<const IZoAlphaUnitOwner*>(&item))
            return owner->GetShownAt(k);
        break;
    case NRowKind::kSfxUnit:
        if (auto* owner = dynamic_cast<const IZoSfxUnitOwner*>(&item))
            return owner->GetShownAt(k);
        break;
    default:
        break;
    }
    return nullptr;
}

int Rounded(double x)
{
    return zowx::geom::RoundToInt(x);
}

}  // namespace

CTLItemPainter::CTLItemPainter(CMainView& view) : CListPainter(view.GetSelectionModel(), &view) {}

double CTLItemPainter::GetScale() const
{
    return View() ? View()->GetTimelineScale() : GetTimelineScaleOf(0);
}

CTLItemPainter::CZoItemPtr CTLItemPainter::GetItemAt(int index) const
{
    const auto owner = GetItemOwner();
    // Null for an index outside the list as well as for a missing owner, which the other methods
    // rely on instead of checking ranges themselves.
    return owner && index >= 0 && index < owner->GetItemCount() ? owner->GetItem(index) : nullptr;
}

int CTLItemPainter::GetRowBlockHeight(const CZoItemPtr& item)
{
    if (!item)
        return 0;
    // Each counted unit adds one unit row below the item's bar: with three, the block is the base
    // height plus three times the unit bar height and its gap of 2.
    return kBlockBaseHeight + item->CountUnits(-1) * kUnitRowHeight;
}

bool CTLItemPainter::IsRowLaidOut(const CZoItemPtr& item)
{
    // A row inside a folder is laid out only while its row flag is set. A row that is not laid out
    // keeps its index but takes no height.
    return item && (item->GetInt(NPropId::kFolderLevel) < 1 || item->GetBool(NPropId::kTimelineRowFlag));
}

int CTLItemPainter::GetPaneId() const
{
    return NViewPane::kTimeline;
}

// The top of a row is the ruler height plus the blocks of the laid-out rows above it. A row that
// is not laid out still gets a rectangle, overlapping the next one, so callers such as HitTest
// check IsRowLaidOut first.
wxRect CTLItemPainter::GetCellRect(int index, const wxSize&) const
{
    const auto owner = GetItemOwner();
    const CZoItemPtr item = GetItemAt(index);
    if (!owner || !item)
        return wxRect(0, 0, 1, 1);
    int y = kRulerHeight;
    for (int i = 0; i < index; ++i)
        if (const CZoItemPtr above = owner->GetItem(i); IsRowLaidOut(above))
            y += GetRowBlockHeight(above);
    return RowRectAt(item, y);
}

// Gives the same rectangles as GetCellRect in a single pass, where calling that method per row
// would add up the heights above again each time.
std::vector<wxRect> CTLItemPainter::GetCellRects() const
{
    std::vector<wxRect> rects;
    const auto owner = GetItemOwner();
    if (!owner)
        return rects;
    rects.reserve(size_t(owner->GetItemCount()));
    int y = kRulerHeight;
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        const CZoItemPtr item = owner->GetItem(i);
        // The placeholder for a missing item keeps the position in the list equal to the row
        // index.
        rects.push_back(item ? RowRectAt(item, y) : wxRect(0, 0, 1, 1));
        if (IsRowLaidOut(item))
            y += GetRowBlockHeight(item);
    }
    return rects;
}

wxRect CTLItemPainter::RowRectAt(const CZoItemPtr& item, int y) const
{
    // The tail frames leave some of the row free behind the end of the item's bar.
    const int frames = item->GetInt(NPropId::kStartFrame) + item->GetInt(NPropId::kFrameCount) + kRowTailFrames;
    return wxRect(0, y, int(GetScale() * frames + kTitleWidth), GetRowBlockHeight(item));
}

wxRect CTLItemPainter::GetItemBarRect(int pageFrameCount, const wxRect& rowRect, const CZoItemPtr& item) const
{
    const int start = item->GetInt(NPropId::kStartFrame);
    // An item with automatic length runs to the end of the page: on a page of 100 frames a start
    // at 30 gives 70. One that starts at or after the end still gets 1 frame.
    const int length = item->GetBool(NPropId::kAutoFrameCount) ? std::max(1, pageFrameCount - start)
                                                               : item->GetInt(NPropId::kFrameCount);
    const double a = kTitleWidth + rowRect.x + start * GetScale();
    const int left = Rounded(a);
    // The end is rounded from the exact start, not from the rounded left edge, so the error does
    // not add up. The width includes both edge pixels: at scale 2, a start of 10 and a length of 5
    // give edges 20 and 30 past the title and a width of 11.
    const int right = Rounded(a + length * GetScale());
    return wxRect(left, rowRect.y + kGapAboveBar, right - left + 1, kItemBarHeight);
}

// Unit row 0 begins below the item's bar and its two gaps, and each further row lies one unit row
// height lower. Only the start and length are read from the object passed in, so an item can take
// the place of a unit, as in KindUnitBarRect.
wxRect CTLItemPainter::GetUnitBarRect(const wxRect& rowRect, const CZoObjPtr& unit, int unitRow) const
{
    const int start = unit->GetInt(NPropId::kStartFrame);
    const int length = unit->GetInt(NPropId::kFrameCount);
    const double a = kTitleWidth + rowRect.x + start * GetScale();
    const int left = Rounded(a);
    const int right = Rounded(a + length * GetScale());
    return wxRect(left, rowRect.y + unitRow * kUnitRowHeight + kGapAboveBar * 2 + kItemBarHeight, right - left + 1,
                  kUnitBarHeight);
}

namespace
{

// The bar of the k-th shown unit of the kind, at unit row first + k; the
// item's own span stands in for a missing unit.
wxRect KindUnitBarRect(const CTLItemPainter& painter, const wxRect& rowRect, const CTLItemPainter::CZoItemPtr& item,
                       int kind, int first, int k)
{
    // The rectangle is first built from the item, which settles the vertical place and the height;
    // the unit's own span then replaces only the horizontal part.
    wxRect rect = painter.GetUnitBarRect(rowRect, item, first + k);
    const CZoObjTypes::CZoObjPtr unit = ShownUnit(*item, kind, k);
    if (const auto span = unit ? painter.GetFrameSpanOf(unit) : std::nullopt) {
        rect.x = int(painter.FrameToX(span->first));
        // A span that ends before it starts gives a width of 0 instead of a negative one.
        rect.width = int(std::max(0, span->second - span->first) * painter.GetScale());
    }
    return rect;
}

}  // namespace

wxRect CTLItemPainter::GetAlphaUnitBarRect(const wxRect& rowRect, const CZoItemPtr& item, int k) const
{
    return KindUnitBarRect(*this, rowRect, item, NRowKind::kAlphaUnit, 0, k);
}

wxRect CTLItemPainter::GetMoveUnitBarRect(const wxRect& rowRect, const CZoItemPtr& item, int k) const
{
    // Bars are stacked fade, move, effect, which is not the order of the kind numbers in row
    // paths. With two fade units and one move unit, the fade bars take unit rows 0 and 1, the move
    // bar row 2 and the first effect bar row 3.
    return KindUnitBarRect(*this, rowRect, item, NRowKind::kMoveUnit, UnitCount(*item, NRowKind::kAlphaUnit), k);
}

wxRect CTLItemPainter::GetSfxUnitBarRect(const wxRect& rowRect, const CZoItemPtr& item, int k) const
{
    const int first = UnitCount(*item, NRowKind::kAlphaUnit) + UnitCount(*item, NRowKind::kMoveUnit);
    return KindUnitBarRect(*this, rowRect, item, NRowKind::kSfxUnit, first, k);
}

int CTLItemPainter::GetPageFrameCount() const
{
    const auto page = std::dynamic_pointer_cast<CZoPage>(GetItemOwner());
    // At least 1, also when the owner of the items is not a page.
    return page ? std::max(1, page->GetFrameCount()) : 1;
}

int CTLItemPainter::GetShownFrameCount() const
{
    const auto owner = GetItemOwner();
    if (!owner)
        return 1;
    // Items may run past the page: on a page of 100 frames, one that starts at 90 with 30 frames
    // makes the answer 120.
    int frames = GetPageFrameCount();
    for (int i = 0; i < owner->GetItemCount(); ++i)
        if (const CZoItemPtr item = owner->GetItem(i))
            frames = std::max(frames, item->GetInt(NPropId::kStartFrame) + item->GetInt(NPropId::kFrameCount));
    return frames;
}

// The second number is the frame after the last one, so a start of 10 with 5 frames gives 10 and
// 15. Objects without a life time have no span.
std::optional<std::pair<int, int>> CTLItemPainter::GetFrameSpanOf(const CZoObjPtr& object) const
{
    const auto* keeper = dynamic_cast<const IZoLifeTimeKeeper*>(object.get());
    if (!keeper)
        return std::nullopt;
    const int start = keeper->GetStartFrame();
    // Automatic length is looked up for items only; a unit always uses its own frame count. The
    // end lies at least one frame after the start, even when the item begins beyond the page.
    if (dynamic_cast<const CZoItem*>(object.get()) && object->GetBool(NPropId::kAutoFrameCount))
        return std::make_pair(start, std::max(GetPageFrameCount(), start + 1));
    return std::make_pair(start, start + keeper->GetFrameCount());
}

std::optional<wxRect> CTLItemPainter::GetBarRectOf(const CZoObjPtr& object) const
{
    // The path has one index for an item and three for a unit: item, kind and the place among the
    // shown units of that kind.
    const SelectionPath path = FindRowPath(object);
    if (path.empty())
        return std::nullopt;
    const CZoItemPtr item = GetItemAt(path.front());
    const wxRect row = GetCellRect(path.front());
    if (path.size() == 1)
        return GetItemBarRect(GetPageFrameCount(), row, item);
    switch (path[1]) {
    case NRowKind::kAlphaUnit:
        return GetAlphaUnitBarRect(row, item, path[2]);
    case NRowKind::kMoveUnit:
        return GetMoveUnitBarRect(row, item, path[2]);
    case NRowKind::kSfxUnit:
        return GetSfxUnitBarRect(row, item, path[2]);
    default:
        return std::nullopt;
    }
}

// Answers the row with its top and bottom. A y above the first laid-out row gives that row and one
// below everything gives the last row, so a drag outside the rows still finds a target.
std::tuple<int, int, int> CTLItemPainter::GetRowAtY(int y) const
{
    const int count = GetCellCount();
    int top = kRulerHeight;
    for (int i = 0; i < count; ++i) {
        const CZoItemPtr item = GetItemAt(i);
        const bool last = i == count - 1;
        if (!IsRowLaidOut(item)) {
            // A last row that is not laid out is answered with an empty span at the end of the
            // rows above it.
            if (last)
                return {i, top, top};
            continue;
        }
        const int height = GetRowBlockHeight(item);
        // A y exactly on a border belongs to the upper row. With blocks of 30 and 50, 30 below the
        // ruler is still row 0, and 31 is row 1, which spans 30 to 80.
        if (height >= y - top || last)
            return {i, top, top + height};
        top += height;
    }
    // Reached only when there are no rows at all.
    return {0, 0, 1};
}

int CTLItemPainter::GetMaskDepth(int row) const
{
    // The depths of all rows are worked out at the first question and then kept in this painter,
    // so later changes to the items do not show in its answers.
    if (!m_maskDepths) {
        m_maskDepths.emplace();
        const auto owner = GetItemOwner();
        for (int n = GetCellCount() - 1; owner && n >= 0; --n) {
            const MaskSpan span = GetMaskSpan(owner.get(), n);
            // Each usable mask adds one to its own row and to the rows it covers. A mask in row 0
            // reaching row 3, with another in row 1 reaching row 2, gives the depths 1, 2, 2, 1.
            if (span.IsUsable())
                for (int i = n; i <= span.GetLastRow(); ++i)
                    ++(*m_maskDepths)[i];
        }
    }
    const auto found = m_maskDepths->find(row);
    return found == m_maskDepths->end() ? 0 : found->second;
}

std::pair<int, int> CTLItemPainter::GetTitleIndent(int depth)
{
    // The first number is the step of one marker with its gap, 19. The second adds one such step
    // per depth to the state icon and its gap: depth 2 gives 2 * 19 + 23 = 61.
    return {kMarkerWidth + kIconGap, depth * (kMarkerWidth + kIconGap) + kStateIconWidth + kIconGap};
}

int CTLItemPainter::GetMaskEndY(int row, int count) const
{
    const auto owner = GetItemOwner();
    if (!owner)
        return 0;
    // The masked rows end at the bottom of the last one that is laid out.
    int y = kRulerHeight;
    // The bound takes in the mask's own row and the count rows after it: row 2 with a count of 3
    // adds up rows 0 to 5.
    for (int i = 0; i <= row + count && i < owner->GetItemCount(); ++i)
        if (const CZoItemPtr item = owner->GetItem(i); IsRowLaidOut(item))
            y += GetRowBlockHeight(item);
    return y;
}

std::optional<SelectionArgument> CTLItemPainter::GetOwnerPath() const
{
    const SelectionPath* library = Selection().GetSingleLibraryPath();
    const PageSelectionMap* pages = Selection().GetSelectedPageSet();
    // Rows have a meaning only under one library entry and one page; with any other selection
    // there is no owner to put in front of a row path.
    if (!library || !pages || pages->size() != 1)
        return std::nullopt;
    return SelectionArgument{*library, pages->begin()->first};
}

std::optional<SelectionArgument> CTLItemPainter::HitTest(const wxPoint& point, const wxWindow*) const
{
    std::optional<SelectionArgument> result = GetOwnerPath();
    if (!result)
        return std::nullopt;
    // Rows that are not laid out are passed over, as their rectangles overlap others. A point to
    // the right of a row's tail frames hits nothing, since a row is only as wide as its content.
    for (int n = GetCellCount() - 1; n >= 0; --n)
        if (IsRowLaidOut(GetItemAt(n)) && GetCellRect(n).Contains(point)) {
            result->push_back({n});
            return result;
        }
    // A miss inside the timeline is answered with an empty row path, unlike the missing result
    // when no single page is selected. ReplaceWithSingle clears the row selection for such a path.
    result->push_back({});
    return result;
}

wxSize CTLItemPainter::GetVirtualSize(const wxWindow*) const
{
    const auto owner = GetItemOwner();
    if (!owner)
        return wxSize(1, 1);
    wxRect all(0, 0, 1, 1);
    int y = kRulerHeight;
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        const CZoItemPtr item = owner->GetItem(i);
        if (!IsRowLaidOut(item))
            continue;
        const int height = GetRowBlockHeight(item);
        // An item with automatic length counts as one frame here, so its stored frame count does
        // not widen the scrolled area.
        const int length = item->GetBool(NPropId::kAutoFrameCount) ? 1 : item->GetInt(NPropId::kFrameCount);
        const int frames = item->GetInt(NPropId::kStartFrame) + length + kRowTailFrames;
        all.Union(wxRect(0, y, int(GetScale() * frames + kTitleWidth), height));
        y += height;
    }
    // GetBottom is the last pixel inside the rectangle: rows that fill the pixels up to 199 give a
    // height of 199 + 1 + 16 + 1 = 217. The width is capped at what one strip can hold.
    return wxSize(std::min(kWidestStrip, all.GetRight()), all.GetBottom() + 1 + kBottomMargin + 1);
}

void CTLItemPainter::UpdateVirtualSize(wxWindow* pane) const
{
    if (!pane)
        return;
    // The size has to be set anew after items, units or the scale change, as the pane keeps the
    // last one given.
    pane->SetVirtualSize(GetVirtualSize(pane));
    pane->Refresh(true);
}

ZoObjVector CTLItemPainter::GetSelectedItemList() const
{
    ZoObjVector items;
    // Selected units are left out and not replaced by their items; GetSelectedTimelineOwners is
    // the one that goes from a unit to its owner.
    for (const auto& object : GetSelectedObjectList())
        if (dynamic_cast<const CZoItem*>(object.get()))
            items.push_back(object);
    return items;
}
