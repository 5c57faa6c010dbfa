#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

namespace qv {

// Borrows an empty collection, with the capacity that earlier users left in it, until it is disposed or ends.
template <class Collection>
class PooledCollection {
public:
    std::unique_ptr<Collection> list;

    explicit PooledCollection(bool getInstance) {
        if (!getInstance) return;
        if (spare_.empty()) spare_.push_back(std::make_unique<Collection>());
        list = std::move(spare_.back());
        spare_.pop_back();
    }
    PooledCollection(PooledCollection&&) = default;
    ~PooledCollection() { Dispose(); }

    static PooledCollection Get() { return PooledCollection(true); }
    bool IsValid() const { return list != nullptr; }

    void Dispose() {
        if (!list) return;
        list->clear();
        spare_.push_back(std::move(list));
    }

private:
    static inline std::vector<std::unique_ptr<Collection>> spare_;
};

template <class T>
using PooledList = PooledCollection<std::vector<T>>;

template <class T>
using PooledHashSet = PooledCollection<std::unordered_set<T>>;

} // namespace qv
