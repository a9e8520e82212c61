#pragma once
// Small object classes whose records hold object references, so that the
// archive's reference machinery (nesting, sharing, typed lists, optional
// objects, pictures) can be exercised before the model's own records exist.
// Their class ids lie outside the model's table; FakeFactory makes them and
// hands every other id to fallback (the model's factory, or nothing).
#include "model/archive/Archive.h"
#include "model/core/ZoObj.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace archive_fakes {

enum : int { kLeafId = 101, kGroupId = 102, kBoxId = 103, kPictureId = 104 };

template <class TSelf, int kClassId>
class TFake : public CZoObj
{
public:
    static std::shared_ptr<TSelf> Create()
    {
        auto obj = std::make_shared<TSelf>();
        obj->SetSelf(obj);
        return obj;
    }
    int GetClassId() const override { return kClassId; }
    CZoObjPtr CreateNew() const override { return Create(); }
    const TagIdSet& GetTagSet() const override
    {
        static const TagIdSet none;
        return none;
    }
};

// Base record only.
class CFakeLeaf : public TFake<CFakeLeaf, kLeafId>
{
};

// Base record, then a list of any objects.
class CFakeGroup : public TFake<CFakeGroup, kGroupId>
{
public:
    void Serialize(CZoArchive& ar) override
    {
        CZoObj::Serialize(ar);
        ArchiveObjectList<CZoObj>(ar, children);
    }
    std::vector<CZoObjPtr> children;
};

// Base record, a typed list of leaves, then one optional leaf.
class CFakeBox : public TFake<CFakeBox, kBoxId>
{
public:
    void Serialize(CZoArchive& ar) override
    {
        CZoObj::Serialize(ar);
        ArchiveObjectList<CFakeLeaf>(ar, leaves);
        ArchiveOptionalObject(ar, single);
    }
    std::deque<std::shared_ptr<CFakeLeaf>> leaves;
    std::shared_ptr<CFakeLeaf> single;
};

// Base record, then one picture.
class CFakePicture : public TFake<CFakePicture, kPictureId>
{
public:
    void Serialize(CZoArchive& ar) override
    {
        CZoObj::Serialize(ar);
        ar.ArchiveImage(image);
    }
    wxImage image;
};

inline std::shared_ptr<CZoObj> FakeObject(int classId)
{
    switch (classId) {
    case kLeafId: return CFakeLeaf::Create();
    case kGroupId: return CFakeGroup::Create();
    case kBoxId: return CFakeBox::Create();
    case kPictureId: return CFakePicture::Create();
    default: return nullptr;
    }
}

inline CZoArchive::ObjectFactory FakeFactory(CZoArchive::ObjectFactory fallback = nullptr)
{
    return [fallback](int classId) {
        std::shared_ptr<CZoObj> obj = FakeObject(classId);
        if (!obj && fallback)
            obj = fallback(classId);
        return obj;
    };
}

} // namespace archive_fakes
