// The page-building walk of the build context and the primitive-list
// operations it uses for masks.
#include "engine/BuildContext.h"

#include "engine/EndStateCache.h"
#include "engine/ItemBuilders.h"
#include "engine/ItemBuildCache.h"
#include "engine/MaskSpan.h"
#include "engine/ObjectCast.h"
#include "engine/PrimitiveKinds.h"
#include "engine/ShapeConstruction.h"
#include "model/document/ZoDocRoot.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

namespace NImageBuilder {

namespace {

// The wide character label text and this face go together into CreateLabelLetter, so both are set
// once here for every move unit label.
const wxString kLabelFace = "MS UI Gothic";
const std::uint32_t kLabelBackground = 0x80FFFFFF;
const double kGhostAlpha = 0.5;

// A type check, not a cast through the class tree (the class is final):
// every primitive of a list is asked.
bool IsEndOfMask(const CPrimitive::TPtr& primitive)
{
    // typeid applied through a null pointer throws, so null is ruled out first. A null primitive
    // simply counts as not being a marker.
    const CPrimitive* kind = primitive.get();
    return kind && typeid(*kind) == typeid(CEndOfMask);
}

// A straight item counts as a line, and so does a move unit whose owner is one; a unit without an
// owner does not. CInfoForUI::BuildItem uses the answer to pick diagonal bounds and a line marker
// instead of a bounding box and outline.
bool CountsAsLine(const CZoObjTypes::CZoObjPtr& object)
{
    if (object->GetClassId() == CZoStraightItem::kClassId)
        return true;
    const auto unit = ObjectPointerCast<CZoMoveUnit>(object);
    const auto owner = unit ? unit->GetOwner() : nullptr;
    return owner && owner->GetClassId() == CZoStraightItem::kClassId;
}

// The natural size, or the page size on a side where it is 0 (a loaded
// background without a natural size would divide by it).
zowx::geom::CPointF CoveringSize(const IZoGeometry& geometry, const SPageSize& page)
{
    const zowx::geom::CPointF natural = geometry.GetOriginalSize();
    const double w = page.width;
    const double h = page.height;
    // The negated comparisons also catch NaN, which a plain test for <= 0 would let through to the
    // divisions below.
    if (!(natural.x > 0.0) || !(natural.y > 0.0))
        return zowx::geom::CPointF(w, h);
    // Cross-multiplied comparison of the two aspect ratios; the side that would fall short is
    // stretched. On a 200 x 100 page, a 100 x 100 image gives 10000 < 20000 and becomes 200 x 200.
    // A 400 x 100 image gives 40000 and stays 400 x 100, overlapping the page sideways.
    if (h * natural.x < w * natural.y)
        return zowx::geom::CPointF(w, w * natural.y / natural.x);
    return zowx::geom::CPointF(h * natural.x / natural.y, h);
}

} // namespace

// ---- List operations ------------------------------------------------------------------

void SpliceAroundPivot(const CPrimitive::TList& source, CPrimitive::TList& target, const CPrimitive::TPtr& pivot)
{
    const auto at = std::find(source.begin(), source.end(), pivot);
    if (at == source.end()) {
        target.insert(target.end(), source.begin(), source.end());
        return;
    }
    target.insert(target.begin(), source.begin(), at);
    target.insert(target.end(), at + 1, source.end());
}

// Option A ends up true on a primitive that has the same linked object as the one before it, so
// the first of a run stays false. OrderPrimitives relies on these marks.
void MarkLinkedRuns(CPrimitive::TList& primitives)
{
    std::shared_ptr<CZoItem> previous;
    for (const CPrimitive::TPtr& primitive : primitives) {
        // A flagged primitive keeps its option A and leaves "previous" alone, so it does not break
        // the run around it: linked, flagged, linked to the same item still marks the third.
        if (primitive->GetFlag())
            continue;
        const std::shared_ptr<CZoItem> linked = primitive->GetLinkedObject();
        primitive->SetOptionA(linked && linked == previous);
        previous = linked;
    }
}

// Source and target must be different lists, as the target is emptied before the source is read.
void ClonePrimitives(const CPrimitive::TList& source, CPrimitive::TList& target)
{
    target.clear();
    AppendClones(source, target);
}

void AppendClones(const CPrimitive::TList& source, CPrimitive::TList& target)
{
    // Where the clones begin. Entries already in the target are not touched, and the second pass
    // uses this to turn a source index into a target index.
    const size_t first = target.size();
    for (const CPrimitive::TPtr& primitive : source)
        target.push_back(primitive->Clone());
    // The markers are fixed in a second pass, once each source primitive has its clone. With 5
    // entries in the target and a source of [mask, shape, marker], the marker's clone at 7 is
    // pointed at the mask's clone at 5. A mask that is not in the source leaves the marker as
    // Clone made it.
    for (size_t i = first; i < target.size(); ++i) {
        if (!IsEndOfMask(target[i]))
            continue;
        auto* marker = static_cast<CEndOfMask*>(target[i].get());
        const auto at = std::find(source.begin(), source.end(), marker->GetMaskShape());
        if (at != source.end())
            marker->SetMaskShape(std::dynamic_pointer_cast<CBasicShape>(target[first + (at - source.begin())]));
    }
}

CPrimitive::TPtr CreatePageMask(const SPageSize& size)
{
    const double w = size.width;
    const double h = size.height;
    const auto mask = std::dynamic_pointer_cast<CPolygonLikeShape>(CreatePolygonFromPoints({{0, 0}, {w, 0}, {w, h}, {0, h}}));
    mask->SetFillStyle(MakeSolidFill(CColour(0, 0, 0, 255)));
    mask->SetOptionB(false);
    return mask;
}

namespace {

// The number in decimal, as "%d" writes it: every move unit of every item
// is labelled on every frame, and the formatter is slow for so many.
wxString DecimalText(int number)
{
    wchar_t digits[16];
    int count = 0;
    // Widened before the sign is turned, since the negative of INT_MIN does not fit an int. Ten
    // digits and a sign fit the buffer easily.
    long long value = number;
    const bool negative = value < 0;
    if (negative)
        value = -value;
    // The digits come out last one first, and the sign is added after them, so the buffer is
    // reversed at the end: -42 is stored as "24-". The do loop runs once even for 0, which gives
    // "0".
    do {
        digits[count++] = wchar_t(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        digits[count++] = L'-';
    std::reverse(digits, digits + count);
    return wxString(digits, size_t(count));
}

} // namespace

CPrimitive::TPtr CreateUnitNumberLabel(int number, const zowx::geom::CPointF& position)
{
    const auto label = CreateLabelLetter(DecimalText(number), kLabelFace);
    label->SetFillStyle(MakeSolidFill(CColour(0, 0, 0, 255)));
    label->SetFixedSize(true);
    label->GetMatrix().TranslateBy(position);
    label->SetShown(false);
    label->SetBackgroundColour(kLabelBackground);
    return label;
}

// Returns the first unit in list order that covers the frame, or null if the item has no effect
// units or none fits. The last frame is exclusive: a unit from 5 to 10 is active on frames 5 to 9.
std::shared_ptr<CZoSfxUnit> FindActiveEffectUnit(int frame, const CZoObjTypes::CZoObjPtr& item)
{
    const auto* owner = ObjectCast<IZoSfxUnitOwner>(item);
    if (!owner)
        return nullptr;
    for (int i = 0; i < owner->GetCount(); ++i) {
        const std::shared_ptr<CZoSfxUnit> unit = owner->GetAt(i);
        if (unit && unit->GetFirstFrame() <= frame && frame < unit->GetLastFrame())
            return unit;
    }
    return nullptr;
}

// A move unit answers for its owner, so the parts drawn for a mask's moves count as mask too.
// Other kinds of object are not masks.
bool IsMaskObject(const CZoObjTypes::CZoObjPtr& object)
{
    if (const auto* item = ObjectCast<CZoItem>(object))
        return item->IsMask();
    if (const auto* unit = ObjectCast<CZoMoveUnit>(object)) {
        const auto owner = ObjectPointerCast<CZoItem>(unit->GetOwner());
        return owner && owner->IsMask();
    }
    return false;
}

// ---- The page walk ----------------------------------------------------------------------

bool CInfo::IsOfKind(const TItemPtr& item) const
{
    // This choice decides which items BuildPage takes; CInfoForUI asks a different property.
    return item->GetBool(NPropId::kPublish);
}

bool CInfo::IsEditorNonMask(const CZoObjTypes::CZoObjPtr& item) const
{
    const auto* asItem = ObjectCast<CZoItem>(item);
    return asItem && IsEditorView() && !asItem->IsMask();
}

void CInfo::ClearAndBuild(TList& target)
{
    target.clear();
    BuildPage(target);
}

// Appends to the target without emptying it, which is the caller's choice through ClearAndBuild.
// Without an item owner, or with a negative frame limit, nothing is added.
void CInfo::BuildPage(TList& target)
{
    const std::shared_ptr<CZoItemOwner> owner = GetItemOwner();
    if (!owner || m_frameLimit < 0)
        return;
    const CKeptTransitions kept(*this);
    const SPageSize pageSize = GetPageSize();
    SBuildStatus status;
    TGroupStack groups;
    // One list serves every item: it is emptied once its primitives are in
    // the target, and a mask group keeps a copy of its own. A list per item
    // cost three heap blocks each.
    TList list;
    for (int row = 0;; ++row) {
        // Groups that ended on an earlier row are closed before this row adds anything, so their
        // masks do not reach its primitives. This also runs for the row after the last item,
        // before the loop ends.
        UnwindGroups(target, groups, row);
        const TItemPtr item = owner->GetItem(row);
        if (!item)
            break;
        // Done before the item can be skipped, so an image gets its resources even when it is not
        // on this frame.
        if (auto* image = ObjectCast<CZoImageItem>(item); image && !image->IsResourceAttached())
            image->AttachResources();
        if (!IsOfKind(item) || !item->OverlapsFrames(m_frame, m_frameLimit))
            continue;
        // The pivot marks where the primitives of the earlier rows belong: a builder may put its
        // own on either side of it.
        const CPrimitive::TPtr pivot = CreateNullPrimitive();
        list.clear();
        list.push_back(pivot);
        // Tells CInfoForUI::BuildOwnPrimitives which object is the row itself, as opposed to a
        // move unit built within it. It is reset so that the background, built with the same
        // status, is not taken for a row.
        status.pageItem = item.get();
        BuildItem(list, item, status);
        status.pageItem = nullptr;
        if (const std::optional<int> head = owner->FindMaskGroupHead(row)) {
            const MaskSpan span = GetMaskSpan(owner.get(), *head);
            if (span.IsUsable()) {
                // The item's own end marker is taken off, so its mask stays open over the
                // following rows of the group; UnwindGroups adds the end marker after the span's
                // last row.
                if (IsEndOfMask(list.back()))
                    list.pop_back();
                // The copied list shares its primitives with the target, so what UnwindGroups
                // changes on them shows in the target as well.
                groups.push_back({span.GetLastRow(), std::make_shared<TList>(list)});
            }
        }
        SpliceAroundPivot(list, target, pivot);
    }
    MarkLinkedRuns(target);
    // BuildItemGeometry changes centre and size, so it is given a copy and the document's item
    // stays as it is. The prescene is built only when there is no background and the context asks
    // for it.
    if (const auto background = owner->GetBackgroundItem())
        BuildItemGeometry(target, CreateCopyOf(background), pageSize, status);
    else if (const auto prescene = owner->GetPresceneItem(); prescene && m_prescene)
        BuildItemGeometry(target, CreateCopyOf(prescene), pageSize, status);
    // Closes the groups whose span reaches past the last item and which no row in the loop could
    // end.
    UnwindGroups(target, groups, INT_MAX);
    RecordSelectionBounds(target, status);
    OrderPrimitives(target);
}

void CInfo::UnwindGroups(TList& target, TGroupStack& groups, int row)
{
    // Only the top of the stack is looked at, so a group opened later is closed first and an outer
    // one waits for it. This keeps the markers nested.
    while (!groups.empty() && groups.back().lastRow < row) {
        const TList& primitives = *groups.back().primitives;
        // Walked backwards so that the mask opened last is ended first. Primitives without a
        // source and existing end markers open nothing here, and neither do those for which
        // CreateEndOfMask returns null.
        for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
            if (!(*it)->GetSource() || IsEndOfMask(*it))
                continue;
            const CPrimitive::TPtr marker = CreateEndOfMask(*it);
            if (!marker)
                continue;
            target.push_back(marker);
            if (!ShowsMaskedPart())
                (*it)->SetOptionB(false);
        }
        groups.pop_back();
    }
}

void CInfo::BuildItem(TList& target, const CZoObjTypes::CZoObjPtr& item, SBuildStatus& status)
{
    // A class without a builder adds nothing and is not an error.
    const std::unique_ptr<NObjBuilder::CBuilderBase> builder = NObjBuilder::CreateItemBuilder(item->GetClassId());
    if (!builder)
        return;
    builder->Attach(item, this);
    builder->Build(status, target);
}

void CInfo::BuildItemGeometry(TList& target, const TItemPtr& item, const SPageSize& pageSize, SBuildStatus& status)
{
    auto* geometry = ObjectCast<IZoGeometry>(item);
    if (!geometry)
        return;
    const bool cover = item->GetBool(NPropId::kImageFlag);
    // Centred on the page, so a covering image overlaps equally on opposite sides: 400 wide on a
    // 200 page leaves 100 over on each.
    geometry->SetCenter(zowx::geom::CPointF(pageSize.width / 2.0, pageSize.height / 2.0));
    geometry->SetSize(cover ? CoveringSize(*geometry, pageSize) : zowx::geom::CPointF(pageSize.width, pageSize.height));
    TList list;
    const CPrimitive::TPtr pivot = CreateNullPrimitive();
    list.push_back(pivot);
    // A covering image can be larger than the page, so it is put between a page-sized mask and its
    // end marker. The mask has to be listed before the item and the marker after it. A stretched
    // one has the page's size and needs neither.
    const CPrimitive::TPtr pageMask = cover ? CreatePageMask(pageSize) : nullptr;
    if (pageMask)
        list.push_back(pageMask);
    BuildItem(list, item, status);
    if (pageMask)
        list.push_back(CreateEndOfMask(pageMask));
    for (const CPrimitive::TPtr& primitive : list)
        primitive->SetShown(false);
    SpliceAroundPivot(list, target, pivot);
}

void CInfo::BuildTiedItems(TList& target, const std::shared_ptr<CZoTiedItem>& tied)
{
    // The members are walked as a page of their own in a cloned context, at frame 0 for a single
    // frame, so this context keeps its own frame and owner.
    const TPtr sub = Clone();
    sub->SetItemOwner(std::static_pointer_cast<CZoItemOwner>(tied));
    sub->SetFrame(0);
    sub->SetFrameLimit(1);
    sub->SetInsideMask(m_insideMask || IsMaskObject(tied));
    sub->SetAppliesAlpha(true);
    TList members;
    sub->BuildPage(members);
    // The group's own state is applied on top of the finished members, since their builders worked
    // from the members alone. End markers are not shapes and have their mask shape adjusted
    // instead.
    for (const CPrimitive::TPtr& primitive : members) {
        if (auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive))
            shape->ApplyItemState(tied, *this, kItemStateAll);
        else if (auto marker = std::dynamic_pointer_cast<CEndOfMask>(primitive); marker && marker->GetMaskShape())
            marker->GetMaskShape()->SetOptionB(false);
    }
    // For a mask group, each member is linked to the group, replacing links to the single items.
    // The runs are then marked again, as the marks from BuildPage followed the old links: three
    // unflagged members become false, true, true.
    if (tied->IsMask())
        for (const CPrimitive::TPtr& primitive : members)
            primitive->SetLinkedObject(tied);
    MarkLinkedRuns(members);
    target.insert(target.end(), members.begin(), members.end());
}

// Draws the owner as it stands at the end of a move, with the unit's number. An owner that is not
// an item adds nothing.
void CInfo::BuildEndState(TList& target, const std::shared_ptr<CZoMoveUnit>& unit, SBuildStatus& status)
{
    const auto owner = ObjectPointerCast<CZoItem>(unit->GetOwner());
    if (!owner)
        return;
    // The last frame is exclusive, so a unit ending at 30 is drawn at frame 29. The context is a
    // plain CInfo, so the owner's build does not go through the editor's selection, move units or
    // item cache.
    CInfo sub(m_itemOwner, m_root, m_pageOwner, unit->GetLastFrame() - 1, 1, false);
    sub.SetAppliesAlpha(false);
    const CKeptTransitions kept(sub);
    // Only masks have one; an empty list would still take its blocks.
    std::optional<TList> maskGhost;
    if (owner->IsMask()) {
        // The earlier value is put back rather than false, so that a build already inside a mask's
        // ghost keeps its flag.
        const bool before = status.ghostOfMask;
        status.ghostOfMask = true;
        sub.BuildItem(maskGhost.emplace(), owner, status);
        status.ghostOfMask = before;
    }
    TList ghost;
    sub.BuildItem(ghost, owner, status);
    // The ghost is credited to the move unit instead of the owner and its fill is scaled by one
    // half. The mask ghost is not in this loop and keeps what its builder gave it.
    for (const CPrimitive::TPtr& primitive : ghost) {
        primitive->SetSource(unit);
        CBasicShape* shape = primitive->AsShape();
        if (shape && shape->GetFillStyle())
            *shape->GetFillStyle() *= kGhostAlpha;
        if (owner->IsMask())
            primitive->SetOptionA(true);
    }
    if (maskGhost)
        target.insert(target.end(), maskGhost->begin(), maskGhost->end());
    // The number comes from the status, where CInfoForUI::BuildItem sets it before each unit. In
    // the target the order is mask ghost, label, ghost.
    target.push_back(CreateUnitNumberLabel(status.unitOrdinal, unit->GetCenter()));
    target.insert(target.end(), ghost.begin(), ghost.end());
}

// The published page has no selection; CInfoForUI does the work in its own version.
void CInfo::RecordSelectionBounds(TList&, SBuildStatus&)
{
}

// A primitive that continues a linked run moves in front of an unlinked
// neighbour. Only a primitive with a linked object moves, so every swap
// removes one unlinked-before-linked pair and the passes end.
void CInfo::OrderPrimitives(TList& target)
{
    if (target.size() < 2)
        return;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 1; i < target.size(); ++i) {
            // With [a1, u, a2], where u is flagged and unlinked, MarkLinkedRuns still marks a2 as
            // continuing a1. Here a2 swaps with u, giving [a1, a2, u].
            if (target[i]->GetOptionA() && target[i]->GetLinkedObject() && !target[i - 1]->GetLinkedObject()) {
                std::swap(target[i - 1], target[i]);
                swapped = true;
            }
        }
    }
}

