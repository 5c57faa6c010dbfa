#pragma once

#include "engine/scene/geometry.h"

#include <memory>

namespace qv {

enum class Align { Start, Center, End };
ENUM_NAMES(Align, Start, Center, End)

struct TextStyle {
    float size = 40;
    // Below `size`, the text shrinks down to this to fit its box.
    float minSize = 0;
    bool heavy = false;
    bool wrap = false;
    // Tags are shown as written: for text from outside.
    bool literal = false;
    // Start is left, and top.
    Align horizontal = Align::Center, vertical = Align::Center;
    float lineSpacing = 1;

    bool operator==(const TextStyle&) const = default;
};

// Shaped and placed text. Understands <size=50%>, <size=30>, <color=#ff0>, <alpha=#80>, <voffset=0.2em> and
// <sprite=icon_money>; closing tags may be left out. Needs no graphics context.
class TextLayout {
public:
    TextLayout() = default;
    // The box is centred on the origin. A width or height of 0 sets no limit, and aligns about the origin.
    TextLayout(std::string_view text, const TextStyle& style, Vec2 box);

    Vec2 size() const;
    // True when it exceeds the box even at its smallest size.
    bool overflows() const;
    bool missesGlyphs() const;
    // Across, where typing goes on: after the last character, which is at its left when it reads right to
    // left.
    float endX() const;
    bool endsRightToLeft() const;

    struct Data;
    const Data* data() const { return data_.get(); }

private:
    std::shared_ptr<const Data> data_;
};

// Where a length starts in a room that is centred on 0.
float alignedStart(Align align, float length, float room);

// The text without its tags.
std::string plainText(std::string_view markup);

namespace Fonts {

// Font addresses, in the order in which they are asked for a character that the main font lacks.
void setFallbacks(std::vector<std::string> addresses);
// Changes whenever existing layouts must be made again.
int version();

} // namespace Fonts
} // namespace qv
