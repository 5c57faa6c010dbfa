#pragma once

#include "engine/text/markup.h"

namespace qv {

class Font;

// A glyph, an inline sprite or white space. Lengths are in ems of the text's own size.
struct TextItem {
    enum class Break { Never, Allowed, Forced };

    const Font* font = nullptr;
    unsigned glyph = 0;
    Sprite sprite;
    Look look;
    float advance = 0;
    Vec2 offset{0};
    bool space = false, missing = false;
    Break breakAfter = Break::Never;
    // Its embedding level by the bidirectional algorithm: odd reads right to left.
    int level = 0;
    // The first character that it stands for.
    char32_t character = 0;
};

// An inline sprite's height, in ems.
inline constexpr float inlineSpriteHeight = 1.15f;

// Without `wrap`, only line feeds break.
std::vector<TextItem> shapeText(const std::vector<MarkedChar>& chars, bool heavy, bool wrap);
// The indices of the items from `first` to `end`, a line, in the order in which they are seen from the left.
std::vector<std::size_t> visualOrder(const std::vector<TextItem>& items, std::size_t first, std::size_t end);

} // namespace qv
