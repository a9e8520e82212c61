#include "commands/StructuralTemplates.h"

#include "model/document/ZoScriptObjects.h"

#include <climits>
#include <map>

namespace NZoCommand
{
namespace {

// The action kind of a go-to-page script unit; its number is a page id.
constexpr int kGoToPageAction = 257;

typedef std::map<const CZoObj*, CZoObjTypes::CZoObjPtr> CopyMap;

void KeepPageIdCounterAbove(CZoDocRoot& root, int id)
{
    // The counter stops at the largest id instead of wrapping, as NewPageId does.
    if (id >= root.GetInt(NPropId::kNextPageId))
        root.SetInt(NPropId::kNextPageId, id == INT_MAX ? id : id + 1);
}

// Pages are addressed by id (go-to-page actions): whatever an undo or a
// redo put back, the next new, pasted or loaded page must not get the id of
// a page the document has. A page, or a page owner with its pages, that
// enters with an id at or above the counter raises it.
void KeepPageIdCounterAboveObject(CZoDocRoot& root, const CZoObjTypes::CZoObjPtr& object)
{
    if (auto page = dynamic_cast<const CZoPage*>(object.get())) {
        KeepPageIdCounterAbove(root, page->GetInt(NPropId::kPageId));
        return;
    }
    if (auto owner = dynamic_cast<const IZoPageOwner*>(object.get()))
        for (int i = owner->GetPageCount() - 1; i >= 0; --i)
            if (const auto page = owner->GetPage(i))
                KeepPageIdCounterAbove(root, page->GetInt(NPropId::kPageId));
}

void RemapGoToPage(const IZoScriptUnitOwner& owner, const std::map<int, int>& newIds)
{
    for (int i = owner.GetCount() - 1; i >= 0; --i) {
        auto unit = owner.GetAt(i);
        if (!unit || unit->GetInt(NPropId::kActionKind) != kGoToPageAction)
            continue;
        auto found = newIds.find(unit->GetInt(NPropId::kActionNumber));
        if (found != newIds.end())
            unit->SetInt(NPropId::kActionNumber, found->second);
    }
}

template <class TCopy, class TSource>
std::shared_ptr<TCopy> MappedCopy(const std::shared_ptr<TSource>& source, const CopyMap& copies)
{
    auto found = copies.find(source.get());
    return found == copies.end() ? nullptr : std::dynamic_pointer_cast<TCopy>(found->second);
}

void Repoint(const CZoObjTypes::CZoObjPtr& object, const CopyMap& copies);

void RepointItems(const CZoItemOwner& owner, const CopyMap& copies)
{
    for (const auto& item : *owner.GetItems())
        Repoint(item, copies);
    Repoint(owner.GetBackgroundItem(), copies);
    Repoint(owner.GetPresceneItem(), copies);
}

// Points the clip and pad items in the object, at any depth, at the copies
// of the clips and pads they show.
void Repoint(const CZoObjTypes::CZoObjPtr& object, const CopyMap& copies)
{
    if (!object)
        return;
    if (auto clipItem = std::dynamic_pointer_cast<CZoMovieClipItem>(object)) {
        if (auto copy = MappedCopy<CZoMovieClip>(clipItem->GetMovieClip(), copies))
            clipItem->SetMovieClip(copy);
    }
    if (auto padItem = std::dynamic_pointer_cast<CZoDrawingPadItem>(object)) {
        if (auto copy = MappedCopy<CZoDrawingPad>(padItem->GetDrawingPad(), copies))
            padItem->SetDrawingPad(copy);
    }
    if (auto owner = std::dynamic_pointer_cast<CZoItemOwner>(object))
        RepointItems(*owner, copies);
    if (auto pages = std::dynamic_pointer_cast<CZoPageOwner>(object))
        for (int i = 0; i < pages->GetPageCount(); ++i)
            Repoint(pages->GetPage(i), copies);
}

// Replaces each held object by the copy it is referred to by: its pasted
// copy, or a new copy of its own. Answers the new copies.
template <class TObject>
std::vector<std::shared_ptr<TObject>> CopyHeld(std::vector<std::shared_ptr<TObject>>& held, CopyMap& sourceToCopy,
                                               CopyMap& repoint)
{
    std::vector<std::shared_ptr<TObject>> own;
    for (const auto& object : held) {
        auto pasted = sourceToCopy.find(object.get());
        if (pasted != sourceToCopy.end()) {
            repoint[object.get()] = pasted->second;
            continue;
        }
        auto copy = std::dynamic_pointer_cast<TObject>(CreateCopyOfObj(object));
        if (!copy)
            continue;
        LeaveDocument(copy);
        repoint[object.get()] = copy;
        sourceToCopy[object.get()] = copy;
        own.push_back(copy);
    }
    held = own;
    return own;
}

}  // namespace

void EnterDocument(const CZoObjTypes::CZoObjPtr& object, const std::shared_ptr<CZoDocRoot>& root)
{
    if (!object)
        return;
    if (auto child = dynamic_cast<IZoDocRootChildren*>(object.get()))
        child->SetDocRoot(root);
    object->AttachResources();
    if (root)
        KeepPageIdCounterAboveObject(*root, object);
}

void LeaveDocument(const CZoObjTypes::CZoObjPtr& object)
{
    if (object)
        object->DetachResources();
}

void ClearOwnerPageIcon(const std::shared_ptr<CZoItemOwner>& owner)
{
    if (auto page = std::dynamic_pointer_cast<CZoPage>(owner))
        page->ClearIcon();
}

void RenumberPageIds(CZoDocRoot& root, const std::vector<std::shared_ptr<CZoPage>>& pages)
{
    std::map<int, int> newIds;
    for (const auto& page : pages) {
        if (!page)
            continue;
        const int oldId = page->GetInt(NPropId::kPageId);
        root.NewPageId(page);
        newIds[oldId] = page->GetInt(NPropId::kPageId);
    }
    for (const auto& page : pages) {
        if (!page)
            continue;
        RemapGoToPage(*page, newIds);
        for (int i = page->GetItemCount() - 1; i >= 0; --i)
            if (auto owner = dynamic_cast<const IZoScriptUnitOwner*>(page->GetItem(i).get()))
                RemapGoToPage(*owner, newIds);
    }
}

void CMovieClipHolder::CollectMovieClips(const std::vector<CZoObjTypes::CZoObjPtr>& objects)
{
    ZoMovieClipSet clips;
    for (const auto& object : objects) {
        ZoHolderVisitSet visited;
        if (auto holder = QueryMovieClipHolder(object))
            holder->CollectMovieClips(clips, visited);
    }
    for (const auto& clip : clips)
        Hold(clip);
}

void CDrawingPadHolder::CollectDrawingPads(const std::vector<CZoObjTypes::CZoObjPtr>& objects)
{
    ZoDrawingPadSet pads;
    for (const auto& object : objects) {
        ZoHolderVisitSet visited;
        if (auto holder = QueryDrawingPadHolder(object))
            holder->CollectDrawingPads(pads, visited);
    }
    for (const auto& pad : pads)
        Hold(pad);
}

void CarryForeignLibraryObjects(std::vector<std::shared_ptr<CZoMovieClip>>& clips,
                                std::vector<std::shared_ptr<CZoDrawingPad>>& pads,
                                const std::vector<CZoObjTypes::CZoObjPtr>& objects, CopyMap& sourceToCopy)
{
    CopyMap repoint;
    const auto ownClips = CopyHeld(clips, sourceToCopy, repoint);
    const auto ownPads = CopyHeld(pads, sourceToCopy, repoint);
    if (repoint.empty())
        return;
    for (const auto& object : objects)
        Repoint(object, repoint);
    for (const auto& clip : ownClips)
        Repoint(clip, repoint);
    for (const auto& pad : ownPads)
        Repoint(pad, repoint);
}
}  // namespace NZoCommand
