// Tracked object references of CZoArchive.
#include "model/archive/Archive.h"
#include "model/archive/ArchiveTables.h"
#include "model/core/ZoObj.h"
#include "model/items/ZoLoadingShapes.h"

namespace {

// Counts the object records in progress; a file nested deeper than the limit
// fails before its records can exhaust the stack.
class CNestingGuard
{
public:
    explicit CNestingGuard(int& depth) : m_depth(depth)
    {
        // Checked before the increment, because a constructor that throws gets no destructor call
        // to take the count back.
        if (m_depth >= CZoArchive::kMaxObjectNesting)
            CZoArchive::Fail(CZoArchive::kErrOutOfRange);
        ++m_depth;
    }
    ~CNestingGuard() { --m_depth; }
    CNestingGuard(const CNestingGuard&) = delete;
    CNestingGuard& operator=(const CNestingGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

CZoArchive::CZoArchive(wxInputStream& in, OpenForLoading)
    : CZoArchive(in, OpenForLoading(), ObjectFactory(&CreateObjectForLoading))
{
}

// The id comes first; a class id and the object's own fields follow only at its first occurrence.
void CZoArchive::ArchiveObject(std::shared_ptr<CZoObj>& object)
{
    if (IsStoring()) {
        if (!object)
            Fail(kErrUnexpectedClass);
        auto found = m_store->ids.find(object.get());
        if (found != m_store->ids.end()) {
            // Written inside its own record: the file could not be read back.
            if (found->second.inProgress)
                Fail(kErrUnexpectedClass);
            std::int32_t id = found->second.id;
            ArchiveInt(id);
            return;
        }
        CNestingGuard nesting(m_depth);
        // Computed from the map's size, so taken before the emplace: two entries present give
        // kFirstReferenceId + 2.
        std::int32_t id = m_store->NextId();
        std::int32_t classId = object->GetClassId() & 0xFFFF;
        // Entered before Serialize so that a nested reference to this object finds it in progress;
        // later map insertions leave entry valid.
        CStoreTables::SEntry& entry = m_store->ids.emplace(object.get(), CStoreTables::SEntry{id, true}).first->second;
        m_store->objects.push_back(object);
        ArchiveInt(id);
        ArchiveInt(classId);
        object->Serialize(*this);
        entry.inProgress = false;
        return;
    }

    std::int32_t id = 0;
    ArchiveInt(id);
    if (const CLoadTables::SEntry* found = m_load->Find(id)) {
        // A picture's id, or an object that contains itself.
        if (!found->object || found->inProgress)
            Fail(kErrUnexpectedClass);
        object = found->object;
        return;
    }
    std::int32_t classId = 0;
    ArchiveInt(classId);
    CNestingGuard nesting(m_depth);
    std::shared_ptr<CZoObj> created;
    // Storing masks class ids to 16 bits; anything outside that range leaves created null and
    // fails below.
    if (classId >= 0 && classId <= 0xFFFF && m_factory)
        created = m_factory(classId);
    if (!created)
        Fail(kErrUnknownClass);
    // Added before nested records are read, matching the storing order: a parent in dense slot 0,
    // its first child in slot 1.
    CLoadTables::SEntry& entry = m_load->Add(id);
    entry.object = created;
    entry.inProgress = true;
    created->Serialize(*this);
    entry.inProgress = false;
    // Set last, so an exception from Serialize leaves the caller's pointer as it was.
    object = created;
}

void CZoArchive::TakeAsMember(const CZoObj& object)
{
    // A second claim on the same object makes insert report false and fails the load.
    if (IsLoading() && !m_load->members.insert(&object).second)
        Fail(kErrUnexpectedClass);
}
