/*
 * Keeps a view's selection as a tree three deep, library entries holding pages holding timeline
 * rows, with a level telling which of the three is being worked on. Pages are reachable only while
 * exactly one library entry is selected, and rows only while exactly one page of it is, so
 * operations fetch their container through the single-entry lookups and test for null. Edits that
 * may change the selected pages open a thumbnail guard first, whose destructor compares the pages
 * before and after. Painters built on the selection turn paths into objects, which is why a search
 * selects a candidate before looking inside it.
 */
#include "view/ViewSelection.h"

#include "view/Painters.h"
#include "view/ThumbnailCache.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"

#include <algorithm>
#include <type_traits>

namespace
{

// The level of an argument: one less than its number of paths, at most rows.
int LevelOf(const SelectionArgument& argument)
{
    // Without this case an empty argument would give -1, its size of 0 less one.
    if (argument.empty())
        return NSelectionLevel::kLibrary;
    return std::min(static_cast<int>(argument.size()) - 1, NSelectionLevel::kRows);
}

const SelectionPath kFirstPath{0};

}  // namespace

CViewSelection::CViewSelection(RootSource root, CThumbnailCache* thumbnails)
    : m_root(std::move(root)), m_thumbnails(thumbnails)
{
}

std::shared_ptr<CZoDocRoot> CViewSelection::GetDocRoot() const
{
    return m_root ? m_root() : nullptr;
}

// ---- The single-entry chain -----------------------------------------------------

const SelectionPath* CViewSelection::GetSingleLibraryPath() const
{
    return m_tree.size() == 1 ? &m_tree.begin()->first : nullptr;
}

// The pointer leads into m_tree, so fetch it again after an edit that may erase or replace the
// entry.
PageSelectionMap* CViewSelection::GetSelectedPageSet()
{
    return m_tree.size() == 1 ? &m_tree.begin()->second : nullptr;
}

const PageSelectionMap* CViewSelection::GetSelectedPageSet() const
{
    return m_tree.size() == 1 ? &m_tree.begin()->second : nullptr;
}

RowPathSet* CViewSelection::GetSelectedItemPaths()
{
    // Two conditions are chained here: several library entries already give null, and so do no
    // pages or several pages in the one entry.
    PageSelectionMap* pages = GetSelectedPageSet();
    return pages && pages->size() == 1 ? &pages->begin()->second : nullptr;
}

const RowPathSet* CViewSelection::GetSelectedItemPaths() const
{
    const PageSelectionMap* pages = GetSelectedPageSet();
    return pages && pages->size() == 1 ? &pages->begin()->second : nullptr;
}

int CViewSelection::GetCurrentPageIndex() const
{
    const PageSelectionMap* pages = GetSelectedPageSet();
    if (!pages || pages->size() != 1)
        return -1;
    const SelectionPath& path = pages->begin()->first;
    return path.empty() ? 0 : path.front();
}

// ---- Changing the selection -------------------------------------------------------

void CViewSelection::SelectFirstPage()
{
    m_tree.clear();
    // The nested lookups create entry {0} and, inside it, page {0} with an empty row set, so page
    // and row lookups both succeed afterwards.
    m_tree[kFirstPath][kFirstPath];
    m_level = NSelectionLevel::kLibrary;
}

void CViewSelection::SetLevelFor(const SelectionArgument& argument)
{
    m_level = LevelOf(argument);
}

void CViewSelection::SetSelection(const SelectionArgument& argument)
{
    if (argument.empty())
        return;
    // Has to stand before the first change, because its constructor records the pages selected
    // until now.
    CPageThumbnailGuard guard(*this);
    // With one path and an unchanged entry, the pages already selected in it are left alone.
    const bool libraryChanged = ReplaceWithSingle(&m_tree, argument[0]);
    if (argument.size() >= 2) {
        ReplaceWithSingle(GetSelectedPageSet(), argument[1]);
        if (argument.size() >= 3)
            ReplaceWithSingle(GetSelectedItemPaths(), argument[2]);
    } else if (libraryChanged) {
        // A newly chosen library entry shows its first page.
        ReplaceWithSingle(GetSelectedPageSet(), kFirstPath);
    }
    SetLevelFor(argument);
}

