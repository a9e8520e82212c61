/*
 * Keeps an owner's bytes in a separate data object that several owners can share. Setting bytes
 * builds a new object and swaps it in instead of changing the old one, so an owner still sharing
 * the old object keeps its content. Each swap ends with InvalidateCaches, since values such as the
 * digest are worked out from the bytes on request and then kept.
 */
#include "model/document/ZoDataObjects.h"

#include "foundation/base/Digest.h"

const CZoObjTypes::TagIdSet& CZoBinaryData::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet({&NPropId::kBinaryData});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoNullObject::GetTagSet() const
{
    // With no ids in the set, the setters store nothing and every property reads as its tag's
    // default.
    static const TagIdSet ids;
    return ids;
}

const CZoObjTypes::TagIdSet& CZoPartOfDoc::GetTagSet() const
{
    static const TagIdSet ids;
    return ids;
}

void CZoPartOfDoc::Serialize(CZoArchive& archive)
{
    // The pictures decode on worker threads while the rest is read.
    CZoArchive::CPictureDecoding pictures(archive);
    CZoObj::Serialize(archive);
    ArchiveObjectVector(archive, m_objects);
    pictures.Finish();
}

IZoBinaryDataOwner::IZoBinaryDataOwner() : m_data(CZoBinaryData::Create())
{
}

const std::uint8_t* IZoBinaryDataOwner::GetBytes() const
{
    // A missing object, a missing block and an empty block all give null here, and GetByteCount
    // gives 0 for each of them.
    const zolib::CByteBuffer* block = m_data ? m_data->GetBytes(NPropId::kBinaryData) : nullptr;
    return block && !block->IsEmpty() ? block->GetData() : nullptr;
}

int IZoBinaryDataOwner::GetByteCount() const
{
    const zolib::CByteBuffer* block = m_data ? m_data->GetBytes(NPropId::kBinaryData) : nullptr;
    return block ? block->GetLength() : 0;
}

void IZoBinaryDataOwner::SetData(const void* bytes, int length)
{
    std::shared_ptr<CZoBinaryData> data = CZoBinaryData::Create();
    // Null or a length of 0 or less leaves the new object without a block, which clears this
    // owner's data.
    if (bytes && length > 0)
        data->SetBytes(NPropId::kBinaryData, bytes, length);
    m_data = data;
    InvalidateCaches();
}

void IZoBinaryDataOwner::SetData(std::vector<std::uint8_t>&& bytes)
{
    std::shared_ptr<CZoBinaryData> data = CZoBinaryData::Create();
    if (!bytes.empty())
        data->SetBytes(NPropId::kBinaryData, zolib::CByteBuffer(std::move(bytes)));
    m_data = data;
    InvalidateCaches();
}

std::shared_ptr<wxString> IZoBinaryDataOwner::GetDigest() const
{
    // Computed once and then returned from m_digest. Without bytes it stays null, so the next call
    // looks again.
    if (!m_digest) {
        const std::uint8_t* bytes = GetBytes();
        const int count = GetByteCount();
        if (bytes && count > 0) {
            SSha256Context ctx;
            Sha256Init(ctx);
            Sha256Update(ctx, bytes, static_cast<size_t>(count));
            Sha256Final(ctx);
            m_digest = std::make_shared<wxString>(Sha256ToHexString(ctx));
        }
    }
    return m_digest;
}

void IZoBinaryDataOwner::SerializeData(CZoArchive& archive)
{
    if (archive.IsStoring()) {
        // An owner without data still writes an empty object, because loading reads one object in
        // every case.
        CZoObjPtr object = m_data ? m_data : CZoBinaryData::Create();
        archive.ArchiveObject(object);
        return;
    }
    CZoObjPtr object;
    archive.ArchiveObject(object);
    // The cast gives null for an object of another class; an empty data object then takes its
    // place.
    m_data = std::dynamic_pointer_cast<CZoBinaryData>(object);
    if (!m_data)
        m_data = CZoBinaryData::Create();
    InvalidateCaches();
}

void IZoBinaryDataOwner::ShareDataWith(IZoBinaryDataOwner& target) const
{
    target.m_data = m_data;
    target.InvalidateCaches();
}
