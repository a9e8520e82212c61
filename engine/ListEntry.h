// Entries of the document's lists read in place.
//
// The model's getters hand out copies of shared pointers. The frame walk
// reads thousands of colours and moves a frame, and each copy is two atomic
// operations on a control block that is seldom in cache, which cost more
// than reading the entry itself. The walk only looks at the entry while the
// list stands, so a reference does.
#pragma once

#include <cstddef>

namespace NImageBuilder {

// The entry at the index, or an empty pointer outside 0 to size - 1.
template <class TList>
const typename TList::value_type& EntryAt(const TList& list, int index)
{
    static const typename TList::value_type kNone;
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : kNone;
}

} // namespace NImageBuilder