namespace
{

// The last level of an edit: add or toggle the path in the container.
template <class TContainer>
void EditLastLevel(TContainer* container, const SelectionPath& path, bool toggle)
{
    // A null container means the level above does not hold exactly one selection, so the edit is
    // dropped.
    if (!container || path.empty())
        return;
    const auto found = container->find(path);
    if (found != container->end()) {
        if (toggle)
            container->erase(found);
        return;
    }
    // The row set stores bare paths, while the two maps need a value too: a newly added entry or
    // page starts with nothing selected inside it.
    if constexpr (std::is_same_v<TContainer, RowPathSet>)
        container->insert(path);
    else
        container->emplace(path, typename TContainer::mapped_type());
}

// A level above the edited one: select its path alone.
template <class TContainer>
void EditUpperLevel(TContainer* container, const SelectionPath& path)
{
    ReplaceWithSingle(container, path);
}

}  // namespace

void CViewSelection::EditSelection(const SelectionArgument& argument, EEdit edit)
{
    if (argument.empty())
        return;
    CPageThumbnailGuard guard(*this);
    // The page and row levels take part only when their container was there
    // before the edit: Ctrl-clicking a page while several library entries
    // are selected only narrows the library selection.
    const bool hadPages = GetSelectedPageSet() != nullptr;
    const bool hadRows = GetSelectedItemPaths() != nullptr;
    const bool toggle = edit == EEdit::kToggle;
    // Paths beyond the third are ignored: five paths give last = 2, just as three do.
    const std::size_t last = std::min<std::size_t>(argument.size(), 3) - 1;
    for (std::size_t level = 0; level <= last; ++level) {
        const SelectionPath& path = argument[level];
        const bool isLast = level == last;
        if (level == NSelectionLevel::kLibrary) {
            // With pages {1} and {2} of entry {0} selected, toggling the argument {0}, {2} narrows
            // the library level to {0} and then erases {2}, leaving page {1}.
            isLast ? EditLastLevel(&m_tree, path, toggle) : EditUpperLevel(&m_tree, path);
        } else if (level == NSelectionLevel::kPages) {
            PageSelectionMap* pages = hadPages ? GetSelectedPageSet() : nullptr;
            isLast ? EditLastLevel(pages, path, toggle) : EditUpperLevel(pages, path);
        } else {
            // The row set is fetched again here because the page level may just have replaced the
            // page that owned the earlier one.
            EditLastLevel(hadRows ? GetSelectedItemPaths() : nullptr, path, toggle);
        }
    }
    // The level follows the argument even when the edit itself was dropped for want of a
    // container.
    SetLevelFor(argument);
}

void CViewSelection::AddToSelection(const SelectionArgument& argument)
{
    EditSelection(argument, EEdit::kAdd);
}

void CViewSelection::ToggleSelection(const SelectionArgument& argument)
{
    EditSelection(argument, EEdit::kToggle);
}

void CViewSelection::GetSelectedItemRange(const SelectionArgument& argument, int& first, int& last) const
{
    const RowPathSet* rows = GetSelectedItemPaths();
    if (argument.size() != 2 || !rows)
        return;
    for (const SelectionPath& path : *rows) {
        // Longer paths name a unit inside an item, such as {2, kind, 0}, and do not widen the
        // range.
        if (path.size() != 1)
            continue;
        first = std::min(first, path.front());
        last = std::max(last, path.front());
    }
}

void CViewSelection::SelectItemRange(const SelectionArgument& argument, int first, int last)
{
    RowPathSet* rows = GetSelectedItemPaths();
    if (argument.size() == 2 && rows) {
        // Called with 4 and 5 while items 2 and 7 are selected, this widens the range to 2 and 7,
        // and the loop then adds items 2 to 7. Unit rows selected before stay in the set.
        GetSelectedItemRange(argument, first, last);
        for (int i = first; i <= last; ++i)
            rows->insert({i});
    }
    // The argument names the page whose rows are selected, not a row, so the level is its number
    // of paths without the usual minus one: two paths give the row level.
    m_level = std::min(static_cast<int>(argument.size()), static_cast<int>(NSelectionLevel::kRows));
}

