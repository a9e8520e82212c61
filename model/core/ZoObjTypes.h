#pragma once
// The model's shared type vocabulary. Model classes, tags and interfaces derive
// from this empty structure so that the names below read the same everywhere.
#include <memory>
#include <set>

class CZoObj;

struct CZoObjTypes
{
    typedef std::shared_ptr<CZoObj> CZoObjPtr;
    typedef std::weak_ptr<CZoObj> CZoObjWeakPtr;
    typedef std::set<int> TagIdSet;
};
