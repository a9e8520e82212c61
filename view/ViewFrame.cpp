/*
 * Works out the stage area of a page owner: a 640 by 480 page gives 690 by 530.
 */
#include "view/ViewFrame.h"

#include "model/core/ZoInterfaces.h"

namespace
{
constexpr int kPageMargin = 50;
constexpr int kExtentWithoutOwner = 100;
}  // namespace

std::pair<int, int> GetPageExtent(const IZoPageOwner* owner)
{
    if (!owner)
        return {kExtentWithoutOwner, kExtentWithoutOwner};
    const ZoPageSize size = owner->GetPageSize();
    return {size.first + kPageMargin, size.second + kPageMargin};
}
