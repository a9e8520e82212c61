/*
 * Answers whether objects hold video by querying each one's holder interface; the list form stops
 * at the first hit.
 */
#include "view/VideoQueries.h"

#include "model/core/ZoObj.h"
#include "model/core/ZoInterfaces.h"

bool HoldsVideo(const CZoObjTypes::CZoObjPtr& object)
{
    IZoVideoHolder* holder = QueryVideoHolder(object);
    if (!holder)
        return false;
    // The visited set starts empty for each query.
    ZoHolderVisitSet visited;
    return holder->FindVideoItem(visited) != nullptr;
}

bool ContainsVideo(const std::vector<CZoObjTypes::CZoObjPtr>& objects)
{
    for (const auto& object : objects)
        if (HoldsVideo(object))
            return true;
    return false;
}
