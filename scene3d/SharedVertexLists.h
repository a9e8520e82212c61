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
// lists, and a list goes with the last primitive that holds it.
#pragma once

#include "scene3d/Vertex.h"

#include <memory>
#include <vector>

namespace NZO3DSharedVertexLists {

using VertexList = std::vector<wxZO3DVertex>;

// The list of this thread equal to the given one (the given one when there
// is none yet). Equal means the same bits in every position, colour, normal
// and texture coordinate, markers included.
std::shared_ptr<const VertexList> Share(std::shared_ptr<const VertexList> list);

// Whether two lists hold the same bits, markers included.
bool AreEqual(const VertexList& a, const VertexList& b);

// How many lists of this thread are kept for sharing (lists nobody holds
// any more are dropped from time to time).
size_t GetKeptCount();

} // namespace NZO3DSharedVertexLists
