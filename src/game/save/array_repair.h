#pragma once

// A save may come from a build with other sizes. Each system repairs its own arrays in its Init.

#include "game/save/saved_array.h"

#include <algorithm>
#include <type_traits>

namespace qv {

// Cuts or pads to exactly `length` entries. Returns whether the array was absent, that is, a new player's.
template <class T>
bool repairArray(SavedArray<T>& array, int length, const std::type_identity_t<T>& fill = {}) {
    const bool wasAbsent = array.isAbsent();
    if (wasAbsent) array = std::vector<T>();
    array.resize(std::max(length, 0), fill);
    return wasAbsent;
}

// Pads to at least `length` entries, and never cuts.
template <class T>
void padList(std::vector<T>& list, int length, const std::type_identity_t<T>& fill = {}) {
    if (std::ssize(list) < length) list.resize(length, fill);
}

} // namespace qv
