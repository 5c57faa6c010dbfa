#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"

namespace qv {

// Text in the node's rectangle. It shrinks down to minSize to fit; a side of size 0 sets no limit.
class Text final : public Graphic {
public:
    float fontSize = 40, minSize = 28, lineSpacing = 1;
    bool heavy = false, wrap = false;
    // For text from outside: tags are drawn as written.
    bool literal = false;
    Align align = Align::Center, valign = Align::Center;
    float outline = 0, shadow = 0;
    Color outlineColor = Color::rgb(0x2b2140);
    // Sizes the node to the text, for rows and columns. The width stops at maxWidth, unless that is 0.
    bool fitWidth = false, fitHeight = false;
    float maxWidth = 0;

    const std::string& value() const { return text; }
    void setText(std::string_view value);
    // Made again only when the text, its style or its box has changed.
    const TextLayout& layout();
    // Where the laid-out text is printed, in the node's space: the box around its lines.
    Rect inkRect();

    void draw(Painter& painter, const Affine& transform, float opacity) override;

private:
    struct LayoutKey {
        std::string text;
        TextStyle style;
        Vec2 box{0};
        int fontVersion = -1;

        bool operator==(const LayoutKey&) const = default;
    };

    void onLayout() override;
    const TextLayout& layoutIn(Vec2 box);

    std::string text;
    FIELDS_WITH(Graphic, text, fontSize, minSize, lineSpacing, heavy, wrap, literal, align, valign, outline,
                shadow, outlineColor, fitWidth, fitHeight, maxWidth)

    LayoutKey key_;
    TextLayout layout_;
};

} // namespace qv
