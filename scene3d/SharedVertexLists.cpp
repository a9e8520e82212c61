/*
 * Looks for a vertex list this thread already knows with the same bits as a wanted one, so that
 * equal lists end up as one object. The public calls go to one thread-local table that maps a
 * content hash to weak references; a hash match is only a candidate and is confirmed bit by bit. A
 * second table remembers which list a keyed change made of which source, and its results pass
 * through the first. Lookup by points relies on HashOfPoints and HashOf mixing the same values in
 * the same order.
 */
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
    // Reads 16 bytes, so GetData must point at four floats. Hashing bits agrees with SameBits: 0.0
    // and -0.0 hash differently and also compare unequal there.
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

// Everything of a vertex but its position.
std::uint64_t HashOfRest(const wxZO3DVertex& vertex)
{
    // Kept apart from the position so that HashOfPoints can compute this part once, for a blank
    // vertex, and reuse it at each point.
    CHash hash;
    hash.Add(vertex.GetColour());
    hash.Add(vertex.GetNormal());
    const auto& coords = vertex.GetTexCoords();
    hash.Mix(coords.size());
    for (const wxZO3DVector& c : coords)
        hash.Add(c);
    return hash.Get();
}

std::uint64_t HashOf(const VertexList& list)
{
    CHash hash;
    hash.Mix(list.size());
    for (const wxZO3DVertex& vertex : list) {
        hash.Add(vertex.GetPosition());
        hash.Mix(HashOfRest(vertex));
    }
    return hash.Get();
}

const wxZO3DVertex& BlankVertex()
{
    static const wxZO3DVertex blank;
    return blank;
}

using PointList = std::vector<std::shared_ptr<wxZO3DVector>>;

// The hash of the list the points make, as HashOf gives it.
std::uint64_t HashOfPoints(const PointList& points, size_t count)
{
    static const std::uint64_t blankRest = HashOfRest(BlankVertex());
    CHash hash;
    // The count must leave out null entries: for {p0, null, p1} the order is 2, p0, blankRest, p1,
    // blankRest, just what HashOf mixes for the finished list of two vertices.
    hash.Mix(count);
    for (const auto& point : points) {
        if (!point)
            continue;
        hash.Add(*point);
        hash.Mix(blankRest);
    }
    return hash.Get();
}

