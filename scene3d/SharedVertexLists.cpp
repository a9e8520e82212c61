#include "scene3d/SharedVertexLists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace NZO3DSharedVertexLists {

namespace {

// FNV-1a over the bits of the floats and the markers.
class CHash
{
public:
    void Add(const wxZO3DVector& v)
    {
        std::uint32_t bits[4];
        std::memcpy(bits, v.GetData(), sizeof bits);
        for (std::uint32_t b : bits)
            Mix(b);
        Mix(v.GetFlag());
    }
    void Mix(std::uint64_t value)
    {
        m_value ^= value;
        m_value *= 1099511628211ull;
    }
    std::uint64_t Get() const { return m_value; }

private:
    std::uint64_t m_value = 14695981039346656037ull;
};

std::uint64_t HashOf(const VertexList& list)
{
    CHash hash;
    hash.Mix(list.size());
    for (const wxZO3DVertex& vertex : list) {
        hash.Add(vertex.GetPosition());
        hash.Add(vertex.GetColour());
        hash.Add(vertex.GetNormal());
        const auto& coords = vertex.GetTexCoords();
        hash.Mix(coords.size());
        for (const wxZO3DVector& c : coords)
            hash.Add(c);
    }
    return hash.Get();
}

bool SameBits(const wxZO3DVector& a, const wxZO3DVector& b)
{
    return std::memcmp(a.GetData(), b.GetData(), 4 * sizeof(float)) == 0 && a.GetFlag() == b.GetFlag();
}

bool SameVertex(const wxZO3DVertex& a, const wxZO3DVertex& b)
{
    if (!SameBits(a.GetPosition(), b.GetPosition()) || !SameBits(a.GetColour(), b.GetColour()) ||
        !SameBits(a.GetNormal(), b.GetNormal()))
        return false;
    const auto& ca = a.GetTexCoords();
    const auto& cb = b.GetTexCoords();
    return ca.size() == cb.size() && std::equal(ca.begin(), ca.end(), cb.begin(), SameBits);
}

class CKeptLists
{
public:
    static CKeptLists& OfThisThread()
    {
        thread_local CKeptLists kept;
        return kept;
    }

    std::shared_ptr<const VertexList> Share(std::shared_ptr<const VertexList> list)
    {
        const std::uint64_t hash = HashOf(*list);
        for (auto [it, end] = m_lists.equal_range(hash); it != end; ++it) {
            std::shared_ptr<const VertexList> kept = it->second.lock();
            if (kept && AreEqual(*kept, *list))
                return kept;
        }
        m_lists.emplace(hash, list);
        if (m_lists.size() >= m_dropAt)
            DropUnused();
        return list;
    }

    size_t GetCount() const { return m_lists.size(); }

private:
    // Lists nobody holds go once the table has doubled, so that dropping
    // them costs little per list shared.
    void DropUnused()
    {
        for (auto it = m_lists.begin(); it != m_lists.end();)
            it = it->second.expired() ? m_lists.erase(it) : std::next(it);
        m_dropAt = std::max(kFirstDrop, 2 * m_lists.size());
    }

    static constexpr size_t kFirstDrop = 256;
    std::unordered_multimap<std::uint64_t, std::weak_ptr<const VertexList>> m_lists;
    size_t m_dropAt = kFirstDrop;
};

} // namespace

bool AreEqual(const VertexList& a, const VertexList& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameVertex);
}

std::shared_ptr<const VertexList> Share(std::shared_ptr<const VertexList> list)
{
    if (!list)
        return list;
    return CKeptLists::OfThisThread().Share(std::move(list));
}

size_t GetKeptCount()
{
    return CKeptLists::OfThisThread().GetCount();
}

} // namespace NZO3DSharedVertexLists