// ---- The editor's build ---------------------------------------------------------------------

bool CInfoForUI::IsOfKind(const TItemPtr& item) const
{
    return item->GetBool(NPropId::kShowOnEditor);
}

void CInfoForUI::BuildPage(TList& target)
{
    if (!m_itemBuilds) {
        CInfo::BuildPage(target);
        return;
    }
    // Gathers what the primitives depend on besides the item itself. The stamps are needed because
    // an edited owner or root keeps its address.
    CItemBuildCache::SContext context;
    const auto itemOwner = GetItemOwner();
    const auto root = GetDocRoot();
    const auto pageOwner = GetPageOwner();
    context.itemOwner = itemOwner.get();
    context.root = root.get();
    context.pageOwner = pageOwner.get();
    if (const auto* stamped = dynamic_cast<const CZoObj*>(pageOwner.get()))
        context.pageOwnerStamp = stamped->GetChangeStamp();
    if (const auto* stamped = dynamic_cast<const CZoObj*>(root.get()))
        context.rootStamp = stamped->GetChangeStamp();
    context.frame = GetFrame();
    context.frameLimit = GetFrameLimit();
    const SPageSize size = GetPageSize();
    context.pageWidth = size.width;
    context.pageHeight = size.height;
    context.smallestEdgeWidth = GetSmallestEdgeWidth();
    context.editorView = IsEditorView();
    context.showsMaskedPart = ShowsMaskedPart();
    context.showsMaskEdge = ShowsMaskEdge();
    context.appliesAlpha = AppliesEffects();
    context.insideMask = IsInsideMask();
    context.prescene = BuildsPrescene();
    m_itemBuilds->BeginBuild(context);
    // Called by its qualified name to reach the base walk; a plain call would come back here. It
    // must stand between BeginBuild and EndBuild, as the cache sorts its entries by build.
    CInfo::BuildPage(target);
    m_itemBuilds->EndBuild();
}

