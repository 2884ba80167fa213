#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// A map kept as a vector sorted by key: for small tables that are searched far more often than
// changed. Lookups are a binary search over contiguous memory; an insert or erase moves the entries
// after it. Memory is kept when entries go, so a table that stays under its largest size allocates
// nothing (what a per-frame table needs). Iteration is in key order, as std::map's.
template <class Key, class Value> class FlatMap {
public:
    using Entry = std::pair<Key, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    bool contains(const Key& key) const { return find(key) != entries.end(); }
    const_iterator find(const Key& key) const {
        auto it = LowerBound(key);
        return it != entries.end() && !(key < it->first) ? it : entries.end();
    }
    iterator find(const Key& key) {
        auto it = LowerBound(key);
        return it != entries.end() && !(key < it->first) ? it : entries.end();
    }
    // The value of `key`, inserted value-initialised when missing.
    Value& operator[](const Key& key) {
        auto it = LowerBound(key);
        if (it == entries.end() || key < it->first) it = entries.insert(it, Entry{key, Value{}});
        return it->second;
    }
    // Returns the number of entries removed (0 or 1).
    std::size_t erase(const Key& key) {
        auto it = find(key);
        if (it == entries.end()) return 0;
        entries.erase(it);
        return 1;
    }
    template <class Predicate> friend std::size_t erase_if(FlatMap& map, Predicate predicate) {
        return std::erase_if(map.entries, predicate);
    }
    void clear() { entries.clear(); }
    void reserve(std::size_t count) { entries.reserve(count); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    const_iterator LowerBound(const Key& key) const {
        return std::lower_bound(entries.begin(), entries.end(), key,
                                [](const Entry& e, const Key& k) { return e.first < k; });
    }
    iterator LowerBound(const Key& key) {
        return std::lower_bound(entries.begin(), entries.end(), key,
                                [](const Entry& e, const Key& k) { return e.first < k; });
    }

    std::vector<Entry> entries;
};

} // namespace Engine