bool CViewSelection::IsSelected(const SelectionArgument& argument) const
{
    if (argument.empty())
        return false;
    const std::size_t last = std::min<std::size_t>(argument.size(), 3) - 1;
    // Every path on the way down must be selected, not just the last. While two library entries
    // are selected, an argument naming a page answers false even if one of those entries holds
    // that page.
    for (std::size_t level = 0; level <= last; ++level) {
        const SelectionPath& path = argument[level];
        bool holds = false;
        switch (level) {
        case NSelectionLevel::kLibrary:
            holds = m_tree.count(path) != 0;
            break;
        case NSelectionLevel::kPages: {
            const PageSelectionMap* pages = GetSelectedPageSet();
            holds = pages && pages->count(path) != 0;
            break;
        }
        default: {
            const RowPathSet* rows = GetSelectedItemPaths();
            holds = rows && rows->count(path) != 0;
            break;
        }
        }
        if (!holds)
            return false;
    }
    return true;
}

// ---- Selecting objects ----------------------------------------------------------

bool CViewSelection::FindAndSelectObject(const CZoObjPtr& object, bool setLevel)
{
    if (!object)
        return false;
    // One guard spans the whole search, so its comparison is between the pages before the search
    // and those where it ends.
    CPageThumbnailGuard guard(*this);
    const CLibraryPainter library(*this);
    for (int k = 0;; ++k) {
        const CZoObjPtr entry = library.GetObjectAt({k});
        // The first index without an object ends the search with false; the selection then stays
        // on the last candidate tried and is not put back.
        if (!entry)
            return false;
        ReplaceWithSingle(&m_tree, {k});
        if (entry == object) {
            SetSelection({{k}, kFirstPath});
            if (RowPathSet* rows = GetSelectedItemPaths())
                rows->clear();
            // Must follow SetSelection, which has set the level to the page level for its two
            // paths.
            if (setLevel)
                m_level = NSelectionLevel::kLibrary;
            return true;
        }
        if (FindObjectInPages(entry, object, setLevel))
            return true;
    }
}

// Expects entry to be the single selected one, as the caller has just made it; otherwise there is
// no page set to put the candidate in.
bool CViewSelection::FindObjectInPages(const CZoObjPtr& entry, const CZoObjPtr& object, bool setLevel)
{
    const auto owner = std::dynamic_pointer_cast<CZoPageOwner>(entry);
    if (!owner)
        return false;
    for (int j = 0;; ++j) {
        const auto page = owner->GetPage(j);
        if (!page)
            return false;
        ReplaceWithSingle(GetSelectedPageSet(), {j});
        if (page == object) {
            // The page alone: rows kept from before would name whatever
            // items now stand at their places (after a delete, the next).
            if (RowPathSet* rows = GetSelectedItemPaths())
                rows->clear();
            if (setLevel)
                m_level = NSelectionLevel::kPages;
            return true;
        }
        if (FindObjectInRows(object, setLevel))
            return true;
    }
}

bool CViewSelection::FindObjectInRows(const CZoObjPtr& object, bool setLevel)
{
    // The painter works on the current selection, so the page to be searched has to be selected
    // before this call.
    const SelectionPath path = CTLItemPainter(*this).FindRowPath(object);
    if (path.empty())
        return false;
    ReplaceWithSingle(GetSelectedItemPaths(), path);
    if (setLevel)
        m_level = NSelectionLevel::kRows;
    return true;
}

