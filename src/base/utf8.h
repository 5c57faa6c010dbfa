#pragma once

#include <string>
#include <string_view>

namespace qv {

inline constexpr char32_t replacementCharacter = 0xfffd;

// Removes the first character from a text that is not empty, and returns its bytes.
inline std::string_view takeCharacter(std::string_view& utf8) {
    std::size_t length = 1;
    while (length < utf8.size() && (utf8[length] & 0xC0) == 0x80) ++length;
    const std::string_view character = utf8.substr(0, length);
    utf8.remove_prefix(length);
    return character;
}

// Removes the first code point from a text that is not empty. A malformed, overlong or surrogate sequence
// gives U+FFFD and takes only the bytes that belong to it.
char32_t takeCode(std::string_view& utf8);
void appendUtf8(std::string& text, char32_t code);

// The same text with every malformed sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);
// For text from outside that is shown on one line: also drops control and line-breaking characters.
std::string displayableName(std::string_view text);
// Its length in UTF-16 code units: a character beyond the Basic Multilingual Plane counts two.
std::size_t utf16Length(std::string_view text);
// Without the Unicode white space at either end.
std::string_view trimUnicode(std::string_view text);
bool isUnicodeSpace(char32_t code);

// Code points, each malformed sequence one U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

} // namespace qv
