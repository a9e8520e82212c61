/*
 * Builds and runs the commands that tie items into one, untie them and turn items into masks. The
 * constructors do the real work on copies: tying and untying also take a snapshot of the owner's
 * list, and masks fill the position map inherited from the replace command. DoIt and UndoIt of the
 * first two then move ready objects in and out of the owner, so a redo brings back the same
 * objects. That relies on the owner's list standing, at each do, as it stood when the command was
 * built.
 */
#include "commands/GroupCommands.h"

#include "commands/ReplaceCommands.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/units/ZoUnits.h"

#include <algorithm>

namespace NZoCommand
{
namespace {

using zowx::geom::CPointF;

// An absent or negative value counts as 0, so callers can compare levels without testing for a
// missing entry.
int FolderValue(const CZoObj& item, const NPropId::TTag<int>& tag)
{
    return item.HasNumericValue(tag) ? std::max(item.GetInt(tag), 0) : 0;
}

// Both values are stored even when the source has none, so the target gets an explicit 0 and keeps
// no folder of its own from before.
void TakeFolderOf(const CZoObj& from, CZoObj& to)
{
    to.SetInt(NPropId::kFolderLevel, FolderValue(from, NPropId::kFolderLevel));
    to.SetInt(NPropId::kParentFolderId, FolderValue(from, NPropId::kParentFolderId));
}

}  // namespace

ItemVector CopyItemList(const CZoItemOwner& owner)
{
    return ItemVector(owner.GetItems()->begin(), owner.GetItems()->end());
}

ZoFrameRange GetItemFrameSpan(const CZoItem& item)
{
    return ZoFrameRange(item.GetStartFrame(), item.GetEndFrame());
}

// Works in two passes, because the second overwrites the centres and frames that the first one
// measures. Members that are not geometry items are passed over; if the first member is not one,
// nothing changes at all.
void FitTiedItemToMembers(CZoTiedItem& tied)
{
    auto first = std::dynamic_pointer_cast<CZoGeometryItem>(tied.GetItem(0));
    if (!first)
        return;
    zowx::geom::CRectF box = first->GetBoundingRect();
    ZoFrameRange span = GetItemFrameSpan(*first);
    for (const auto& member : *tied.GetItems()) {
        auto geometry = std::dynamic_pointer_cast<CZoGeometryItem>(member);
        if (!geometry || geometry == first)
            continue;
        box.Union(geometry->GetBoundingRect());
        const ZoFrameRange frames = GetItemFrameSpan(*geometry);
        span.first = std::min(span.first, frames.first);
        span.second = std::max(span.second, frames.second);
    }
    const CPointF centre = zowx::geom::GetRectCenter(box);
    tied.SetCenter(centre);
    tied.SetSize(box.size);
    tied.SetOriginalSize(box.size);
    tied.SetStartFrame(span.first);
    // The end frame is exclusive, so the difference is the length: members covering [10, 30) and
    // [20, 50) give start 10 and count 40.
    tied.SetFrameCount(span.second - span.first);
    TakeFolderOf(*first, tied);
    for (const auto& member : *tied.GetItems()) {
        auto geometry = std::dynamic_pointer_cast<CZoGeometryItem>(member);
        if (!geometry)
            continue;
        const CPointF c = geometry->GetCenter();
        // With the group centred at (100, 100), a member centred at (150, 80) moves to (50, -20).
        geometry->SetCenter(CPointF(c.x - centre.x, c.y - centre.y));
        // CTieItems passes copies, so the original items keep their units for undo. The calls are
        // qualified because each unit base has a RemoveAll of its own.
        geometry->IZoMoveUnitOwner::RemoveAll();
        geometry->IZoSfxUnitOwner::RemoveAll();
        if (auto alpha = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(geometry))
            alpha->IZoAlphaUnitOwner::RemoveAll();
        geometry->SetStartFrame(0);
        geometry->SetFrameCount(span.second - span.first);
    }
}

// The list must not be the owner's own container, which is emptied first. Every item enters the
// document again, even one that was in the owner a moment ago, because the emptying took it out.
void RestoreItemList(CZoItemOwner& owner, const ItemVector& list, const std::shared_ptr<CZoDocRoot>& root)
{
    owner.DetachAndRemoveAllItems();
    for (const auto& item : list) {
        owner.AppendItem(item);
        EnterDocument(item, root);
    }
}

// Members are appended in the order of the items argument, so the first of them also decides the
// folder values of the group.
CTieItems::CTieItems(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                     const std::shared_ptr<CZoItem>& tied, const std::vector<CZoObjPtr>& items)
    : CCommandBase(ID_GROUP, document), TNewSomething(owner, tied), m_items(items), m_listBefore(CopyItemList(*owner))
{
    auto group = std::dynamic_pointer_cast<CZoTiedItem>(m_child);
    if (!group)
        return;
    group->RemoveAllItems();
    for (const auto& object : m_items) {
        auto item = std::dynamic_pointer_cast<CZoItem>(object);
        if (!item)
            continue;
        // A copy that keeps the deform units, as replacements do.
        auto copy = CreateReplacementOfItem(item);
        LeaveDocument(copy);
        group->AppendItem(copy);
        // The smallest index wins whatever the order of selection: items found at 4 and 2 put the
        // group at 2.
        if (const auto position = m_owner->FindItemIndex(item))
            m_insertPosition = std::min(m_insertPosition, *position);
    }
    FitTiedItemToMembers(*group);
}

bool CTieItems::DoIt()
{
    // Inserting before removing is harmless to the position: no original stands before it, and the
    // originals, shifted by one, are removed by object and not by index.
    m_owner->InsertItem(m_insertPosition, m_child);
    EnterDocument(m_child, GetDocument()->GetDocRoot());
    for (const auto& object : m_items)
        if (auto item = std::dynamic_pointer_cast<CZoItem>(object)) {
            m_owner->RemoveItemObject(item);
            LeaveDocument(item);
        }
    ClearOwnerPageIcon(m_owner);
    return true;
}

bool CTieItems::UndoIt()
{
    // The originals may have stood far apart, so the whole list is put back instead of each item
    // at a remembered index.
    RestoreItemList(*m_owner, m_listBefore, GetDocument()->GetDocRoot());
    ClearOwnerPageIcon(m_owner);
    return true;
}

// The new list is built once: untouched items are shared with the old list, and a chosen group is
// replaced in place by its members. A, G(m1, m2), B becomes A, copy of m1, copy of m2, B.
CUntieItems::CUntieItems(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                         const ItemVector& tiedItems)
    : CCommandBase(ID_UNGROUP, document), m_owner(owner), m_listBefore(CopyItemList(*owner))
{
    for (const auto& item : m_listBefore) {
        auto tied = std::dynamic_pointer_cast<CZoTiedItem>(item);
        if (tied && std::find(tiedItems.begin(), tiedItems.end(), item) != tiedItems.end())
            UntieInto(*tied, m_listAfter);
        else
            m_listAfter.push_back(item);
    }
}

// Opens one level only: a member that is itself a tied item comes out as a tied item.
void CUntieItems::UntieInto(const CZoTiedItem& tied, ItemVector& out) const
{
    const auto matrix = tied.GetMatrix();
    for (const auto& member : *tied.GetItems()) {
        auto copy = CreateReplacementOfItem(member);
        if (!copy)
            continue;
        LeaveDocument(copy);
        if (auto geometry = std::dynamic_pointer_cast<CZoGeometryItem>(copy))
            geometry->SetFromMatrix(matrix * geometry->GetMatrix());
        // Member frames are relative to the group, so each copy takes the group's span. A member
        // that covered [20, 50) before being tied into a group of [10, 50) comes out as [10, 50).
        copy->SetStartFrame(tied.GetStartFrame());
        copy->SetFrameCount(tied.GetFrameCount());
        TakeFolderOf(tied, *copy);
        out.push_back(copy);
    }
}

bool CUntieItems::DoIt()
{
    RestoreItemList(*m_owner, m_listAfter, GetDocument()->GetDocRoot());
    ClearOwnerPageIcon(m_owner);
    return true;
}

bool CUntieItems::UndoIt()
{
    RestoreItemList(*m_owner, m_listBefore, GetDocument()->GetDocRoot());
    ClearOwnerPageIcon(m_owner);
    return true;
}

CMakeMaskItems::CMakeMaskItems(const std::shared_ptr<CZoItemOwner>& owner, CZoFlashDocument* document,
                               const ObjSet& items)
    : CReplaceItemsOnPage(ID_MASK, owner, document)
{
    for (const auto& object : items) {
        auto item = std::dynamic_pointer_cast<CZoItem>(object);
        if (!item || !item->CanBeMask())
            continue;
        const auto position = m_owner->FindItemIndex(item);
        if (!position)
            continue;
        auto copy = std::dynamic_pointer_cast<CZoGeometryItem>(CreateReplacementOfItem(item));
        if (!copy)
            continue;
        LeaveDocument(copy);
        const int level = FolderValue(*item, NPropId::kFolderLevel);
        // The count includes the mask itself and runs on to the first later item with a lower
        // folder level: levels 1, 1, 2, 0 starting at the mask give 3. No level is below 0, so a
        // mask at level 0 reaches to the end of the list.
        int layers = 1;
        for (int p = *position + 1; p < m_owner->GetItemCount(); ++p) {
            if (FolderValue(*m_owner->GetItem(p), NPropId::kFolderLevel) < level)
                break;
            ++layers;
        }
        copy->SetMaskLayer(layers);
        m_replacements[*position] = OldAndNew(item, copy);
    }
}
}  // namespace NZoCommand
