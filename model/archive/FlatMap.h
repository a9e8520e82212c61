#pragma once
// A map kept as one sorted vector of (key, value) pairs: the numeric
// properties of document objects. An object holds a handful of them and a
// document hundreds of thousands of objects, so one allocation per object
// instead of one node per property makes loading and freeing a document much
// cheaper. Iteration is in ascending key order, as with std::map; inserting
// or erasing moves the entries after the place, so iterators and references
// last only until the map changes.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zolib
{

template <class TKey, class TValue> class CFlatMap
{
public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = std::pair<TKey, TValue>;
    using size_type = std::size_t;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    CFlatMap() = default;
    CFlatMap(std::initializer_list<value_type> entries)
    {
        for (const value_type& entry : entries)
            (*this)[entry.first] = entry.second;
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const_iterator cbegin() const { return m_entries.cbegin(); }
    const_iterator cend() const { return m_entries.cend(); }

    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(size_type count) { m_entries.reserve(count); }

    iterator lower_bound(const TKey& key) { return begin() + (LowerBound(key) - cbegin()); }
    const_iterator lower_bound(const TKey& key) const { return LowerBound(key); }

    iterator find(const TKey& key)
    {
        const iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    const_iterator find(const TKey& key) const
    {
        const const_iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    size_type count(const TKey& key) const { return find(key) != end() ? 1 : 0; }

    TValue& at(const TKey& key)
    {
        const iterator found = find(key);
        if (found == end())
            throw std::out_of_range("CFlatMap::at");
        return found->second;
    }
    const TValue& at(const TKey& key) const
    {
        const const_iterator found = find(key);
        if (found == end())
            throw std::out_of_range("CFlatMap::at");
        return found->second;
    }

    // Keys arriving in ascending order (as a file lists them) are appended
    // without a search.
    TValue& operator[](const TKey& key)
    {
        if (m_entries.empty() || m_entries.back().first < key) {
            m_entries.emplace_back(key, TValue());
            return m_entries.back().second;
        }
        const iterator at = lower_bound(key);
        if (at != end() && at->first == key)
            return at->second;
        return m_entries.insert(at, value_type(key, TValue()))->second;
    }

    // Adds the entry unless the key is there; answers the entry of the key
    // and whether it was added.
    std::pair<iterator, bool> insert(const value_type& entry)
    {
        const iterator at = lower_bound(entry.first);
        if (at != end() && at->first == entry.first)
            return {at, false};
        return {m_entries.insert(at, entry), true};
    }
    template <class... TArgs> std::pair<iterator, bool> emplace(TArgs&&... args)
    {
        return insert(value_type(std::forward<TArgs>(args)...));
    }

    size_type erase(const TKey& key)
    {
        const iterator found = find(key);
        if (found == end())
            return 0;
        m_entries.erase(found);
        return 1;
    }
    iterator erase(const_iterator at) { return m_entries.erase(at); }

    bool operator==(const CFlatMap& other) const { return m_entries == other.m_entries; }
    bool operator!=(const CFlatMap& other) const { return m_entries != other.m_entries; }

private:
    const_iterator LowerBound(const TKey& key) const
    {
        return std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                [](const value_type& entry, const TKey& k) { return entry.first < k; });
    }

    std::vector<value_type> m_entries;
};

}  // namespace zolib
