/*
 * Turns parsed characters into a flat list of glyphs, inline sprites and blanks, then works out
 * how a finished line of them reads on screen. shapeText picks a font for every character, finds
 * breaks and bidirectional levels over the whole text, and shapes each stretch that shares one
 * font and one level. Its items stay in logical order, because lines must be cut before anything
 * is turned round. visualOrder is then called for one line at a time and relies on the level
 * stored in each item.
 */
#include "engine/text/shaping.h"

#include "engine/text/font.h"

#include <fribidi.h>
#include <hb.h>
#include <linebreak.h>

#include <algorithm>

namespace qv {
namespace {

using Break = TextItem::Break;

// Every control character counts, tab and line feed included. A no-break space, 0xa0, does not, so
// it keeps its width at the end of a line.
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
    // The last character stays at Never unless it is a line feed: the end of the text needs no
    // break.
    std::vector<Break> breaks(codes.size(), Break::Never);
    if (wrap) {
        // The library needs its setup call before first use; the static runs it once, on the first
        // text that wraps.
        [[maybe_unused]] static const bool ready = (init_linebreak(), true);
        std::vector<char> rules(codes.size());
        set_linebreaks_utf32(codes.data(), codes.size(), "", rules.data());
        for (size_t i = 0; i + 1 < codes.size(); ++i) {
            // Korean may break between any two syllables, but reads far better broken at its spaces.
            const bool inKoreanWord = !isSpace(codes[i]) && (isHangul(codes[i]) || isHangul(codes[i + 1]));
            // Between two syllables nothing is allowed, but after the space in "가 나" it is, since
            // a space on the left ends the Korean word. The library's mandatory breaks are not
            // taken over: only a line feed forces one.
            if (rules[i] == LINEBREAK_ALLOWBREAK && !inKoreanWord && !isSmallKana(codes[i + 1]))
                breaks[i] = Break::Allowed;
        }
    }
    // Runs with or without wrapping, and last, so that a line feed overrides whatever was found
    // above.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == '\n') breaks[i] = Break::Forced;
    return breaks;
}

// Each paragraph takes its direction from its first strong character, or else reads left to right.
std::vector<int> embeddingLevels(const std::vector<std::uint32_t>& codes) {
    // Level 0, left to right, remains for empty paragraphs and wherever the library fails.
    std::vector<int> levels(codes.size(), 0);
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> found;
    for (std::size_t first = 0, end = 0; first < codes.size(); first = end + 1) {
        // The line feed is left out of its paragraph: "ab\ncd" gives 0 to 2 and 3 to 5. Without a
        // further line feed, end is the size of the text and the loop stops.
        end = std::find(codes.begin() + first, codes.end(), '\n') - codes.begin();
        const auto length = static_cast<FriBidiStrIndex>(end - first);
        if (length == 0) continue;
        types.resize(length);
        brackets.resize(length);
        found.resize(length);
        fribidi_get_bidi_types(codes.data() + first, length, types.data());
        fribidi_get_bracket_types(codes.data() + first, length, types.data(), brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                 found.data()))
            continue;
        std::copy(found.begin(), found.end(), levels.begin() + static_cast<std::ptrdiff_t>(first));
        // The call has replaced the neutral direction by the one it resolved, and the line feed
        // takes that as its level.
        if (end < codes.size()) levels[end] = FRIBIDI_DIR_TO_LEVEL(direction);
    }
    return levels;
}

// A mark or a joiner belongs with the character before it, so that a run is not cut where it must join.
bool attachesToPrevious(char32_t code) {
    return code == 0x200c || code == 0x200d ||
           hb_unicode_script(hb_unicode_funcs_get_default(), code) == HB_SCRIPT_INHERITED;
}

// Null for sprites and control characters.
const Font* fontFor(const MarkedChar& marked, const Font* previous, bool heavy) {
    // A null font cuts the run, so a sprite, tab or line feed becomes an item of its own.
    if (!marked.sprite.empty() || marked.code < ' ') return nullptr;
    // Shaping can only combine a letter with its accent inside one run, hence one font, provided
    // that the font has the mark at all.
    if (previous && attachesToPrevious(marked.code) && previous->has(marked.code)) return previous;
    const Font* font = Font::covering(marked.code, heavy);
    return font ? font : &Font::main(heavy);
}

// A tab is one em wide and other control characters have no width. A sprite of 64 by 32 is 1.15 *
// 64 / 32 = 2.3 ems wide and advances by 2.4; its offset is the middle, 1.2, because place()
// centres sprites. An unknown sprite takes no room and is flagged as missing.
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

