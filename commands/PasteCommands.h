#pragma once
// Commands that put copies of existing objects into the document: clipboard
// items onto an item owner, clipboard pages into a page owner, clipboard
// library objects into the library, and copies of items of one page at an
// offset (a move drag that ends with Ctrl held). All copies are made when the
// command is built; do and undo only link and unlink them.
#include "commands/StructuralTemplates.h"

#include "foundation/geom/Geometry.h"

namespace NZoCommand
{
class CPasteItem : public CCommandBase, public TPasteSomething<CZoItemOwner, CZoItem>
{
public:
    CPasteItem(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
               const std::vector<CZoObjPtr>& clipboard);

    bool DoIt() override;
    bool UndoIt() override;
    // Done: the first copy (its page, at the rows' level) and, as the list,
    // every copy, wherever they stand in the owner's list; undone: the owner.
    CZoObjPtr GetObjectToSelect(bool done) override;
    ObjListPtr GetObjectsToSelectList() override;
    bool GetSelectFlag(bool done) override { return done; }
    bool ChangesItems(bool) override { return true; }

private:
    // Whether the copies are in the document (after DoIt, before UndoIt).
    bool m_pasted = false;
};

class CPastePage : public CCommandBase, public TPasteSomething<IZoPageOwner, CZoPage>
{
public:
    CPastePage(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner,
               const std::vector<CZoObjPtr>& clipboard);

    bool DoIt() override;
    bool UndoIt() override;
    // The owner's last page.
    CZoObjPtr GetObjectToSelect(bool) override { return m_owner->GetPage(m_owner->GetPageCount() - 1); }
    bool ChangesPages(bool) override { return true; }
};

class CPasteLibraryItem : public CCommandBase, public TPasteSomething<CZoDocRoot, CZoObj>
{
public:
    CPasteLibraryItem(CZoFlashDocument* document, const std::shared_ptr<CZoDocRoot>& root,
                      const std::vector<CZoObjPtr>& clipboard);

    bool DoIt() override;
    bool UndoIt() override;
    // The last library entry, else the root.
    CZoObjPtr GetObjectToSelect(bool) override;
    bool ChangesLibrary(bool) override { return true; }
};

class CCopyItemsOnPage : public CCommandBase
{
public:
    typedef std::vector<std::shared_ptr<CZoItem>> ItemList;

    CCopyItemsOnPage(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ItemList& items,
                     const zowx::geom::CPointF& offset);

    bool DoIt() override;
    bool UndoIt() override;
    bool ChangesItems(bool) override { return true; }
    const std::shared_ptr<ItemList>& GetCopies() const { return m_copies; }

private:
    std::shared_ptr<CZoItemOwner> m_owner;
    std::shared_ptr<ItemList> m_copies;
};

// The titles of an owner's children, read by index until the getter gives
// an empty pointer.
template <class TGet>
std::vector<wxString> ReadTitles(TGet&& getChild)
{
    std::vector<wxString> titles;
    for (int i = 0;; ++i) {
        auto child = getChild(i);
        if (!child)
            return titles;
        titles.push_back(child->GetString(NPropId::kTitle));
    }
}
}  // namespace NZoCommand
