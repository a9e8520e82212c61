/*
 * The overloads, one per container type of the selection tree, forward to a single template that
 * reduces a set or a map to one key, with small helpers hiding how the two are read and filled.
 */
#include "view/SelectionPath.h"

namespace
{

SelectionPath KeyOf(const SelectionPath& key) { return key; }
template <class TValue>
SelectionPath KeyOf(const std::pair<const SelectionPath, TValue>& entry)
{
    return entry.first;
}

void InsertPath(RowPathSet& container, const SelectionPath& path) { container.insert(path); }
template <class TValue>
void InsertPath(std::map<SelectionPath, TValue>& container, const SelectionPath& path)
{
    // A newly selected library entry or page starts with an empty selection beneath it.
    container.emplace(path, TValue());
}

bool IsSelectablePath(const SelectionPath& path) { return !path.empty() && path.front() >= 0; }

template <class TContainer>
bool ReplaceWithSingleIn(TContainer* container, const SelectionPath& path)
{
    if (!container)
        return false;
    // Tested before the clear, so that selecting the same key again keeps the selection stored
    // below it.
    if (container->size() == 1 && KeyOf(*container->begin()) == path)
        return false;
    container->clear();
    if (IsSelectablePath(path))
        InsertPath(*container, path);
    return true;
}

}  // namespace

bool ReplaceWithSingle(LibrarySelectionMap* container, const SelectionPath& path)
{
    return ReplaceWithSingleIn(container, path);
}

bool ReplaceWithSingle(PageSelectionMap* container, const SelectionPath& path)
{
    return ReplaceWithSingleIn(container, path);
}

bool ReplaceWithSingle(RowPathSet* container, const SelectionPath& path)
{
    return ReplaceWithSingleIn(container, path);
}
