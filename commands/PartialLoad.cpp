/*
 * Puts the objects of a loaded component into the document and takes them out again. The
 * constructor does the one-time work: it renumbers page ids and collects the held clips and pads,
 * less those that were loaded themselves. DoIt checks the whole list, then sends clips and pads to
 * the library and pages to the page owner, and adds the held objects last. UndoIt walks the same
 * list with the opposite calls.
 */
#include "commands/PartialLoad.h"

#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"

#include <algorithm>

namespace NZoCommand
{
namespace {

bool IsLibraryObject(const CZoObjTypes::CZoObjPtr& object)
{
    return std::dynamic_pointer_cast<CZoMovieClip>(object) || std::dynamic_pointer_cast<CZoDrawingPad>(object);
}

// Drops the held objects that are loaded objects themselves: those go into
// the library as loaded, and a library lists each object once.
template <class THeld>
void DropLoaded(THeld& held, const std::vector<CZoObjTypes::CZoObjPtr>& loaded)
{
    // Pointers are compared, not contents: with A and a page loaded and A and B held, only B stays
    // held.
    held.erase(std::remove_if(held.begin(), held.end(),
                              [&](const auto& object) {
                                  return std::find(loaded.begin(), loaded.end(), object) != loaded.end();
                              }),
               held.end());
}

}  // namespace

// The loaded vector is shared with the caller, and DoIt and UndoIt both walk it, so its content
// must stay the same while the command lives. A null vector pointer is replaced by an empty list.
CPartialLoad::CPartialLoad(CZoFlashDocument* document, const std::shared_ptr<std::vector<CZoObjPtr>>& loaded,
                           const std::shared_ptr<IZoPageOwner>& pageOwner)
    : CCommandBase(ID_LOAD_COMPONENT, document),
      m_loaded(loaded ? loaded : std::make_shared<std::vector<CZoObjPtr>>()), m_pageOwner(pageOwner)
{
    std::vector<std::shared_ptr<CZoPage>> pages;
    for (const auto& object : *m_loaded)
        if (auto page = std::dynamic_pointer_cast<CZoPage>(object))
            pages.push_back(page);
    RenumberPageIds(*document->GetDocRoot(), pages);
    CollectMovieClips(*m_loaded);
    CollectDrawingPads(*m_loaded);
    DropLoaded(CMovieClipHolder::m_held, *m_loaded);
    DropLoaded(CDrawingPadHolder::m_held, *m_loaded);
}

// The first object that does not fit decides the error. An empty pointer fails each cast and so
// counts as kErrUnknownObject. The thrown type is EError, which a handler for int does not catch.
void CPartialLoad::CheckContent() const
{
    for (const auto& object : *m_loaded) {
        if (IsLibraryObject(object))
            continue;
        if (!std::dynamic_pointer_cast<CZoPage>(object))
            throw kErrUnknownObject;
        if (!m_pageOwner)
            throw kErrNoPageOwner;
    }
}

bool CPartialLoad::DoIt()
{
    CheckContent();
    const auto root = GetDocument()->GetDocRoot();
    for (const auto& object : *m_loaded) {
        // CheckContent has passed, so whatever is no library object is a page here, and
        // m_pageOwner is set.
        if (IsLibraryObject(object))
            root->AppendEntry(object);
        else
            m_pageOwner->AppendPage(std::dynamic_pointer_cast<CZoPage>(object));
        EnterDocument(object, root);
    }
    CMovieClipHolder::AddToLibrary(root, true);
    CDrawingPadHolder::AddToLibrary(root, true);
    return true;
}

bool CPartialLoad::UndoIt()
{
    const auto root = GetDocument()->GetDocRoot();
    for (const auto& object : *m_loaded) {
        if (IsLibraryObject(object)) {
            root->RemoveFromLibrary(object);
        } else if (auto page = std::dynamic_pointer_cast<CZoPage>(object); page && m_pageOwner) {
            m_pageOwner->RemovePageObject(page);
        } else {
            return false;
        }
        LeaveDocument(object);
    }
    CMovieClipHolder::AddToLibrary(root, false);
    CDrawingPadHolder::AddToLibrary(root, false);
    return true;
}

CZoObjTypes::CZoObjPtr CPartialLoad::GetObjectToSelect(bool done)
{
    if (done)
        return CZoObjPtr();
    // Without a page owner the cast gives an empty pointer too, and the root is selected.
    if (auto owner = std::dynamic_pointer_cast<CZoObj>(m_pageOwner))
        return owner;
    return GetDocument()->GetDocRoot();
}

wxString GetPartialLoadErrorText(int code)
{
    switch (code) {
    case CPartialLoad::kErrNoPageOwner:
        return UiStrings::kMsgComponentHasPages;
    case CPartialLoad::kErrUnknownObject:
        return UiStrings::kMsgInvalidComponent;
    default:
        return UiStrings::kMsgLoadComponentFailed;
    }
}
}  // namespace NZoCommand
