/*
 * Replaces a buffer's contents through a fresh zero-filled vector, so the source may point into
 * the old block.
 */
#include "model/archive/ByteBuffer.h"

#include <cstring>

namespace zolib {

void CByteBuffer::Assign(const void* bytes, int length)
{
    if (length <= 0) {
        Clear();
        return;
    }
    std::vector<std::uint8_t> fresh(static_cast<std::size_t>(length), 0);
    if (bytes)
        std::memcpy(fresh.data(), bytes, fresh.size());
    m_bytes.swap(fresh);
}

} // namespace zolib
