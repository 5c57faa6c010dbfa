#include "engine/text/shaping.h"

#include "engine/text/font.h"

#include <linebreak.h>

namespace qv {
namespace {

using Break = TextItem::Break;

bool isSpace(char32_t code) {
    return code <= ' ' || code == 0x200b || code == 0x3000;
}

bool isHangul(char32_t code) {
    return (code >= 0xac00 && code <= 0xd7a3) || (code >= 0x3131 && code <= 0x318e);
}

// The line breaking rules let small kana and the long vowel mark begin a line; careful typesetting does not.
bool isSmallKana(char32_t code) {
    return std::u32string_view(U"ぁぃぅぇぉっゃゅょァィゥェォッャュョー").find(code) !=
           std::u32string_view::npos;
}

// What may happen after each character.
std::vector<Break> findBreaks(const std::vector<std::uint32_t>& codes, bool wrap) {
    std::vector<Break> breaks(codes.size(), Break::Never);
    if (wrap) {
        [[maybe_unused]] static const bool ready = (init_linebreak(), true);
        std::vector<char> rules(codes.size());
        set_linebreaks_utf32(codes.data(), codes.size(), "", rules.data());
        for (size_t i = 0; i + 1 < codes.size(); ++i) {
            // Korean may break between any two syllables, but reads far better broken at its spaces.
            const bool inKoreanWord = !isSpace(codes[i]) && (isHangul(codes[i]) || isHangul(codes[i + 1]));
            if (rules[i] == LINEBREAK_ALLOWBREAK && !inKoreanWord && !isSmallKana(codes[i + 1]))
                breaks[i] = Break::Allowed;
        }
    }
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == '\n') breaks[i] = Break::Forced;
    return breaks;
}

// Null for sprites and control characters.
const Font* fontFor(const MarkedChar& marked, bool heavy) {
    if (!marked.sprite.empty() || marked.code < ' ') return nullptr;
    const Font* font = Font::covering(marked.code, heavy);
    return font ? font : &Font::main(heavy);
}

TextItem itemWithoutFont(const MarkedChar& marked) {
    TextItem item{.look = marked.look, .space = marked.sprite.empty()};
    if (marked.code == '\t') item.advance = marked.look.scale;
    if (marked.sprite.empty()) return item;

    constexpr float sideBearings = 0.1f;
    item.sprite = Sprite::find(marked.sprite);
    item.missing = !item.sprite;
    if (item.missing) {
        logError("unknown sprite \"{}\" in a text", marked.sprite);
        return item;
    }
    const float width = inlineSpriteHeight * item.sprite->size.x / item.sprite->size.y;
    item.advance = (width + sideBearings) * marked.look.scale;
    item.offset.x = item.advance / 2;
    return item;
}

TextItem glyphItem(const Font& font, const Font::Shaped& shaped, const MarkedChar& marked, bool heavy) {
    const float growth = font.emboldening(heavy), scale = marked.look.scale;
    return {.font = &font,
            .glyph = shaped.glyph,
            .look = marked.look,
            .advance = (shaped.advance + growth) * scale,
            .offset = (shaped.offset + Vec2(growth / 2, 0)) * scale,
            .space = isSpace(marked.code),
            .missing = shaped.glyph == 0};
}

} // namespace

std::vector<TextItem> shapeText(const std::vector<MarkedChar>& chars, bool heavy, bool wrap) {
    const int count = static_cast<int>(chars.size());
    std::vector<std::uint32_t> codes(count);
    std::vector<const Font*> fonts(count);
    for (int i = 0; i < count; ++i) {
        codes[i] = chars[i].code;
        fonts[i] = fontFor(chars[i], heavy);
    }
    const std::vector<Break> breaks = findBreaks(codes, wrap);

    std::vector<TextItem> items;
    items.reserve(count);
    for (int first = 0, end = 0; first < count; first = end) {
        end = first + 1;
        const Font* font = fonts[first];
        if (!font) {
            items.emplace_back(itemWithoutFont(chars[first])).breakAfter = breaks[first];
            continue;
        }
        while (end < count && fonts[end] == font) ++end;
        const auto run = font->shape(codes, first, end - first);
        for (size_t i = 0; i < run.size(); ++i) {
            items.push_back(glyphItem(*font, run[i], chars[run[i].cluster], heavy));
            const int nextCluster = i + 1 < run.size() ? run[i + 1].cluster : end;
            if (nextCluster > run[i].cluster) items.back().breakAfter = breaks[nextCluster - 1];
        }
    }
    return items;
}

} // namespace qv