// Emboldening thickens a glyph on both sides, so the advance grows by all of it and the glyph
// moves right by half. With a growth of 0.04, an advance of 0.5 becomes 0.54 and the shift is
// 0.02, before scaling. Glyph 0 is the font's sign for a character it lacks.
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

// The cluster of the k-th glyph of a run in logical order.
int clusterOf(std::span<const Font::Shaped> run, bool rightToLeft, std::size_t k) {
    return run[rightToLeft ? run.size() - 1 - k : k].cluster;
}

} // namespace

// Items and characters do not match one to one: a ligature makes one item of several characters,
// and one character may need several glyphs. Code that needs the text back must go by the
// clusters.
std::vector<TextItem> shapeText(const std::vector<MarkedChar>& chars, bool heavy, bool wrap) {
    const int count = static_cast<int>(chars.size());
    std::vector<std::uint32_t> codes(count);
    std::vector<const Font*> fonts(count);
    for (int i = 0; i < count; ++i) {
        codes[i] = chars[i].code;
        fonts[i] = fontFor(chars[i], i > 0 ? fonts[i - 1] : nullptr, heavy);
    }
    const std::vector<Break> breaks = findBreaks(codes, wrap);
    const std::vector<int> levels = embeddingLevels(codes);

    std::vector<TextItem> items;
    items.reserve(count);
    for (int first = 0, end = 0; first < count; first = end) {
        end = first + 1;
        // Only font and level bound a run. A change of size or colour does not, so each glyph
        // takes its look from the character at its cluster, which is an index into the whole text,
        // not into the run.
        const Font* font = fonts[first];
        if (!font) {
            TextItem& item = items.emplace_back(itemWithoutFont(chars[first]));
            item.breakAfter = breaks[first];
            item.level = levels[first];
            item.character = chars[first].code;
            continue;
        }
        while (end < count && fonts[end] == font && levels[end] == levels[first]) ++end;
        const bool rightToLeft = levels[first] % 2 == 1;
        const auto run = font->shape(codes, first, end - first, rightToLeft);
        // A run that reads right to left comes out as it is seen: it is kept in logical order until its line
        // is laid out.
        const std::size_t runStart = items.size();
        for (std::size_t k = 0; k < run.size(); ++k) {
            const Font::Shaped& glyph = run[rightToLeft ? run.size() - 1 - k : k];
            TextItem& item = items.emplace_back(glyphItem(*font, glyph, chars[glyph.cluster], heavy));
            item.level = levels[first];
            item.character = chars[glyph.cluster].code;
        }
        // A break belongs after the last glyph of a cluster and comes from the cluster's last
        // character. A ligature of characters 3 and 4 has next cluster 5 and takes breaks[4].
        // Glyphs that share a cluster with the next one stay at Never, so a line cannot be cut
        // inside it.
        for (std::size_t i = runStart; i < items.size(); ++i) {
            const int cluster = clusterOf(run, rightToLeft, i - runStart);
            const int nextCluster =
                i + 1 < items.size() ? clusterOf(run, rightToLeft, i + 1 - runStart) : end;
            if (nextCluster > cluster) items[i].breakAfter = breaks[nextCluster - 1];
        }
    }
    return items;
}

std::vector<std::size_t> visualOrder(const std::vector<TextItem>& items, std::size_t first, std::size_t end) {
    std::vector<std::size_t> order(end - first);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = first + i;
    // Without an odd level the lowest stays at the maximum, and the loop below does not run.
    int highest = 0, lowestOdd = std::numeric_limits<int>::max();
    for (std::size_t i = first; i < end; ++i) {
        highest = std::max(highest, items[i].level);
        if (items[i].level % 2 == 1) lowestOdd = std::min(lowestOdd, items[i].level);
    }
    // From the highest level down to the lowest odd one, every stretch at that level or above turns round.
    for (int level = highest; level >= lowestOdd && level > 0; --level)
        for (auto from = order.begin(); from != order.end();) {
            // Looks levels up through the indices, not by position, so it still holds after
            // earlier turns. Levels 0 0 1 1 2 2 give 0 1 2 3 5 4, then 0 1 4 5 3 2: the stretch at
            // level 2 reads left to right again.
            const auto atLevel = [&](std::size_t i) { return items[i].level >= level; };
            from = std::find_if(from, order.end(), atLevel);
            const auto to = std::find_if_not(from, order.end(), atLevel);
            std::reverse(from, to);
            from = to;
        }
    return order;
}

} // namespace qv
