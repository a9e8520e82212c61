#pragma once
// Selection paths of a view and the containers that hold them.
//
// A path is a list of indices, compared element by element, a prefix before
// the longer path. Library paths: [0] the document root, [k] library object
// k - 1. Page paths: [j] page j of the selected library entry. Row paths: [i]
// item i of the selected page, [i, 0, n] its move unit n, [i, 1, n] its fade
// unit n, [i, 2, n] its effect unit n.
//
// The selection is a tree: selected library entries, under each its selected
// pages, under each page its selected rows. Pages count only while exactly one
// library entry is selected, rows only while moreover exactly one page is.
#include <map>
#include <set>
#include <vector>

typedef std::vector<int> SelectionPath;
typedef std::set<SelectionPath> RowPathSet;
typedef std::map<SelectionPath, RowPathSet> PageSelectionMap;
typedef std::map<SelectionPath, PageSelectionMap> LibrarySelectionMap;
// One path per level: [library], [library, page] or [library, page, row].
typedef std::vector<SelectionPath> SelectionArgument;

// The level a selection concerns.
namespace NSelectionLevel
{
constexpr int kLibrary = 0;
constexpr int kPages = 1;
constexpr int kRows = 2;
}  // namespace NSelectionLevel

// The middle index of a unit row path.
namespace NRowKind
{
constexpr int kMoveUnit = 0;
constexpr int kAlphaUnit = 1;
constexpr int kSfxUnit = 2;
}  // namespace NRowKind

// The row paths of the units of item itemIndex.
inline SelectionPath MakeMoveUnitPath(int itemIndex, int unitIndex)
{
    return {itemIndex, NRowKind::kMoveUnit, unitIndex};
}
inline SelectionPath MakeAlphaUnitPath(int itemIndex, int unitIndex)
{
    return {itemIndex, NRowKind::kAlphaUnit, unitIndex};
}
inline SelectionPath MakeSfxUnitPath(int itemIndex, int unitIndex)
{
    return {itemIndex, NRowKind::kSfxUnit, unitIndex};
}

// Empties the container and selects the path alone, when the container is
// there and does not already hold exactly that path. A path that is empty or
// starts below 0 is not inserted, so it clears the container. Answers whether
// the container changed.
bool ReplaceWithSingle(LibrarySelectionMap* container, const SelectionPath& path);
bool ReplaceWithSingle(PageSelectionMap* container, const SelectionPath& path);
bool ReplaceWithSingle(RowPathSet* container, const SelectionPath& path);
