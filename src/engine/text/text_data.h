#pragma once

#include "engine/assets/sprite.h"
#include "engine/text/text_layout.h"

namespace qv {

class Font;

struct PlacedGlyph {
    const Font* font;
    unsigned glyph;
    // On the baseline.
    Vec2 origin;
    // Of its em.
    float size;
    // In ems, on each side.
    float emboldening;
    float alpha;
    std::optional<Color> color;
    // The first character that it stands for.
    char32_t character;
};

struct PlacedSprite {
    Sprite sprite;
    Rect rect;
    float alpha;
};

struct TextLayout::Data {
    // Without white space.
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedSprite> sprites;
    Vec2 size{0};
    int lineCount = 0;
    // The share of the style's size that fitting the box has left.
    float shrink = 1;
    bool overflows = false, missesGlyphs = false;
    // Across, where typing goes on: beside the last character that is seen, on the side to which it reads.
    float endX = 0;
    bool endsRightToLeft = false;
};

} // namespace qv
