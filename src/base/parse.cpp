/*
 * Splits and parses text without copying it: trim, split and splitWords return views into the
 * caller's text, which must outlive them. The public number parsers share parseNumber and answer
 * nullopt instead of throwing.
 */
#include "base/parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv {
namespace {

constexpr std::string_view whiteSpace = " \t\r\n\v\f";

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trim(text);
    // from_chars takes no leading plus, so it is removed here. "+-5" keeps its plus and is
    // therefore refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Stopping short of the end refuses "12px"; isfinite refuses "inf" and "nan", which from_chars
    // reads as floating-point values.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    // Setting bit 0x20 lowers ASCII letters, so the second text must be lower-case letters.
    return std::ranges::equal(text, lowerCase, [](char a, char b) { return (a | 0x20) == b; });
}

} // namespace

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == text.npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    // What follows the last separator, possibly nothing, so the result is never empty.
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = trim(text)).empty()) {
        // After trim the text starts with a word, so each round removes at least one character.
        words.push_back(text.substr(0, text.find_first_of(whiteSpace)));
        text.remove_prefix(words.back().size());
    }
    return words;
}

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseNumber<std::int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseNumber<double>(text);
}

std::optional<bool> parseBool(std::string_view text) {
    if (equalsIgnoringCase(trim(text), "true")) return true;
    if (equalsIgnoringCase(trim(text), "false")) return false;
    return std::nullopt;
}

} // namespace qv
