/*
 * Builds property sets from tag ids: ZoTagSet extends a copy and leaves the base set unchanged,
 * whereas ZoEraseTags alters the caller's set in place.
 */
#include "model/core/ZoInherit.h"

CZoObjTypes::TagIdSet ZoTagSet(const CZoObjTypes::TagIdSet& base,
                               std::initializer_list<const NPropId::CTagBase*> tags)
{
    CZoObjTypes::TagIdSet ids = base;
    for (const NPropId::CTagBase* tag : tags)
        ids.insert(tag->GetId());
    return ids;
}

CZoObjTypes::TagIdSet ZoTagSet(std::initializer_list<const NPropId::CTagBase*> tags)
{
    return ZoTagSet(CZoObjTypes::TagIdSet(), tags);
}

void ZoEraseTags(CZoObjTypes::TagIdSet& ids, std::initializer_list<const NPropId::CTagBase*> tags)
{
    for (const NPropId::CTagBase* tag : tags)
        ids.erase(tag->GetId());
}