void CInfoForUI::BuildItem(TList& target, const CZoObjTypes::CZoObjPtr& item, SBuildStatus& status)
{
    const auto* moves = ObjectCast<CZoGeometryItem>(item);
    if (moves && moves->AreMovesShown()) {
        const int ordinal = status.unitOrdinal;
        // The units are built before the item's own primitives, last one first: three units get
        // the ordinals 3, 2, 1. Each goes through this method again, so a unit can be selected
        // like an item. The caller's ordinal is restored afterwards.
        for (int k = moves->IZoMoveUnitOwner::GetCount() - 1; k >= 0; --k) {
            status.unitOrdinal = k + 1;
            BuildItem(target, moves->IZoMoveUnitOwner::GetAt(k), status);
        }
        status.unitOrdinal = ordinal;
    }
    BuildOwnPrimitives(target, item, status);
    const auto* geometry = ObjectCast<IZoGeometry>(item);
    if (!geometry || !IsSelected(item))
        return;
    const bool line = CountsAsLine(item);
    const zowx::geom::CRectF box = line ? geometry->GetDiagonalBounds() : geometry->GetBoundingRect();
    // The first box is assigned, not united, so the initial bounds do not count. The natural
    // rectangle around the origin is kept along with the matrix: a size of 100 x 40 gives a corner
    // at -50, -20. RecordSelectionBounds uses this pair when nothing else is selected.
    if (status.selectedCount == 0) {
        status.selectionBounds = box;
        const zowx::geom::CPointF natural = geometry->GetOriginalSize();
        SetRectBounds(status.firstSelectedRect, -natural.x / 2.0, -natural.y / 2.0, natural.x, natural.y);
        status.firstSelectedMatrix = geometry->GetMatrix();
    } else {
        status.selectionBounds.Union(box);
    }
    ++status.selectedCount;
    NObjBuilder::AddWithOptions(target, line ? CreateLineMarker(item, *this) : CreateBoxOutline(item, *this),
                                {false, false, false});
}

