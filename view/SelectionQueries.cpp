/*
 * Turns the index paths of a selection into model objects by building a short-lived painter for
 * the level concerned and asking it for its selected objects. The vector form does the work, and
 * the set forms wrap it. The remaining functions read timeline rows only and reduce them to
 * owners, a yes or no, or a bit mask.
 */
#include "view/SelectionQueries.h"

#include "view/Painters.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"

namespace
{

// The owner of a unit; the object itself when it has none.
CZoObjTypes::CZoObjPtr OwnerOrSelf(const CZoObjTypes::CZoObjPtr& object)
{
    // A unit whose owner is gone or not set stands for itself, so callers still have to test the
    // type of what they get.
    if (const auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get()))
        if (auto owner = owned->GetOwner())
            return owner;
    return object;
}

}  // namespace

// Objects are appended: whatever the caller already had in out stays there.
CZoObjTypes::CZoObjPtr GetSelectionObjects(const CViewSelection& selection, ZoObjVector& out, int level)
{
    switch (level) {
    case NSelectionLevel::kLibrary: {
        const CLibraryPainter library(selection);
        for (auto& object : library.GetSelectedObjectList())
            out.push_back(object);
        return library.GetRoot();
    }
    case NSelectionLevel::kPages: {
        const CPagePainter pages(selection);
        for (auto& page : pages.GetSelectedPageList())
            out.push_back(page);
        // The page owner comes as another type; when the object behind it is no CZoObj, the answer
        // is null although pages may have been added.
        return std::dynamic_pointer_cast<CZoObj>(pages.GetPageOwner());
    }
    case NSelectionLevel::kRows: {
        const CTLItemPainter timeline(selection);
        for (auto& object : timeline.GetSelectedObjectList())
            out.push_back(object);
        return CPagePainter(selection).GetCurrentPage();
    }
    default:
        return nullptr;
    }
}

CZoObjTypes::CZoObjPtr GetSelectionObjectSet(const CViewSelection& selection, ZoObjSet& out, int level)
{
    ZoObjVector objects;
    auto owner = GetSelectionObjects(selection, objects, level);
    out.insert(objects.begin(), objects.end());
    return owner;
}

CZoObjTypes::CZoObjPtr GetCurrentSelectionObjectSet(const CViewSelection& selection, ZoObjSet& out)
{
    return GetSelectionObjectSet(selection, out, selection.GetLevel());
}

ZoObjSet GetSelectedTimelineOwners(const CViewSelection& selection)
{
    ZoObjSet owners;
    for (const auto& object : CTLItemPainter(selection).GetSelectedObjectList()) {
        auto owner = OwnerOrSelf(object);
        // Two selected units of one item lead to the same owner, which the set keeps once. Owners
        // without geometry are left out.
        if (dynamic_cast<CZoGeometryItem*>(owner.get()))
            owners.insert(owner);
    }
    return owners;
}

bool IsSelectionAllGeometry(const CViewSelection& selection)
{
    const ZoObjVector objects = CTLItemPainter(selection).GetSelectedObjectList();
    // Without this test an empty selection would pass the loop and count as all geometry.
    if (objects.empty())
        return false;
    // A unit is tested itself here, not through its owner.
    for (const auto& object : objects)
        if (!dynamic_cast<IZoGeometry*>(object.get()))
            return false;
    return true;
}

int GetSelectionAnimationMask(const CViewSelection& selection)
{
    // The bits add up over the rows: a plain item selected together with a unit of a mask gives 1
    // | 8 = 9. An empty selection gives 0.
    int mask = 0;
    for (const auto& object : CTLItemPainter(selection).GetSelectedObjectList()) {
        const auto owner = OwnerOrSelf(object);
        const auto* item = dynamic_cast<const CZoItem*>(owner.get());
        if (!item)
            continue;
        // OwnerOrSelf returns the very object for anything without an owner, so a different
        // pointer means that the row is a unit.
        const bool isUnit = owner != object;
        if (isUnit)
            mask |= item->IsMask() ? NAnimationMask::kUnitOfMask : NAnimationMask::kUnitOfItem;
        else
            mask |= item->IsMask() ? NAnimationMask::kMaskItem : NAnimationMask::kItem;
    }
    return mask;
}
