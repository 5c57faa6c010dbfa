/*
 * Builds layouts from short strings and checks the glyphs they place: sizes and colours set by
 * tags, line breaks, shrinking, font fallback and reading order. The tests read the result through
 * `layout.data()`, where white space has no glyph, so the counts below are of visible characters.
 * The fallback list in `Fonts` is shared, so each test that changes it sets it back to the Korean
 * font at its end.
 */
#include "engine/text/text_data.h"
#include "support/picture_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using Text = PictureTest;

// A change of baseline opens a new count. The empty optional differs from every number, so the
// first glyph opens the first line and `back()` has an element. A line without glyphs leaves no
// entry.
std::vector<int> glyphsPerLine(const TextLayout& layout) {
    std::vector<int> counts;
    std::optional<float> baseline;
    for (const PlacedGlyph& glyph : layout.data()->glyphs) {
        if (baseline != glyph.origin.y) counts.push_back(0);
        baseline = glyph.origin.y;
        ++counts.back();
    }
    return counts;
}

// In a box a little wider than `measure`.
TextLayout wrapped(std::string_view text, std::string_view measure) {
    return {text, {.wrap = true}, {TextLayout(measure, {}, {}).size().x + 1, 0}};
}

TEST_F(Text, TagsNestAndMayStayOpen) {
    const TextLayout layout("a<size=50%>b<size=30>c</size>d</size><color=#f00>e</color><alpha=#00>"
                            "<voffset=4px>f</voffset><voffset=0.5em>g<sprite=icon_money>",
                            {.size = 40}, {});
    const auto& glyphs = layout.data()->glyphs;
    std::vector<float> sizes;
    for (const PlacedGlyph& glyph : glyphs) sizes.push_back(glyph.size);
    // Half of 40 is 20 for b, and the nested 30 is absolute. Each closing tag returns to the size
    // around it: 20 for d, 40 from e on.
    ASSERT_THAT(sizes, ElementsAre(40, 20, 30, 20, 40, 40, 40));
    EXPECT_EQ(glyphs[4].color, Color::rgb(0xff0000));
    // Closing the colour leaves f with none of its own, while the alpha tag, still open, keeps
    // applying.
    EXPECT_FALSE(glyphs[5].color);
    EXPECT_EQ(glyphs[5].alpha, 0);
    EXPECT_NEAR(glyphs[5].origin.y - glyphs[0].origin.y, 4, 1e-3);
    // An em is the glyph's size, so 0.5em at 40 raises g by 20.
    EXPECT_NEAR(glyphs[6].origin.y - glyphs[0].origin.y, 20, 1e-3);
    ASSERT_EQ(layout.data()->sprites.size(), 1u);
    EXPECT_GT(layout.data()->sprites[0].rect.min.x, glyphs[6].origin.x);
}

TEST_F(Text, WhatIsNoTagIsShown) {
    for (const char* text : {"1 < 2 > 0", "<b>", "<size=big>", "<alpha=#zz>", "<size=30", "<>", "</>", "<"})
        EXPECT_EQ(plainText(text), text);
    // The first bracket starts no tag and stays, while a closing tag with nothing open is still
    // taken out.
    EXPECT_EQ(plainText("<<size=9>가</size></color>"), "<가");
    EXPECT_EQ(TextLayout("<size=9>", {.literal = true}, {}).data()->glyphs.size(), 8u);
    // The stray byte and the cut-off three-byte sequence each become one glyph, which makes three
    // with the a.
    EXPECT_EQ(TextLayout("a\xff\xea\xb0", {}, {}).data()->glyphs.size(), 3u);
}

TEST_F(Text, WrapsByTheRulesOfEachLanguage) {
    // "th" would fit, but a word moves down whole, and the space at the break counts for neither
    // line.
    EXPECT_THAT(glyphsPerLine(wrapped("one two three", "one two th")), ElementsAre(6, 5));
    // Korean breaks at the space, though two more syllables would fit.
    EXPECT_THAT(glyphsPerLine(wrapped("고양이 강화하기", "고양이 강화")), ElementsAre(3, 4));
    EXPECT_THAT(glyphsPerLine(wrapped("猫を強化する", "猫を強化")), ElementsAre(4, 2));
    // Four characters fit, but a full stop may not start a line, so it takes the one before it
    // along. The small kana in the next case does the same.
    EXPECT_THAT(glyphsPerLine(wrapped("強化する。", "強化する")), ElementsAre(3, 2));
    EXPECT_THAT(glyphsPerLine(wrapped("猫をもっと", "猫をも")), ElementsAre(2, 3));
    // A run without any place to break is split where the box ends.
    EXPECT_THAT(glyphsPerLine(wrapped("00000", "000")), ElementsAre(3, 2));
    // The empty line counts here, though `glyphsPerLine` would not show it.
    EXPECT_EQ(TextLayout("a\n\nb", {}, {}).data()->lineCount, 3);
}

