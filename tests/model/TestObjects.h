#pragma once
// Small concrete objects for exercising the object base without the model
// classes: their property set is whatever the test gives them.
#include "model/core/ZoObj.h"

class CTestObj : public CZoObj
{
public:
    static std::shared_ptr<CTestObj> Create(const TagIdSet& ids)
    {
        auto obj = std::make_shared<CTestObj>(ids);
        obj->SetSelf(obj);
        return obj;
    }
    explicit CTestObj(const TagIdSet& ids) : m_ids(ids) {}
    int GetClassId() const override { return 1; }
    CZoObjPtr CreateNew() const override { return Create(m_ids); }
    const TagIdSet& GetTagSet() const override { return m_ids; }

private:
    TagIdSet m_ids;
};