void CInfoForUI::BuildOwnPrimitives(TList& target, const CZoObjTypes::CZoObjPtr& object, SBuildStatus& status)
{
    // Only the row's own item may use the cache. Move units and the background differ from the
    // row, or have none, and are built directly.
    const CZoItem* row = status.pageItem;
    if (!m_itemBuilds || !row || row != object.get()) {
        CInfo::BuildItem(target, object, status);
        return;
    }
    const auto item = ObjectPointerCast<CZoItem>(object);
    if (m_itemBuilds->AppendKept(item, target))
        return;
    // What the list held before is the build's own; the item's primitives
    // are kept only when the builder appended them after it.
    const TList before(target.begin(), target.end());
    CInfo::BuildItem(target, object, status);
    // If the list held 3 primitives and now holds 7 with the same 3 in front, the last 4 are kept.
    // If the builder put something before them, that split does not hold; the null item then only
    // counts the build.
    if (target.size() >= before.size() && std::equal(before.begin(), before.end(), target.begin()))
        m_itemBuilds->Keep(item, TList(target.begin() + before.size(), target.end()));
    else
        m_itemBuilds->Keep(nullptr, {});
}

void CInfoForUI::BuildEndState(TList& target, const std::shared_ptr<CZoMoveUnit>& unit, SBuildStatus& status)
{
    if (!m_endStates) {
        CInfo::BuildEndState(target, unit, status);
        return;
    }
    // The key holds what the ghost depends on besides the unit: the last frame sets the frame that
    // is drawn, and the ordinal is the text of the label.
    const CZoObjTypes::CZoObjPtr owner = unit->GetOwner();
    CEndStateCache::SKey key;
    key.owner = owner.get();
    key.itemOwner = GetItemOwner().get();
    key.root = GetDocRoot().get();
    key.pageOwner = GetPageOwner().get();
    key.lastFrame = unit->GetLastFrame();
    key.ordinal = status.unitOrdinal;
    key.ofMask = status.ghostOfMask;
    const CZoItem* item = ObjectCast<CZoItem>(owner);
    // Masks take copies even in a context that takes kept primitives.
    const bool kept = m_takesKeptEndStates && !status.ghostOfMask && !(item && item->IsMask());
    if (kept ? m_endStates->AppendKept(unit, key, target) : m_endStates->AppendCopies(unit, key, target))
        return;
    // Built into a list of its own, so that only this unit's primitives are kept and not what the
    // target already held.
    TList built;
    CInfo::BuildEndState(built, unit, status);
    m_endStates->Keep(unit, key, built);
    // The kept ones from the first frame on, so that the next frame finds
    // them where they stand.
    if (!kept || !m_endStates->AppendKept(unit, key, target))
        target.insert(target.end(), built.begin(), built.end());
}