// The bits are read straight, not through the virtual getters, which no
// vector class overrides: a new strip's vertices are compared with a kept
// list's, three vectors each, for every model made.
bool SameBits(const wxZO3DVector& a, const wxZO3DVector& b)
{
    std::uint64_t x[2], y[2];
    std::memcpy(x, a.wxZO3DVector::GetData(), sizeof x);
    std::memcpy(y, b.wxZO3DVector::GetData(), sizeof y);
    // One OR gathers the differences of both halves, so a single test covers all 16 bytes. A NaN
    // matches itself here when its bits are the same, unlike in a float comparison.
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0 && a.wxZO3DVector::GetFlag() == b.wxZO3DVector::GetFlag();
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

// Whether the list is the one the points make (the count already matches).
bool IsMadeOf(const VertexList& list, const PointList& points)
{
    const wxZO3DVertex& blank = BlankVertex();
    size_t i = 0;
    for (const auto& point : points) {
        if (!point)
            continue;
        // i advances only for points that are not null, so it stays inside the list just because
        // the caller has checked the list's size against that count.
        const wxZO3DVertex& vertex = list[i++];
        if (!SameBits(vertex.GetPosition(), *point) || !SameBits(vertex.GetColour(), blank.GetColour())
            || !SameBits(vertex.GetNormal(), blank.GetNormal()) || vertex.HasTexCoords())
            return false;
    }
    return true;
}

class CKeptLists
{
public:
    // One table per thread needs no locking. It ends with its thread, while lists held elsewhere
    // live on.
    static CKeptLists& OfThisThread()
    {
        thread_local CKeptLists kept;
        return kept;
    }

    std::shared_ptr<const VertexList> Share(std::shared_ptr<const VertexList> list)
    {
        const std::uint64_t hash = HashOf(*list);
        for (auto [it, end] = m_lists.equal_range(hash); it != end; ++it) {
            // lock() keeps the candidate alive through the comparison. An expired entry is passed
            // over and waits for DropUnused; unequal lists of one hash lie side by side in the
            // multimap.
            std::shared_ptr<const VertexList> kept = it->second.lock();
            if (kept && AreEqual(*kept, *list))
                return kept;
        }
        m_lists.emplace(hash, list);
        if (m_lists.size() >= m_dropAt)
            DropUnused();
        return list;
    }

    std::shared_ptr<const VertexList> ShareChanged(const std::shared_ptr<const VertexList>& source,
                                                   const SChangeKey& key,
                                                   const std::function<void(VertexList&)>& change)
    {
        const SChange wanted{source.get(), key.kind, key.bits};
        const auto found = m_changes.find(wanted);
        if (found != m_changes.end()) {
            if (std::shared_ptr<const VertexList> made = found->second.made.lock())
                return made;
            // The list this change made is gone. Erasing the entry also lets go of its source,
            // which the caller's pointer still keeps alive for the copy below.
            m_changes.erase(found);
        }
        // The change gets a copy because others may hold the source. No iterator is kept across
        // the callback, and if it throws, no entry is recorded.
        VertexList copy(*source);
        change(copy);
        std::shared_ptr<const VertexList> made = Share(std::make_shared<const VertexList>(std::move(copy)));
        // The result is held weakly so that the entry can expire once nobody uses that list.
        m_changes[wanted] = SMade{source, made};
        if (m_changes.size() >= m_dropChangesAt)
            DropUnusedChanges();
        return made;
    }

    std::shared_ptr<const VertexList> FindOfPoints(const PointList& points)
    {
        const size_t count = size_t(std::count_if(points.begin(), points.end(), [](const auto& p) { return bool(p); }));
        const std::uint64_t hash = HashOfPoints(points, count);
        for (auto [it, end] = m_lists.equal_range(hash); it != end; ++it) {
            std::shared_ptr<const VertexList> kept = it->second.lock();
            if (kept && kept->size() == count && IsMadeOf(*kept, points))
                return kept;
        }
        return nullptr;
    }

private:
    // The source counts by address, not by content: equal lists that are separate objects have
    // separate entries.
    struct SChange
    {
        const VertexList* source;
        const void* kind;
        std::array<std::uint32_t, 6> bits;
        bool operator==(const SChange& other) const
        {
            return source == other.source && kind == other.kind && bits == other.bits;
        }
    };
    struct SChangeHash
    {
        size_t operator()(const SChange& change) const
        {
            CHash hash;
            hash.Mix(reinterpret_cast<std::uintptr_t>(change.source));
            hash.Mix(reinterpret_cast<std::uintptr_t>(change.kind));
            for (std::uint32_t b : change.bits)
                hash.Mix(b);
            return size_t(hash.Get());
        }
    };
    // The change holds its source: a strip is mostly changed right after
    // it was made, so the source would otherwise go with it, and the next
    // strip of those points would find neither it nor the change. Its
    // address cannot be taken by another list while the entry lasts.
    struct SMade
    {
        std::shared_ptr<const VertexList> source;
        std::weak_ptr<const VertexList> made;
    };

    void DropUnusedChanges()
    {
        for (auto it = m_changes.begin(); it != m_changes.end();)
            it = it->second.made.expired() ? m_changes.erase(it) : std::next(it);
        m_dropChangesAt = std::max(kFirstDrop, 2 * m_changes.size());
    }

    // Lists nobody holds go once the table has doubled, so that dropping
    // them costs little per list shared.
    void DropUnused()
    {
        for (auto it = m_lists.begin(); it != m_lists.end();)
            it = it->second.expired() ? m_lists.erase(it) : std::next(it);
        // With 300 lists left the next sweep comes at 600 entries; with 100 left it comes at 256,
        // the floor that spares small tables frequent sweeps.
        m_dropAt = std::max(kFirstDrop, 2 * m_lists.size());
    }

    static constexpr size_t kFirstDrop = 256;
    std::unordered_multimap<std::uint64_t, std::weak_ptr<const VertexList>> m_lists;
    size_t m_dropAt = kFirstDrop;
    std::unordered_map<SChange, SMade, SChangeHash> m_changes;
    size_t m_dropChangesAt = kFirstDrop;
};

} // namespace

bool AreEqual(const VertexList& a, const VertexList& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameVertex);
}

std::shared_ptr<const VertexList> Share(std::shared_ptr<const VertexList> list)
{
    // Null goes back as it came, since the table reads the list's contents without a check.
    if (!list)
        return list;
    return CKeptLists::OfThisThread().Share(std::move(list));
}

std::shared_ptr<const VertexList> ShareChanged(const std::shared_ptr<const VertexList>& source,
                                               const SChangeKey& key,
                                               const std::function<void(VertexList&)>& change)
{
    if (!source)
        return source;
    return CKeptLists::OfThisThread().ShareChanged(source, key, change);
}

std::shared_ptr<const VertexList> FindOfPoints(const std::vector<std::shared_ptr<wxZO3DVector>>& points)
{
    return CKeptLists::OfThisThread().FindOfPoints(points);
}

} // namespace NZO3DSharedVertexLists
