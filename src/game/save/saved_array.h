#pragma once

#include "base/log.h"

#include <cstdint>
#include <vector>

namespace qv {

// An array of a save module. Saved numbers may be anything, so indexing is checked.
template <class T>
class SavedArray : public std::vector<T> {
    using Base = std::vector<T>;

public:
    SavedArray() = default;
    SavedArray(Base values) : Base(std::move(values)), assigned_(true) {}
    SavedArray(std::initializer_list<T> values) : SavedArray(Base(values)) {}

    // True only in a module that the file did not hold. A stored array may be empty, but never absent.
    bool isAbsent() const { return !assigned_ && this->empty(); }

    int count() const { return static_cast<int>(this->size()); }
    bool hasIndex(std::int64_t index) const { return index >= 0 && index < count(); }
    T valueOr(std::int64_t index, T fallback) const { return hasIndex(index) ? (*this)[index] : fallback; }

    // Both throw Error out of range.
    typename Base::reference operator[](std::int64_t index) { return Base::operator[](checked(index)); }
    typename Base::const_reference operator[](std::int64_t index) const {
        return Base::operator[](checked(index));
    }

private:
    std::size_t checked(std::int64_t index) const {
        if (!hasIndex(index)) fail("Index {} is outside a saved array of {}", index, count());
        return static_cast<std::size_t>(index);
    }

    bool assigned_ = false;
};

} // namespace qv
