/*
 * Decodes, cleans and encodes UTF-8. Reading goes through takeCode, which removes one code point
 * from the front of a view and always consumes at least one byte, so loops over malformed text
 * still end. Writing goes through appendUtf8.
 */
#include "base/utf8.h"

#include <bit>

namespace qv {

char32_t takeCode(std::string_view& utf8) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);
    // The leading one bits give the sequence length: none for ASCII, one for a stray continuation
    // byte.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return replacementCharacter;
    // Keeps the payload bits of the lead byte. E2 82 AC starts with 2, then grows to 0x82 and
    // 0x20AC.
    char32_t code = lead & 0x7f >> length;
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit stays in the view and starts the next code point.
        if (utf8.empty() || (utf8.front() & 0xc0) != 0x80) return replacementCharacter;
        code = code << 6 | (utf8.front() & 0x3f);
        utf8.remove_prefix(1);
    }
    // The smallest code that needs each length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    return code < shortest[length] || code > 0x10ffff || surrogate ? replacementCharacter : code;
}

// Checks nothing: callers must pass a valid code point, as takeCode returns and encodeUtf8
// ensures.
void appendUtf8(std::string& text, char32_t code) {
    const auto put = [&](unsigned bits) { text += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xc0 | code >> 6);
        put(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        put(0xe0 | code >> 12);
        put(0x80 | (code >> 6 & 0x3f));
        put(0x80 | (code & 0x3f));
    } else {
        put(0xf0 | code >> 18);
        put(0x80 | (code >> 12 & 0x3f));
        put(0x80 | (code >> 6 & 0x3f));
        put(0x80 | (code & 0x3f));
    }
}

std::string validUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) appendUtf8(valid, takeCode(text));
    return valid;
}

std::string displayableName(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const char32_t code = takeCode(text);
        const bool control = code < 0x20 || (code >= 0x7f && code < 0xa0);
        const bool breaking = code == 0x2028 || code == 0x2029;
        if (!control && !breaking) appendUtf8(shown, code);
    }
    return shown;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    while (!text.empty()) units += takeCode(text) >= 0x10000 ? 2 : 1;
    return units;
}

bool isUnicodeSpace(char32_t code) {
    return (code >= 0x09 && code <= 0x0d) || code == 0x20 || code == 0x85 || code == 0xa0 || code == 0x1680 ||
           (code >= 0x2000 && code <= 0x200a) || code == 0x2028 || code == 0x2029 || code == 0x202f ||
           code == 0x205f || code == 0x3000;
}

std::string_view trimUnicode(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        // Decodes from a copy, so the first character that is not a space stays in rest.
        std::string_view after = rest;
        if (!isUnicodeSpace(takeCode(after))) break;
        rest = after;
    }
    size_t end = rest.size();
    while (end > 0) {
        // Steps back over continuation bytes to where the last character may start.
        size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(rest[start]) & 0xc0) == 0x80) --start;
        std::string_view last = rest.substr(start, end - start);
        // Bytes left in last mean that stray continuation bytes follow the space; they are no
        // white space, so trimming stops.
        if (!isUnicodeSpace(takeCode(last)) || !last.empty()) break;
        end = start;
    }
    return rest.substr(0, end);
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string text;
    while (!utf8.empty()) text.push_back(takeCode(utf8));
    return text;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string utf8;
    for (char32_t code : text)
        appendUtf8(utf8, code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ? replacementCharacter : code);
    return utf8;
}

} // namespace qv
