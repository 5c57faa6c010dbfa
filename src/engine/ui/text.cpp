/*
 * Lays out a string for measuring, sizing and drawing, keeping the latest layout for reuse. Both
 * the fitting pass and drawing go through layoutIn, and a different box replaces what it holds.
 */
#include "engine/ui/text.h"

#include "engine/render/painter.h"

namespace qv {

REGISTER_COMPONENT(Text)

void Text::setText(std::string_view value) {
    if (text == value) return;
    text = value;
    // Without fitting, the node's size does not depend on the text.
    if (fitWidth || fitHeight) requestLayout();
}

const TextLayout& Text::layout() {
    return layoutIn(node().size());
}

const TextLayout& Text::layoutIn(Vec2 box) {
    const TextStyle style{fontSize, minSize, heavy, wrap, literal, align, valign, lineSpacing};
    // The style fields are public and can change without a setter, so the key compares their
    // values at each call.
    LayoutKey key{text, style, box, Fonts::version()};
    if (key != key_) {
        layout_ = TextLayout(text, style, box);
        key_ = std::move(key);
    }
    return layout_;
}

Rect Text::inkRect() {
    const Vec2 room = node().size(), size = layout().size();
    // Lines run down from the top, which valign's start is.
    const Vec2 min(alignedStart(align, size.x, room.x), -alignedStart(valign, size.y, room.y) - size.y);
    const Vec2 centre = node().rect().center();
    return {centre + min, centre + min + size};
}

void Text::onLayout() {
    if (!fitWidth && !fitHeight) return;
    const Vec2 size = node().size();
    const Vec2 needed = layoutIn({fitWidth ? maxWidth : size.x, fitHeight ? 0 : size.y}).size();
    // Rounded up, so that the text still fits the box that was measured from it.
    const Vec2 delta = node().sizeDelta();
    // Whole numbers grow too: 99.2 becomes 100, and 100 becomes 101.
    node().setSizeDelta(
        {fitWidth ? std::floor(needed.x + 1) : delta.x, fitHeight ? std::floor(needed.y + 1) : delta.y});
}

void Text::draw(Painter& painter, const Affine& transform, float opacity) {
    if (text.empty()) return;
    // The colour's alpha travels with the opacity and is taken out of the colour, so it is not
    // applied twice.
    const TextPaint paint{color.withAlpha(1), outline, outlineColor, shadow, opacity * color.a};
    painter.text(layout(), transform * Affine{.origin = node().rect().center()}, paint);
}

} // namespace qv
