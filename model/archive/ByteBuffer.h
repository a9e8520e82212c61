#pragma once
// An owned block of bytes with value semantics. Text and raw byte properties of
// model objects are held in it; copies are deep so that two objects never share
// the bytes of a property.
#include <cstdint>
#include <utility>
#include <vector>

namespace zolib {

class CByteBuffer
{
public:
    CByteBuffer() = default;
    // Copies length bytes from bytes; a null pointer gives that many zero bytes.
    // A negative length gives an empty block.
    CByteBuffer(const void* bytes, int length) { Assign(bytes, length); }
    // Takes the bytes over without copying them.
    explicit CByteBuffer(std::vector<std::uint8_t>&& bytes) : m_bytes(std::move(bytes)) {}

    void Assign(const void* bytes, int length);
    void Clear() { m_bytes.clear(); m_bytes.shrink_to_fit(); }

    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    const std::uint8_t* GetData() const { return m_bytes.data(); }
    std::uint8_t* GetData() { return m_bytes.data(); }

    bool operator==(const CByteBuffer& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const CByteBuffer& other) const { return !(*this == other); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace zolib