void CInfoForUI::RecordSelectionBounds(TList& target, SBuildStatus& status)
{
    // Handles and markers outlive a build, so those of an earlier selection are removed here.
    if (status.selectedCount == 0) {
        m_handles.reset();
        m_pointMarkers.clear();
        return;
    }
    // A single object gets an outline that follows its own matrix. Several have no common matrix,
    // so the united bounds are used with the identity.
    if (status.selectedCount == 1) {
        ComputeSelectionOutline(status.firstSelectedRect, status.firstSelectedMatrix);
        ComputePointMarkers(target, status.firstSelectedRect, status.firstSelectedMatrix);
        return;
    }
    const zowx::geom::C2DMatrix identity;
    ComputeSelectionOutline(status.selectionBounds, identity);
    ComputePointMarkers(target, status.selectionBounds, identity);
}

void CInfoForUI::ComputePointMarkers(const TList& primitives, const zowx::geom::CRectF&,
                                     const zowx::geom::C2DMatrix& matrix)
{
    for (const CPrimitive::TPtr& primitive : primitives) {
        const auto* strip = dynamic_cast<const CManyPointsShape*>(primitive.get());
        // Other shapes made of many points get no point markers.
        if (!strip || (!dynamic_cast<const CLineStrip*>(strip) && !dynamic_cast<const CBezierStrip*>(strip)))
            continue;
        m_pointMarkers.clear();
        for (const SShapePoint& point : strip->GetPoints()) {
            SPointMarker marker;
            marker.points[0] = matrix.Transform(point.anchor);
            m_pointMarkers.push_back(marker);
        }
    }
}

} // namespace NImageBuilder
