#pragma once

#include "engine/text/font.h"

namespace qv {

// A glyph as each texel's distance to its edge, which can be drawn sharp at any size and any thickness.
struct DistanceField {
    static constexpr float texelsPerEm = 48;
    // In texels: a value of 0 is this far outside the edge, and 255 that far inside.
    static constexpr float outerReach = 14, innerReach = 4;

    DistanceField() = default;
    explicit DistanceField(std::span<const Segment> outline);

    int width = 0, height = 0;
    // Where the centre of the first texel lies, in texels from the glyph's origin.
    Vec2 origin{0};
    // Bottom row first.
    std::vector<std::uint8_t> values;
};

} // namespace qv
