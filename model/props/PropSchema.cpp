#include "model/props/PropSchema.h"

#include <algorithm>

namespace NPropId {

#define QZ_DEFINE_PLAIN(name, id, type, def) const TTag<type> name(id, def);
#define QZ_DEFINE_RANGE(name, id, type, def, lo, hi) const TTag<type> name(id, def, lo, hi);
QZ_PROPERTY_SCHEMA(QZ_DEFINE_PLAIN, QZ_DEFINE_RANGE)
#undef QZ_DEFINE_PLAIN
#undef QZ_DEFINE_RANGE

const CTagBin kBinaryData(0x8800);

const std::vector<const CTagBase*>& GetBuiltInTags()
{
#define QZ_LIST_TAG(name, ...) &name,
    static const std::vector<const CTagBase*> tags = {
        QZ_PROPERTY_SCHEMA(QZ_LIST_TAG, QZ_LIST_TAG) &kBinaryData};
#undef QZ_LIST_TAG
    return tags;
}

const CTagBase* GetBuiltInTag(int id)
{
    static const std::vector<const CTagBase*> byId = [] {
        std::vector<const CTagBase*> sorted = GetBuiltInTags();
        std::sort(sorted.begin(), sorted.end(),
                  [](const CTagBase* a, const CTagBase* b) { return a->GetId() < b->GetId(); });
        return sorted;
    }();
    const auto it = std::lower_bound(byId.begin(), byId.end(), id,
                                     [](const CTagBase* t, int v) { return t->GetId() < v; });
    return it != byId.end() && (*it)->GetId() == id ? *it : nullptr;
}

} // namespace NPropId
