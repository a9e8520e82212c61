/*
 * Links prepared copies into an owner and unlinks them again. The constructors do the one-time
 * work, such as unique titles and new page ids, so a redo brings back the same copies with the
 * same titles and ids. DoIt inserts each copy and calls EnterDocument on it; UndoIt removes it and
 * calls LeaveDocument. The three clipboard commands also pass their held library objects through
 * AddHeldToLibrary, after the copies, with true to add and false to take out.
 */
#include "commands/PasteCommands.h"

#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"

namespace NZoCommand
{
CPasteItem::CPasteItem(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                       const std::vector<CZoObjPtr>& clipboard)
    : CCommandBase(ID_CMD_PASTE_ITEM, document), TPasteSomething(owner, clipboard)
{
    const auto root = document->GetDocRoot();
    PrepareLibraryObjects(root);
    // Runs before the copies are linked, so that ReadTitles gives only the titles of items the
    // owner already has.
    MakeCopyTitlesUnique(ReadTitles([this](int i) { return m_owner->GetItem(i); }), *m_copies);
    // Copies that do not implement IZoDocRootChildren, and empty ones, give a null cast and are
    // passed over.
    for (const auto& copy : *m_copies)
        if (auto child = dynamic_cast<IZoDocRootChildren*>(copy.get()))
            child->SetDocRoot(root);
}

bool CPasteItem::DoIt()
{
    const auto root = GetDocument()->GetDocRoot();
    // Each insert at index 0 pushes the earlier ones down, so the walk goes backwards: copies A,
    // B, C go in as C, B, A and stand as A, B, C ahead of the old items.
    for (auto it = m_copies->rbegin(); it != m_copies->rend(); ++it) {
        m_owner->InsertItem(0, *it);
        EnterDocument(*it, root);
    }
    AddHeldToLibrary(root, true);
    ClearOwnerPageIcon(m_owner);
    // GetObjectsToSelectList gets no done argument and reads the state from this flag.
    m_pasted = true;
    return true;
}

bool CPasteItem::UndoIt()
{
    // Removal is by object, so no index has to be remembered from DoIt.
    for (const auto& copy : *m_copies) {
        m_owner->RemoveItemObject(copy);
        LeaveDocument(copy);
    }
    AddHeldToLibrary(GetDocument()->GetDocRoot(), false);
    ClearOwnerPageIcon(m_owner);
    m_pasted = false;
    return true;
}

CZoObjTypes::CZoObjPtr CPasteItem::GetObjectToSelect(bool done)
{
    if (done && !m_copies->empty() && m_copies->front())
        return m_copies->front();
    return std::dynamic_pointer_cast<CZoObj>(m_owner);
}

ObjListPtr CPasteItem::GetObjectsToSelectList()
{
    auto list = std::make_shared<ObjList>();
    if (m_pasted)
        for (const auto& copy : *m_copies)
            if (copy)
                list->push_back(copy);
    return list;
}

CPastePage::CPastePage(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner,
                       const std::vector<CZoObjPtr>& clipboard)
    : CCommandBase(ID_CMD_PASTE_PAGE, document), TPasteSomething(owner, clipboard)
{
    const auto root = document->GetDocRoot();
    PrepareLibraryObjects(root);
    RenumberPageIds(*root, *m_copies);
    MakeCopyTitlesUnique(ReadTitles([this](int i) { return m_owner->GetPage(i); }), *m_copies);
    for (const auto& copy : *m_copies)
        if (copy) {
            copy->ClearIcon();
            copy->SetDocRoot(root);
        }
}

bool CPastePage::DoIt()
{
    const auto root = GetDocument()->GetDocRoot();
    // Appending keeps the order of the copies, so unlike CPasteItem::DoIt this loop runs forwards.
    for (const auto& copy : *m_copies) {
        m_owner->AppendPage(copy);
        EnterDocument(copy, root);
    }
    AddHeldToLibrary(root, true);
    return true;
}

bool CPastePage::UndoIt()
{
    for (const auto& copy : *m_copies) {
        m_owner->RemovePageObject(copy);
        LeaveDocument(copy);
    }
    AddHeldToLibrary(GetDocument()->GetDocRoot(), false);
    return true;
}

CPasteLibraryItem::CPasteLibraryItem(CZoFlashDocument* document, const std::shared_ptr<CZoDocRoot>& root,
                                     const std::vector<CZoObjPtr>& clipboard)
    : CCommandBase(ID_CMD_PASTE_LIBRARY_OBJECT, document), TPasteSomething(root, clipboard)
{
    PrepareLibraryObjects(document->GetDocRoot());
    MakeCopyTitlesUnique(ReadTitles([this](int i) { return m_owner->GetEntry(i); }), *m_copies);
    for (const auto& copy : *m_copies)
        if (auto child = dynamic_cast<IZoDocRootChildren*>(copy.get()))
            child->SetDocRoot(document->GetDocRoot());
}

bool CPasteLibraryItem::DoIt()
{
    const auto root = GetDocument()->GetDocRoot();
    for (const auto& copy : *m_copies) {
        m_owner->AppendEntry(copy);
        EnterDocument(copy, root);
    }
    AddHeldToLibrary(root, true);
    return true;
}

bool CPasteLibraryItem::UndoIt()
{
    for (const auto& copy : *m_copies) {
        m_owner->RemoveFromLibrary(copy);
        LeaveDocument(copy);
    }
    AddHeldToLibrary(GetDocument()->GetDocRoot(), false);
    return true;
}

CZoObjTypes::CZoObjPtr CPasteLibraryItem::GetObjectToSelect(bool)
{
    if (auto last = m_owner->GetEntry(m_owner->GetEntryCount() - 1))
        return last;
    return m_owner;
}

CCopyItemsOnPage::CCopyItemsOnPage(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                                   const ItemList& items, const zowx::geom::CPointF& offset)
    : CCommandBase(ID_CMD_COPY_ITEM, document), m_owner(owner), m_copies(std::make_shared<ItemList>())
{
    // DoIt walks forwards and inserts at index 0, so the copies are stored backwards here: items
    // A, B are stored as B, A and end up as A, B in the owner.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto source = std::dynamic_pointer_cast<CZoGeometryItem>(*it);
        // The shift needs a geometry item, so others are left out and there may be fewer copies
        // than items.
        if (!source)
            continue;
        auto copy = CreateCopyOfItem(source);
        auto geometry = std::dynamic_pointer_cast<CZoGeometryItem>(copy);
        if (!geometry)
            continue;
        const auto centre = source->GetCenter();
        // A source centred at (100, 50) with an offset of (10, -5) gives a copy centred at (110,
        // 45).
        geometry->SetCenter(zowx::geom::CPointF(centre.x + offset.x, centre.y + offset.y));
        // Puts the copy in the state UndoIt leaves it in, so that the first DoIt and a redo both
        // start from there.
        LeaveDocument(copy);
        m_copies->push_back(copy);
    }
    MakeCopyTitlesUnique(ReadTitles([this](int i) { return m_owner->GetItem(i); }), *m_copies);
}

bool CCopyItemsOnPage::DoIt()
{
    const auto root = GetDocument()->GetDocRoot();
    for (const auto& copy : *m_copies) {
        m_owner->InsertItem(0, copy);
        EnterDocument(copy, root);
    }
    ClearOwnerPageIcon(m_owner);
    return true;
}

bool CCopyItemsOnPage::UndoIt()
{
    for (const auto& copy : *m_copies) {
        m_owner->RemoveItemObject(copy);
        LeaveDocument(copy);
    }
    ClearOwnerPageIcon(m_owner);
    return true;
}
}  // namespace NZoCommand
