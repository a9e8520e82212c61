#pragma once
// The tests of the selection that the clipboard, delete and creation commands
// share, and the small rules they apply to the model: which rows may be
// copied, which library entries are in use, whether an object contains the
// entry being edited, folder ids and copies of folders.
#include "view/ViewSelection.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <set>

class CZoFolderItem;
class CZoItem;
class CZoItemOwner;
class CZoPage;

// Kinds of a page's row selection.
namespace NRowSelection
{
constexpr int kNothingToCopy = 0;
constexpr int kItems = 1;
constexpr int kUnitsOfOneItem = 2;
constexpr int kItemsWithTheirUnits = 3;
}  // namespace NRowSelection

// The first selected library entry is a library object (not the document).
bool HasLibraryItemSelected(const CViewSelection& selection);
// One library entry with at least one selected page that exists.
bool HasPagesSelected(const CViewSelection& selection);
// A selected timeline object is an item that is locked against changes.
bool SelectionHasLockedItem(const CViewSelection& selection);
// One entry, one page, rows selected and none of them locked.
bool CanDeleteRows(const CViewSelection& selection);
// NRowSelection kind of the current page's selected rows.
int ClassifyRowSelection(const CViewSelection& selection);
bool CanCopyRows(const CViewSelection& selection);

// The menu rules of copy, cut and delete at the selection's level.
bool CanCopyAtLevel(const CViewSelection& selection);
bool CanCutAtLevel(const CViewSelection& selection);
bool CanDeleteAtLevel(const CViewSelection& selection);

// Whether the object is the library entry being edited or holds it at any
// depth through instances on its pages, whatever the kinds of both: a
// library entry never contains itself. The document itself is never held.
bool HoldsEditedEntry(const CZoObjTypes::CZoObjPtr& object, const CZoObjTypes::CZoObjPtr& editedEntry);
bool AnyHoldsEditedEntry(const ZoObjVector& objects, const CZoObjTypes::CZoObjPtr& editedEntry);

// The refusal to delete library objects that another page still places:
// the message naming the object, the holder, the page and the item; nothing
// when none of the objects at the library indices is in use elsewhere.
std::optional<wxString> FindLibraryUsage(const CZoDocRoot& root, const std::set<int>& libraryIndices);

// One more than the largest folder id among the folder items of the owner.
int NextFolderId(const CZoItemOwner& owner);
// Copies of the folder and of everything in it, with fresh folder ids, in
// page order; parentId above 0 becomes the copy's parent folder id.
void CopyFolderWithContents(const CZoItemOwner& page, const CZoFolderItem& folder, ZoObjVector& out,
                            int parentId = 0);
