/*
 * Checks that malformed UTF-8 is repaired, and that lengths, trimming and filtering work on
 * characters rather than bytes.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abc", "abc"},
        {"\xff", "\uFFFD"},
        // Overlong, a surrogate, beyond U+10FFFF, and cut short.
        {"\xC0\xAF", "\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD"},
        {"\xE3\x81", "\uFFFD"},
        {"\xE3\x81"
         "a",
         "\uFFFD"
         "a"},
        {"고양이🐱", "고양이🐱"},
    };
    // A broken sequence gives one replacement mark, however many bytes it has, and the letter
    // after a truncated one survives.
    for (const auto& [text, valid] : cases) EXPECT_EQ(validUtf8(text), valid) << text;
}

TEST(Utf8, LengthsAreInUtf16UnitsAndTrimmingIsUnicode) {
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("고양이"), 3u);
    // The cat lies beyond U+FFFF and so takes two units.
    EXPECT_EQ(utf16Length("🐱a"), 3u);
    EXPECT_EQ(trimUnicode("\u3000 \t ab c\u00A0\n"), "ab c");
    EXPECT_EQ(trimUnicode("\u2003"), "");
    EXPECT_EQ(trimUnicode("고양"), "고양");
    EXPECT_EQ(displayableName("a\nb\x7f\u2028c"), "abc");
}

} // namespace
} // namespace qv
