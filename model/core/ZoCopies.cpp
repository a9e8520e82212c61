/*
 * Makes deep copies through CreateCopyOf and narrows them to the kind wanted; a source of another
 * kind is copied first, then dropped by the failed cast.
 */
#include "model/core/ZoInterfaces.h"

#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"

std::shared_ptr<CZoItem> CreateCopyOfItem(const std::shared_ptr<CZoObj>& source)
{
    return std::dynamic_pointer_cast<CZoItem>(CreateCopyOf(source));
}

std::shared_ptr<CZoPage> CreateCopyOfPage(const std::shared_ptr<CZoObj>& source)
{
    return std::dynamic_pointer_cast<CZoPage>(CreateCopyOf(source));
}

std::shared_ptr<CZoObj> CreateCopyOfObj(const std::shared_ptr<CZoObj>& source)
{
    return CreateCopyOf(source);
}
