/*
 * Keeps the primitives built for page items so that the next build can list them again instead of
 * building them. A build runs between BeginBuild and EndBuild; for each item the caller tries
 * AppendKept first and, when that fails, builds the item and hands the result to Keep. A changed
 * context drops all entries at once, while a changed signature drops only the item's own. EndBuild
 * then removes what the build did not use, so the cache does not outgrow the last page shown.
 */
#include "engine/ItemBuildCache.h"

#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

namespace NImageBuilder
{

namespace
{

// Pairs of address and change stamp. The addresses are only compared, so a signature may outlive
// its objects.
typedef std::vector<std::pair<const void*, std::uint64_t>> TSignature;

void AddObject(const CZoObj* object, TSignature& out)
{
    out.emplace_back(object, object ? object->GetChangeStamp() : 0);
}

template <class TList> void AddList(const std::shared_ptr<TList>& list, TSignature& out)
{
    // The length goes in front so that neighbouring lists cannot be confused: an object moved from
    // the end of one list to the start of the next would otherwise leave the same sequence. A
    // missing list signs like an empty one.
    out.emplace_back(nullptr, list ? list->size() : 0);
    if (!list)
        return;
    for (const auto& object : *list)
        AddObject(object.get(), out);
}

}  // namespace

// A value added to the context must be compared here too, or primitives built under the old value
// would be listed again.
bool CItemBuildCache::SContext::operator==(const SContext& other) const
{
    return itemOwner == other.itemOwner && root == other.root && pageOwner == other.pageOwner &&
           pageOwnerStamp == other.pageOwnerStamp && rootStamp == other.rootStamp && frame == other.frame &&
           frameLimit == other.frameLimit && pageWidth == other.pageWidth && pageHeight == other.pageHeight &&
           smallestEdgeWidth == other.smallestEdgeWidth && editorView == other.editorView &&
           showsMaskedPart == other.showsMaskedPart && showsMaskEdge == other.showsMaskEdge &&
           appliesAlpha == other.appliesAlpha && insideMask == other.insideMask && prescene == other.prescene;
}

// A class may be added only if Sign covers everything its primitives are built from.
bool CItemBuildCache::CanKeep(const CZoItem& item)
{
    switch (item.GetClassId()) {
    case CZoRectItem::kClassId:
    case CZoOvalItem::kClassId:
    case CZoRegPolygonItem::kClassId:
    case CZoStarPolygonItem::kClassId:
    case CZoStraightItem::kClassId:
    case CZoPencilItem::kClassId:
    case CZoPenItem::kClassId:
    case CZoBezierItem::kClassId:
        return !item.IsMask();
    default:
        return false;
    }
}

void CItemBuildCache::Sign(const CZoItem& item, TSignature& out)
{
    out.clear();
    AddObject(&item, out);
    if (const auto* colours = dynamic_cast<const CZoColorOwner*>(&item)) {
        const auto& list = colours->GetColors();
        out.emplace_back(nullptr, list ? list->size() : 0);
        if (list) {
            // Written out instead of using AddList because a gradient's stops are objects with
            // stamps of their own and follow their colour.
            for (const auto& colour : *list) {
                AddObject(colour.get(), out);
                if (const auto* gradient = dynamic_cast<const CZoColorGrad*>(colour.get()))
                    AddList(gradient->GetStops(), out);
            }
        }
    }
    if (const auto* geometry = dynamic_cast<const CZoGeometryItem*>(&item)) {
        // The casts choose the unit list, as the item inherits a GetList from several owners.
        AddList(static_cast<const IZoMoveUnitOwner&>(*geometry).GetList(), out);
        AddList(static_cast<const IZoSfxUnitOwner&>(*geometry).GetList(), out);
    }
    if (const auto* faded = dynamic_cast<const CZoGeometryItemWithAlpha*>(&item))
        AddList(static_cast<const IZoAlphaUnitOwner&>(*faded).GetList(), out);
    AddList(static_cast<const IZoDeformUnitOwner&>(item).GetList(), out);
    AddList(static_cast<const IZoScriptUnitOwner&>(item).GetList(), out);
}

void CItemBuildCache::BeginBuild(const SContext& context)
{
    if (!m_hasContext || !(context == m_context))
        m_entries.clear();
    m_context = context;
    m_hasContext = true;
    // Entries carry the number of the build that last used them; EndBuild and the test for a
    // second listing compare against it.
    ++m_build;
    m_built = 0;
    m_kept = 0;
}

void CItemBuildCache::EndBuild()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.build != m_build)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

bool CItemBuildCache::AppendKept(const std::shared_ptr<CZoItem>& item, CPrimitive::TList& target)
{
    if (!item)
        return false;
    const auto it = m_entries.find(item.get());
    if (it == m_entries.end())
        return false;
    SEntry& entry = it->second;
    // Listed twice in one build, the item is built again, as the first
    // listing's primitives are already in the frame.
    if (entry.build == m_build || entry.item.lock() != item) {
        m_entries.erase(it);
        return false;
    }
    // Signed into a member whose storage is reused from item to item.
    Sign(*item, m_scratch);
    if (m_scratch != entry.signature) {
        m_entries.erase(it);
        return false;
    }
    entry.build = m_build;
    // The same primitives are listed again, not clones.
    target.insert(target.end(), entry.primitives.begin(), entry.primitives.end());
    ++m_kept;
    return true;
}

void CItemBuildCache::Keep(const std::shared_ptr<CZoItem>& item, CPrimitive::TList primitives)
{
    // Counted before the checks, so builds that cannot be kept are included.
    ++m_built;
    ++m_builtTotal;
    if (!item || !CanKeep(*item))
        return;
    SEntry& entry = m_entries[item.get()];
    entry.item = item;
    Sign(*item, entry.signature);
    entry.primitives = std::move(primitives);
    entry.build = m_build;
}

void CItemBuildCache::Clear()
{
    m_entries.clear();
    m_hasContext = false;
}

}  // namespace NImageBuilder
