#pragma once

#include "base/math.h"

#include <span>

namespace qv {

// -1 when every place is taken.
inline int firstEmptyPlace(std::span<const int> places) {
    const auto empty = std::ranges::find(places, -1);
    return empty == places.end() ? -1 : static_cast<int>(empty - places.begin());
}

// A collection in one number for analytics: (highest grade + 1) × 1000 + how many have it, or 0 when empty.
inline int topGradeStat(std::span<const int> grades) {
    const auto top = std::ranges::max_element(grades);
    if (top == grades.end() || *top < 0) return 0;
    return saturate((*top + 1.0) * 1000 + static_cast<double>(std::ranges::count(grades, *top)));
}

} // namespace qv
