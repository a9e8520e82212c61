#pragma once
// The storing and loading contexts of CZoArchive, shared by the sources of
// the archive and by nothing else.
#include "model/archive/Archive.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct CZoArchive::CStoreTables
{
    struct SEntry
    {
        std::int32_t id;
        bool inProgress; // the object's own record is being written
    };

    explicit CStoreTables(wxOutputStream& stream) : out(stream) {}
    std::int32_t NextId() const { return kFirstReferenceId + static_cast<std::int32_t>(ids.size()); }

    wxOutputStream& out;
    // Keyed by an object's address or an image's shared picture data. The
    // objects and pictures themselves are held below, so that no key can be
    // freed and reused by another object during the save.
    std::map<const void*, SEntry> ids;
    std::vector<std::shared_ptr<CZoObj>> objects;
    std::vector<wxImage> images;
};

struct CZoArchive::CLoadTables
{
    // What was read under one reference id: an object or a picture. The
    // table owns both until the load ends, so an object that its reader
    // dropped can still be reached by a later reference without dangling.
    struct SEntry
    {
        std::shared_ptr<CZoObj> object;
        wxImage image;
        PngData png; // the datastream the picture was read from
        bool inProgress = false; // the object's own record is being read
        // A picture decoded ahead: its job until the picture is given out,
        // and the cache that receives it.
        std::shared_ptr<SPictureJob> pending;
        std::shared_ptr<void> cache;
    };

    explicit CLoadTables(wxInputStream& stream) : in(stream) {}
    // The stream stays the caller's, also when the load fails: what was read
    // ahead and not taken goes back, and an end met only by reading ahead is
    // no end for the caller.
    ~CLoadTables()
    {
        if (endReached && in.GetLastError() == wxSTREAM_EOF)
            in.Reset();
        if (end > next)
            in.Ungetch(ahead.data() + next, end - next);
    }
    CLoadTables(const CLoadTables&) = delete;
    CLoadTables& operator=(const CLoadTables&) = delete;

    // The entry read under the id, or null.
    SEntry* Find(std::int32_t id)
    {
        const std::uint32_t index = static_cast<std::uint32_t>(id) - static_cast<std::uint32_t>(kFirstReferenceId);
        if (index < dense.size())
            return &dense[index];
        const auto found = sparse.find(id);
        return found != sparse.end() ? &found->second : nullptr;
    }

    // A new entry for an id that has none. Entries never move, so the
    // reference lasts while the records inside the object are read.
    SEntry& Add(std::int32_t id)
    {
        const std::uint32_t index = static_cast<std::uint32_t>(id) - static_cast<std::uint32_t>(kFirstReferenceId);
        if (index == dense.size())
            return dense.emplace_back();
        return sparse[id];
    }

    wxInputStream& in;
    // Bytes read from the stream ahead of the fields, in blocks of
    // kReadAheadBytes, so that the many small fields of a record cost no
    // stream call each; [next, end) is what the fields have not taken yet.
    // The bytes left when the load ends go back to the stream.
    std::vector<std::uint8_t> ahead;
    std::size_t next = 0;
    std::size_t end = 0;
    // The stream ended while reading ahead: its end-of-stream state stands
    // for no failure until a field asks for bytes that are not there.
    bool endReached = false;
    // A storing archive numbers objects and pictures from kFirstReferenceId
    // up in the order they first occur: those entries are kept side by side
    // under their offset from it. Any other id (a hand-made file) is kept in
    // the map; an id is in one of the two, never in both.
    std::deque<SEntry> dense;
    std::map<std::int32_t, SEntry> sparse;
    // One picture cache per loaded picture, keyed by its shared data (kept
    // alive by the entries above).
    std::map<const void*, std::shared_ptr<void>> caches;
    // Objects that a container took as a member (kept alive by the entries).
    std::set<const CZoObj*> members;
};