void CViewSelection::SelectObjectsInTimeline(const ZoObjSet& objects)
{
    RowPathSet* rows = GetSelectedItemPaths();
    const auto owner = CTLItemPainter(*this).GetItemOwner();
    if (!rows || !owner)
        return;
    rows->clear();
    const int count = owner->GetItemCount();
    const CTLItemPainter timeline(*this);
    for (int i = 0; i < count; ++i) {
        const auto item = owner->GetItem(i);
        if (objects.count(item))
            rows->insert({i});
        // Units are tested apart from their item, so a unit's row can be selected while its item's
        // row is not.
        for (int kind : {NRowKind::kAlphaUnit, NRowKind::kMoveUnit, NRowKind::kSfxUnit}) {
            for (int n = CountRowUnits(item, kind) - 1; n >= 0; --n)
                if (objects.count(timeline.GetObjectAt({i, kind, n})))
                    rows->insert({i, kind, n});
        }
    }
}

// ---- Select All -----------------------------------------------------------------

std::vector<int> CViewSelection::SelectAll()
{
    switch (m_level) {
    case NSelectionLevel::kLibrary: {
        const int cells = CLibraryPainter(*this).GetCellCount();
        if (cells == 1) {
            // With a single cell there is nothing to extend, so this only restores a selection
            // that is not exactly one entry.
            if (!GetSingleLibraryPath())
                FindAndSelectObject(GetDocRoot(), false);
            return {};
        }
        CPageThumbnailGuard guard(*this);
        m_tree.clear();
        // Each entry is created with no pages selected; with several entries the page and row
        // lookups give null from here on.
        for (int k = 0; k < cells; ++k)
            m_tree[{k}];
        return {0, 1, 2};
    }
    case NSelectionLevel::kPages: {
        CPageThumbnailGuard guard(*this);
        if (PageSelectionMap* pages = GetSelectedPageSet()) {
            // Counted before the clearing, since the painter reads the selection that is about to
            // be emptied.
            const int count = CPagePainter(*this).GetCellCount();
            pages->clear();
            for (int j = 0; j < count; ++j)
                (*pages)[{j}];
        }
        return {1, 2};
    }
    case NSelectionLevel::kRows:
        if (GetSelectedItemPaths()) {
            SelectAllRows();
            return {2};
        }
        return {};
    default:
        return {};
    }
}

// Requires a selected row set, which SelectAll checks first, as the set is dereferenced below.
// Without an item owner the count is 0 and the selection ends up empty. An item 0 with two move
// units yields {0}, {0, kMoveUnit, 0} and {0, kMoveUnit, 1}.
void CViewSelection::SelectAllRows()
{
    RowPathSet* rows = GetSelectedItemPaths();
    const auto owner = CTLItemPainter(*this).GetItemOwner();
    RowPathSet all;
    const int count = owner ? owner->GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto item = owner->GetItem(i);
        all.insert({i});
        for (int kind : {NRowKind::kMoveUnit, NRowKind::kSfxUnit, NRowKind::kAlphaUnit})
            for (int n = 0, units = CountRowUnits(item, kind); n < units; ++n)
                all.insert({i, kind, n});
    }
    if (all != *rows)
        *rows = all;
}

// ---- Thumbnails of edited pages -----------------------------------------------------

namespace
{

// Collects objects rather than paths, so a page is still recognised when its index has shifted
// between two calls.
ZoObjSet CollectSelectedPages(const CViewSelection& selection)
{
    const ZoObjVector pages = CPagePainter(selection).GetSelectedPageList();
    return ZoObjSet(pages.begin(), pages.end());
}

}  // namespace

// The set shares ownership of the pages, so one deleted from the document during the edit still
// exists when the destructor looks it up.
CPageThumbnailGuard::CPageThumbnailGuard(CViewSelection& selection)
    : m_selection(selection), m_pagesBefore(CollectSelectedPages(selection))
{
}

CPageThumbnailGuard::~CPageThumbnailGuard()
{
    CThumbnailCache* cache = m_selection.GetThumbnailCache();
    if (!cache)
        return;
    const ZoObjSet pagesAfter = CollectSelectedPages(m_selection);
    // Pages selected both before and after keep their thumbnail; they lose it when a later guard
    // sees them leave the selection.
    for (const auto& page : m_pagesBefore)
        if (!pagesAfter.count(page))
            cache->Remove(page);
    cache->Purge();
}
