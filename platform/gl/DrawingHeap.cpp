#include "platform/gl/DrawingHeap.h"

// Any C library header tells which library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The driver makes and frees buffers of about a megabyte every frame (its
// vertex upload buffers, page-aligned, and its binning blocks). The C heap
// serves blocks from its free lists below this size and maps larger ones
// apart. Its own adaptive threshold would rise after the first such buffer
// is freed, but it takes the freed block's size, which for a page-aligned
// block lies below the next request: every upload buffer was then mapped
// afresh and each of its pages faulted in again. This is the value that
// threshold may reach by itself at most.
constexpr int kMappedBlockBytes = 32 << 20;

// Free memory at the top of the heap is handed back to the system only above
// this, so that a frame that frees what the next one takes again does not
// make the next one fault it in again. Twice the value above, as the
// adaptive setting pairs them.
constexpr int kKeptTopBytes = 64 << 20;

} // namespace

void NZoGL::PrepareHeapForDrawing()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
#endif
}
