// Casts from a document object to one of its interfaces or classes, as
// dynamic_cast answers them, remembered per dynamic type.
//
// The frame walk asks the same few casts of every item on every frame, and a
// loading archive checks the class of every object it reads; the model's
// classes mix in many interfaces, and a dynamic_cast across that hierarchy
// compares long mangled names (it cost about half of the walk, and a fifth
// of reading a document of plain shapes).
// Within one complete-object type the place of a base is fixed, so the
// offset found by the first dynamic_cast holds for every object of that type.
// The memo is per thread, so walks on several threads need no lock.
#pragma once

#include "model/core/ZoObj.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace zolib
{

namespace detail
{

struct SCastEntry
{
    const std::type_info* type;
    std::ptrdiff_t offset;  // from the object's CZoObj part to the target part
    bool found;
};

template <class T> T* CachedCast(CZoObj* object)
{
    if (!object)
        return nullptr;
    thread_local std::vector<SCastEntry> memo;
    const std::type_info* type = &typeid(*object);
    char* base = reinterpret_cast<char*>(object);
    for (const SCastEntry& entry : memo)
        if (entry.type == type)
            return entry.found ? reinterpret_cast<T*>(base + entry.offset) : nullptr;
    T* result = dynamic_cast<T*>(object);
    memo.push_back({type, result ? reinterpret_cast<char*>(result) - base : 0, result != nullptr});
    return result;
}

}  // namespace detail

template <class T> T* ObjectCast(CZoObj* object)
{
    return detail::CachedCast<T>(object);
}

template <class T> const T* ObjectCast(const CZoObj* object)
{
    return detail::CachedCast<T>(const_cast<CZoObj*>(object));
}

template <class T, class U> auto ObjectCast(const std::shared_ptr<U>& object)
{
    return ObjectCast<T>(object.get());
}

// The shared form of ObjectCast: shares ownership with the object.
template <class T, class U> std::shared_ptr<T> ObjectPointerCast(const std::shared_ptr<U>& object)
{
    T* part = ObjectCast<T>(object.get());
    return part ? std::shared_ptr<T>(object, part) : nullptr;
}

}  // namespace zolib
