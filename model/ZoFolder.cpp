/*
 * Gives all folders one shared, empty property id set.
 */
#include "model/ZoFolder.h"

const CZoObjTypes::TagIdSet& CZoFolder::GetTagSet() const
{
    static const TagIdSet ids;
    return ids;
}
