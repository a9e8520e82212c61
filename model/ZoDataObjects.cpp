/*
 * Gives the binary data, null and document part objects their property id sets, the last two
 * empty.
 */
#include "model/ZoDataObjects.h"

const CZoObjTypes::TagIdSet& CZoBinaryData::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet({&NPropId::kBinaryData});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoNullObject::GetTagSet() const
{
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
    CZoObj::Serialize(archive);
    ArchiveObjectVector(archive, m_objects);
}

// Each owner creates its own data object, so two new owners do not share one.
IZoBinaryDataOwner::IZoBinaryDataOwner() : m_data(CZoBinaryData::Create())
{
}
