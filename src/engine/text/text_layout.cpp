/*
 * Cuts shaped items into lines, finds a font size at which they fit the box, and places glyphs and
 * sprites around the origin with y pointing up. The constructor does all the work: it shapes the
 * text once, lets LineBreaker try sizes, then walks each line in visual order with a pen. Lines
 * are measured in ems, so a trial size only changes how many ems the box is wide. The result is
 * immutable and shared by copies; without one, the accessors return zero or false.
 */
#include "engine/text/font.h"
#include "engine/text/shaping.h"
#include "engine/text/text_data.h"

namespace qv {
namespace {

// In ems. Lines are centred on the middle of their digits and capitals, not on the font's own line box.
constexpr float capMiddle = 0.365f, lineHeight = 1.15f, lineGap = 0.1f;
// A box made to a text's measured size must hold it again, whatever the rounding.
constexpr float slack = 0.01f;
// Stays infinite when divided by a font size, so comparisons with it need no special case.
constexpr float unlimited = std::numeric_limits<float>::infinity();

struct Line {
    size_t first = 0, end = 0;
    // Without trailing white space.
    float width = 0;
    // Of its largest character.
    float scale = 0;
    // Down from the top of the text.
    float middle = 0;
};

// The text in lines, measured in ems.
struct Block {
    std::vector<Line> lines;
    Vec2 size{0};
    // Set when a line had to end where no break is allowed.
    bool splitsWords = false;
};

// Keeps references to the items and the style, which must outlive it.
class LineBreaker {
public:
    LineBreaker(const std::vector<TextItem>& items, const TextStyle& style, Vec2 box)
        : items_(items), style_(style),
          room_(box.x > 0 ? box.x + slack : unlimited, box.y > 0 ? box.y + slack : unlimited) {}

    // A box 200 wide at size 40 leaves about 5 ems. The loop ends because lineEnd always takes at
    // least one item; no items give no lines and a size of 0.
    Block at(float fontSize) const {
        Block block;
        const float width = style_.wrap ? room_.x / fontSize : unlimited;
        for (size_t first = 0; first < items_.size(); first = block.lines.back().end) {
            const size_t end = lineEnd(first, width);
            block.splitsWords |= end < items_.size() && items_[end - 1].breakAfter == TextItem::Break::Never;
            append(block, measured(first, end));
        }
        return block;
    }

    bool holds(const Block& block, float fontSize) const {
        return block.size.x * fontSize <= room_.x && block.size.y * fontSize <= room_.y;
    }

    // The largest allowed size at which the text fits with its words whole, or else the smallest.
    float fittingSize() const {
        const auto fits = [&](float size) {
            const Block block = at(size);
            return !block.splitsWords && holds(block, size);
        };
        float small = style_.minSize, large = style_.size;
        // A minimum of 0 turns shrinking off. The full size is tried last because that test lays
        // out the whole text.
        if (small <= 0 || small >= large || fits(large)) return large;
        // Halves the interval eight times: from 20 to 40, what is left is 20 / 256, or about 0.08.
        // The lower end only moves to sizes that fit, so the result is one of those or the minimum
        // itself, which is not tested.
        for (int i = 0; i < 8; ++i) {
            const float middle = (small + large) / 2;
            (fits(middle) ? small : large) = middle;
        }
        return small;
    }

private:
    // Greedy. With a width of 5 and items of 1 em, "aaa bbb" overflows at its second b and goes
    // back to 4, just after the space.
    size_t lineEnd(size_t first, float width) const {
        size_t lastChance = first;
        float pen = 0;
        for (size_t i = first; i < items_.size(); ++i) {
            const TextItem& item = items_[i];
            pen += item.advance;
            // White space may hang over the edge. Without an earlier chance the word is cut here,
            // but never before the line's first item, or the caller would loop forever.
            if (pen > width && !item.space && i > first) return lastChance > first ? lastChance : i;
            // The line feed belongs to the line it ends. One at the very end of the text opens no
            // further line.
            if (item.breakAfter == TextItem::Break::Forced) return i + 1;
            if (item.breakAfter == TextItem::Break::Allowed) lastChance = i + 1;
        }
        return items_.size();
    }

    Line measured(size_t first, size_t end) const {
        Line line{first, end};
        float pen = 0;
        for (size_t i = first; i < end; ++i) {
            pen += items_[i].advance;
            if (items_[i].space) continue;
            // Spaces count only once something visible follows them, so trailing ones add nothing.
            line.width = pen;
            line.scale = std::max(line.scale, items_[i].look.scale);
        }
        // A blank line takes its height from its first item, so that it still holds its place.
        if (line.scale == 0) line.scale = items_[first].look.scale;
        return line;
    }

