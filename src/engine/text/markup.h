#pragma once

#include "engine/assets/sprite.h"

namespace qv {

// What the tags around a character make of it. Lengths are in ems of the text's own size.
struct Look {
    float scale = 1;
    float raise = 0;
    float alpha = 1;
    // Replaces the text's colour.
    std::optional<Color> color;
};

struct MarkedChar {
    static constexpr char32_t spriteCode = 0xfffc;

    char32_t code;
    Look look;
    // The name in a <sprite> tag; a view into the markup.
    std::string_view sprite;
};

// What is no well-formed, known tag stays text. Bytes that are not UTF-8 become U+FFFD.
std::vector<MarkedChar> parseMarkup(std::string_view text, float fontSize, bool literal);

} // namespace qv
