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

IZoBinaryDataOwner::IZoBinaryDataOwner() : m_data(CZoBinaryData::Create())
{
}
