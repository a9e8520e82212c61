#pragma once
// Layering of the model classes.
//
// zolib::inherit<Base, I1, I2, ...> derives from Base and then from each
// interface in the order given; it adds no data. When Base is a document
// object (CZoObj or a layer above it), the layer also answers Self() for every
// interface part it mixes in, so each interface reaches its object's
// properties through Self().
//
// The layering scheme: interfaces are ordinary (non-virtual) bases, so an
// interface that a class reaches along two paths exists twice in it. A plain
// dynamic_cast to such an interface fails, and the Query functions name the
// intended part instead (for example the document root's movie-clip holder is
// its page-owner part, a group's is its item-owner part). Every other
// interface occurs once per class and is found by dynamic_cast. Self() is
// defined again by every object layer, and that one definition overrides the
// Self() of all interface parts below it, so identity never depends on the
// path an interface was reached by.
#include "model/core/ZoObj.h"

#include <type_traits>

// Root of every model interface: the object that the interface belongs to.
class IZoSelf
{
public:
    virtual ~IZoSelf() = default;
    virtual CZoObj& Self() = 0;
    virtual const CZoObj& Self() const = 0;
};

namespace zolib {
namespace detail {

// An interface over other interfaces: one pure Self() over all of theirs, so
// that the combined interface calls Self() without naming a path.
template <class Base, class... Interfaces>
class inherit_parts : public Base, public Interfaces...
{
public:
    virtual CZoObj& Self() = 0;
    virtual const CZoObj& Self() const = 0;
};

template <class Base, class... Interfaces>
class inherit_object_parts : public Base, public Interfaces...
{
public:
    CZoObj& Self() { return *this; }
    const CZoObj& Self() const { return *this; }
};

} // namespace detail

template <class Base, class... Interfaces>
class inherit
    : public std::conditional_t<std::is_base_of<CZoObj, Base>::value,
                                detail::inherit_object_parts<Base, Interfaces...>,
                                detail::inherit_parts<Base, Interfaces...>>
{
};

} // namespace zolib

// Makes an object of a model class: constructed, held by a shared pointer and
// given its weak self pointer before anyone else sees it.
template <class T>
std::shared_ptr<T> ZoCreate()
{
    std::shared_ptr<T> object = std::make_shared<T>();
    object->SetSelf(object);
    return object;
}

// Class id, factory and property set of a concrete class.
#define QZ_ZO_CLASS(Class, Id)                                              \
public:                                                                     \
    static constexpr int kClassId = Id;                                     \
    static std::shared_ptr<Class> Create() { return ZoCreate<Class>(); }    \
    int GetClassId() const override { return kClassId; }                    \
    CZoObjPtr CreateNew() const override { return Create(); }               \
    const TagIdSet& GetTagSet() const override;

// A property set: the base set plus the given tags.
CZoObjTypes::TagIdSet ZoTagSet(const CZoObjTypes::TagIdSet& base,
                               std::initializer_list<const NPropId::CTagBase*> tags);
CZoObjTypes::TagIdSet ZoTagSet(std::initializer_list<const NPropId::CTagBase*> tags);
// Removes the given tags from a set of ids.
void ZoEraseTags(CZoObjTypes::TagIdSet& ids, std::initializer_list<const NPropId::CTagBase*> tags);