TEST_F(Text, ShrinksJustEnoughToFit) {
    const Vec2 natural = TextLayout("Rebirth", {.size = 40}, {}).size();
    EXPECT_EQ(TextLayout("Rebirth", {.size = 40, .minSize = 10}, natural).data()->shrink, 1);
    for (bool wrap : {false, true}) {
        // One word has nowhere to break, so wrapping changes nothing: 60% of the width needs a
        // size of 24, still above the minimum of 10.
        const TextLayout fitted("Rebirth", {.size = 40, .minSize = 10, .wrap = wrap},
                                {natural.x * 0.6f, 500});
        EXPECT_NEAR(fitted.data()->shrink, 0.6, 0.01);
        EXPECT_FALSE(fitted.overflows());
    }
    const TextLayout tooLong("Rebirth", {.size = 40, .minSize = 30}, natural * 0.5f);
    // Half the size is needed, but shrinking stops at 30 / 40 = 0.75, so the text overflows.
    EXPECT_EQ(tooLong.data()->shrink, 0.75f);
    EXPECT_TRUE(tooLong.overflows());
}

TEST_F(Text, FallsBackCharacterByCharacter) {
    const TextLayout mixed("A한あ", {}, {});
    const auto& glyphs = mixed.data()->glyphs;
    EXPECT_FALSE(mixed.missesGlyphs());
    EXPECT_NE(glyphs[0].font, glyphs[1].font);
    // The third character returns to the first font, so one fallback does not carry over to what
    // follows.
    EXPECT_EQ(glyphs[0].font, glyphs[2].font);

    const int version = Fonts::version();
    Fonts::setFallbacks({});
    EXPECT_NE(Fonts::version(), version);
    EXPECT_TRUE(TextLayout("한", {}, {}).missesGlyphs());
    EXPECT_THROW(Fonts::setFallbacks({"font/none"}), Error);
    Fonts::setFallbacks({"font/korean"});
}

// The characters in the order in which they are seen, line by line from the left, white space left out.
std::u32string seen(const TextLayout& layout) {
    std::vector<PlacedGlyph> glyphs = layout.data()->glyphs;
    // Heights grow upwards, so the negated height puts the top line first.
    std::ranges::stable_sort(
        glyphs, {}, [](const PlacedGlyph& glyph) { return std::pair(-glyph.origin.y, glyph.origin.x); });
    std::u32string characters;
    for (const PlacedGlyph& glyph : glyphs) characters += glyph.character;
    return characters;
}

TEST_F(Text, LaysOutMixedDirectionsInTheOrderTheyAreRead) {
    Fonts::setFallbacks({"font/korean", "font/world", "font/arabic", "font/hebrew", "font/symbols"});
    const struct {
        std::string text;
        std::u32string seen;
    } cases[] = {
        // A number after right-to-left words goes with them, and reads left to right all the same.
        {"Cat שלום 42", U"Cat42םולש"},
        {"Cat שלום!", U"Catםולש!"},
        // A paragraph takes its direction from its first letter.
        {"שלום 42", U"42םולש"},
        {"שלום Cat 42", U"Cat42םולש"},
        {"(مرحبا) 7", U"7)ابحرم("},
        {"Neko ネコ 고양이 😺 قطة חתול", U"Nekoネコ고양이😺לותחةطق"},
        {"חתול\nCat", U"לותחCat"},
    };
    for (const auto& [text, order] : cases) {
        const TextLayout layout(text, {}, {});
        EXPECT_FALSE(layout.missesGlyphs()) << text;
        EXPECT_EQ(seen(layout), order) << text;
    }

    // Arabic letters join only when a word is shaped whole, right to left.
    const auto glyphOf = [](std::string_view text, char32_t character) {
        const TextLayout layout(text, {}, {});
        for (const PlacedGlyph& glyph : layout.data()->glyphs)
            if (glyph.character == character) return glyph.glyph;
        return 0u;
    };
    // Inside the word the letter takes its joined form, a different glyph from the one it has
    // alone.
    EXPECT_NE(glyphOf("مرحبا", U'ب'), glyphOf("ب", U'ب'));
    // Spaces at the end of a line that reads right to left would stand at its left: they are not seen.
    const TextLayout rightToLeft("שלום  ", {.horizontal = Align::Start}, {400, 0});
    // The box is 400 wide around zero, so its left edge is at -200, and the two spaces take no
    // room there.
    EXPECT_NEAR(rightToLeft.data()->glyphs.front().origin.x, -200, 2);
    Fonts::setFallbacks({"font/korean"});
}

} // namespace
} // namespace qv
