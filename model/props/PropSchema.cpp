#include "model/props/PropSchema.h"

#include <algorithm>
#include <cstdint>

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

namespace
{

// The built-in tags by id: a loading document looks up the tag of every
// number of every object it reads, so the lookup is one index into a table
// spanning the built-in ids (which lie close together), holding for each id
// the place of its tag in the list plus one, or 0 for none. Of two tags with
// one id the first listed answers.
class CTagsById
{
public:
    CTagsById() : m_tags(GetBuiltInTags())
    {
        if (m_tags.empty())
            return;
        const auto [lowest, highest] = std::minmax_element(
            m_tags.begin(), m_tags.end(), [](const CTagBase* a, const CTagBase* b) { return a->GetId() < b->GetId(); });
        m_first = (*lowest)->GetId();
        m_places.assign(static_cast<std::size_t>((*highest)->GetId() - m_first) + 1, 0);
        for (std::size_t i = m_tags.size(); i-- > 0;)
            m_places[static_cast<std::size_t>(m_tags[i]->GetId() - m_first)] = static_cast<std::uint32_t>(i + 1);
    }

    const CTagBase* Find(int id) const
    {
        if (id < m_first)
            return nullptr;
        const std::size_t index = static_cast<std::size_t>(id - m_first);
        if (index >= m_places.size() || m_places[index] == 0)
            return nullptr;
        return m_tags[m_places[index] - 1];
    }

private:
    const std::vector<const CTagBase*>& m_tags;
    int m_first = 0;
    std::vector<std::uint32_t> m_places;
};

}  // namespace

const CTagBase* GetBuiltInTag(int id)
{
    static const CTagsById byId;
    return byId.Find(id);
}

} // namespace NPropId
