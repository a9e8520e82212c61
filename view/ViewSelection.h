#pragma once
// The selection of one view: the tree of selected paths and the level it
// concerns (library entries, pages or timeline rows), with the operations
// that the panes, the stage and the commands use to change it.
//
// Paths are never adjusted when the model changes; a path that no longer
// resolves to an object is ignored by every query. None of these operations
// tells anybody: callers that need the panes to follow wrap them in a
// CSelectionUpdater of the view.
#include "view/SelectionPath.h"
#include "model/core/ZoObjTypes.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class CThumbnailCache;
class CZoDocRoot;

typedef std::set<CZoObjTypes::CZoObjPtr> ZoObjSet;
typedef std::vector<CZoObjTypes::CZoObjPtr> ZoObjVector;

class CViewSelection : public CZoObjTypes
{
public:
    typedef std::function<std::shared_ptr<CZoDocRoot>()> RootSource;

    // root gives the document root whenever it is needed (a document may
    // replace its root); thumbnails may be null.
    CViewSelection(RootSource root, CThumbnailCache* thumbnails);

    std::shared_ptr<CZoDocRoot> GetDocRoot() const;
    CThumbnailCache* GetThumbnailCache() const { return m_thumbnails; }

    const LibrarySelectionMap& GetTree() const { return m_tree; }
    LibrarySelectionMap& GetTree() { return m_tree; }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }

    // The path of the single selected library entry; null unless exactly one.
    const SelectionPath* GetSingleLibraryPath() const;
    // The pages of the single selected library entry; null unless exactly one.
    PageSelectionMap* GetSelectedPageSet();
    const PageSelectionMap* GetSelectedPageSet() const;
    // The rows of the single selected page of the single selected entry.
    RowPathSet* GetSelectedItemPaths();
    const RowPathSet* GetSelectedItemPaths() const;
    RowPathSet* GetSelectedItemPathsForEdit() { return GetSelectedItemPaths(); }
    // -1 unless one entry and one page are selected; else the page's first
    // index (0 for an empty path).
    int GetCurrentPageIndex() const;

    // The document root with its first page, at level 0, as a new view
    // starts.
    void SelectFirstPage();

    void SetSelection(const SelectionArgument& argument);
    void AddToSelection(const SelectionArgument& argument);
    void ToggleSelection(const SelectionArgument& argument);
    // Shift-click on the timeline: selects the items from first to last,
    // widened by the items already selected.
    void SelectItemRange(const SelectionArgument& argument, int first, int last);
    // Widens first and last by the selected item rows.
    void GetSelectedItemRange(const SelectionArgument& argument, int& first, int& last) const;
    bool IsSelected(const SelectionArgument& argument) const;

    // Searches the library entries, their pages and the rows of each page
    // for the object, selecting each candidate on the way; answers whether
    // it was found. With setLevel the level becomes the found one's.
    bool FindAndSelectObject(const CZoObjPtr& object, bool setLevel);
    // Selects exactly those rows of the current page whose objects are in
    // the set; the level stays.
    void SelectObjectsInTimeline(const ZoObjSet& objects);
    // Select All at the current level; answers the panes to repaint.
    std::vector<int> SelectAll();

private:
    enum class EEdit
    {
        kAdd,
        kToggle
    };
    void EditSelection(const SelectionArgument& argument, EEdit edit);
    void SetLevelFor(const SelectionArgument& argument);
    bool FindObjectInPages(const CZoObjPtr& entry, const CZoObjPtr& object, bool setLevel);
    bool FindObjectInRows(const CZoObjPtr& object, bool setLevel);
    void SelectAllRows();

    RootSource m_root;
    CThumbnailCache* m_thumbnails;
    LibrarySelectionMap m_tree;
    int m_level = NSelectionLevel::kLibrary;
};

// While it lives, remembers the selected pages; when it ends, every page of
// those no longer selected loses its cached thumbnail, so that a page edited
// while selected is drawn afresh in the page list.
class CPageThumbnailGuard
{
public:
    explicit CPageThumbnailGuard(CViewSelection& selection);
    ~CPageThumbnailGuard();
    CPageThumbnailGuard(const CPageThumbnailGuard&) = delete;
    CPageThumbnailGuard& operator=(const CPageThumbnailGuard&) = delete;

private:
    CViewSelection& m_selection;
    ZoObjSet m_pagesBefore;
};
