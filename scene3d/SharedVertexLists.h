// Vertex lists that primitives share while their contents are equal.
//
// A page shows many shapes of one outline: every oval of a size, an item
// and the ghost of its move, each with its stroke. Their vertex lists are
// equal vertex for vertex, since the place of a shape lives in its model's
// matrix. Building a frame's scene made a list for each of them, and fresh
// memory for those lists was the largest cost of a first frame; one list
// serves them all instead.
//
// A list handed out here is never changed again: a primitive that changes
// its vertices makes a copy of its own first. Each thread keeps its own
// lists, and a list goes with the last primitive that holds it (a list that
// a shared change was made of, once nobody holds what the change made).
#pragma once

#include "scene3d/Vertex.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace NZO3DSharedVertexLists {

using VertexList = std::vector<wxZO3DVertex>;

// The list of this thread equal to the given one (the given one when there
// is none yet). Equal means the same bits in every position, colour, normal
// and texture coordinate, markers included.
std::shared_ptr<const VertexList> Share(std::shared_ptr<const VertexList> list);

// The list of this thread equal to the one the points make (a vertex at
// each point, empty entries left out, the rest of each vertex as a new one
// has it), found without making that list; empty when there is none.
std::shared_ptr<const VertexList> FindOfPoints(const std::vector<std::shared_ptr<wxZO3DVector>>& points);

// What a change of a shared list is: its kind (an address that names the
// code making it) and the bits of its arguments. Equal keys must make equal
// changes of any list.
struct SChangeKey
{
    const void* kind = nullptr;
    std::array<std::uint32_t, 6> bits{};
};

// The list that change makes of a copy of source, shared as by Share. A
// change of the same key is made once per source list; later ones get the
// list it made while that is held, and the source is kept as long.
std::shared_ptr<const VertexList> ShareChanged(const std::shared_ptr<const VertexList>& source,
                                               const SChangeKey& key,
                                               const std::function<void(VertexList&)>& change);

// Whether two lists hold the same bits, markers included.
bool AreEqual(const VertexList& a, const VertexList& b);

} // namespace NZO3DSharedVertexLists