    void append(Block& block, Line line) const {
        line.middle = line.scale * lineHeight / 2;
        if (!block.lines.empty()) {
            const Line& above = block.lines.back();
            // The pitch averages both scales. Two lines of scale 1 lie 1.25 apart, with middles at
            // 0.575 and 1.825 and a total height of 2.4.
            const float pitch = (above.scale + line.scale) / 2 * (lineHeight + lineGap);
            line.middle = above.middle + pitch * style_.lineSpacing;
        }
        block.size = {std::max(block.size.x, line.width), line.middle + line.scale * lineHeight / 2};
        block.lines.push_back(line);
    }

    const std::vector<TextItem>& items_;
    const TextStyle& style_;
    Vec2 room_;
};

void place(TextLayout::Data& data, const TextItem& item, Vec2 pen, float fontSize, bool heavy) {
    const Look& look = item.look;
    const Vec2 origin = pen + (item.offset + Vec2(0, look.raise)) * fontSize;
    const float size = look.scale * fontSize;
    // Comes before the branches, so that an unknown sprite counts although nothing is drawn for
    // it.
    data.missesGlyphs |= item.missing;
    if (item.sprite) {
        const Vec2 centre = origin + Vec2(0, capMiddle * size);
        // Scales the sprite by its height: 64 by 32 at size 40 becomes 92 by 46.
        const Vec2 half = item.sprite->size * (inlineSpriteHeight * size / item.sprite->size.y / 2);
        data.sprites.push_back({item.sprite, {centre - half, centre + half}, look.alpha});
    } else if (item.font && !item.space) {
        data.glyphs.push_back({item.font, item.glyph, origin, size, item.font->emboldening(heavy), look.alpha,
                               look.color, item.character});
    }
}

} // namespace

float alignedStart(Align align, float length, float room) {
    // A length of 20 in a room of 100 starts at -50, -10 or 30. In a room of 0 it starts at 0, -10
    // or -20, which aligns it about the origin.
    const float share = align == Align::Start ? 0 : align == Align::Center ? 0.5f : 1;
    room = std::max(room, 0.f);
    return (room - length) * share - room / 2;
}

TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vec2 box) {
    // Written as a negation so that a size that is not a number is turned away too.
    if (text.empty() || !(style.size > 0)) return;
    const auto items = shapeText(parseMarkup(text, style.size, style.literal), style.heavy, style.wrap);
    const LineBreaker breaker(items, style, box);
    const float fontSize = breaker.fittingSize();
    const Block block = breaker.at(fontSize);

    Data data{.size = block.size * fontSize,
              .lineCount = static_cast<int>(block.lines.size()),
              .shrink = fontSize / style.size,
              .overflows = !breaker.holds(block, fontSize)};
    data.glyphs.reserve(items.size());
    // alignedStart counts downwards here while y points up, hence the sign: at Start in a box of
    // 100 the top is 50.
    const float top = -alignedStart(style.vertical, data.size.y, box.y);
    for (const Line& line : block.lines) {
        Vec2 pen(alignedStart(style.horizontal, line.width * fontSize, box.x),
                 top - (line.middle + capMiddle * line.scale) * fontSize);
        // White space at the end of a line is not seen, whichever way the line reads.
        std::size_t end = line.end;
        while (end > line.first && items[end - 1].space) --end;
        // Each line overwrites these, so the last one decides. A line with nothing visible leaves
        // them at its start.
        data.endX = pen.x;
        data.endsRightToLeft = false;
        for (const std::size_t i : visualOrder(items, line.first, end)) {
            place(data, items[i], pen, fontSize, style.heavy);
            // Last in logical order, not rightmost: in mixed text it may stand in the middle of
            // the line. Reading right to left, its far side is the pen before the advance.
            const bool last = i + 1 == end, rightToLeft = items[i].level % 2 == 1;
            if (last && rightToLeft) data.endX = pen.x;
            pen.x += items[i].advance * fontSize;
            if (last && !rightToLeft) data.endX = pen.x;
            if (last) data.endsRightToLeft = rightToLeft;
        }
    }
    data_ = std::make_shared<const Data>(std::move(data));
}

Vec2 TextLayout::size() const {
    return data_ ? data_->size : Vec2(0);
}

bool TextLayout::overflows() const {
    return data_ && data_->overflows;
}

bool TextLayout::missesGlyphs() const {
    return data_ && data_->missesGlyphs;
}

float TextLayout::endX() const {
    return data_ ? data_->endX : 0;
}

bool TextLayout::endsRightToLeft() const {
    return data_ && data_->endsRightToLeft;
}

} // namespace qv
