#include "model/core/ZoInterfaces.h"

#include "model/document/ZoDocRoot.h"
#include "model/items/ZoItemClasses.h"

#include <type_traits>

namespace {

// The named parts first, so that a class with two parts never depends on how
// the cast resolves; a plain cast fails for any other class with two parts.
template <class THolder>
THolder* QueryHolder(const std::shared_ptr<CZoObj>& object)
{
    CZoObj* obj = object.get();
    if (!obj)
        return nullptr;
    if (auto* group = dynamic_cast<CZoTiedItem*>(obj))
        return static_cast<THolder*>(static_cast<CZoItemOwner*>(group));
    if constexpr (std::is_base_of<THolder, IZoPageOwner>::value) {
        if (auto* root = dynamic_cast<CZoDocRoot*>(obj))
            return static_cast<THolder*>(static_cast<IZoPageOwner*>(root));
    }
    return dynamic_cast<THolder*>(obj);
}

} // namespace

IZoMovieClipHolder* QueryMovieClipHolder(const std::shared_ptr<CZoObj>& object)
{
    return QueryHolder<IZoMovieClipHolder>(object);
}

IZoDrawingPadHolder* QueryDrawingPadHolder(const std::shared_ptr<CZoObj>& object)
{
    return QueryHolder<IZoDrawingPadHolder>(object);
}

IZoVideoHolder* QueryVideoHolder(const std::shared_ptr<CZoObj>& object)
{
    return QueryHolder<IZoVideoHolder>(object);
}
