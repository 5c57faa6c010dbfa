#include "engine/text/unicode.h"

#include "base/utf8.h"

#include <hb.h>

namespace qv {

bool isLetter(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER: return true;
    default: return false;
    }
}

NameGlyph nameGlyphOf(char32_t c) {
    // Hangul fillers and the blank braille pattern are letters or symbols that draw nothing.
    if (c == 0x115f || c == 0x1160 || c == 0x3164 || c == 0xffa0 || c == 0x2800) return NameGlyph::Blank;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return NameGlyph::Mark;
    case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_PRIVATE_USE:
    case HB_UNICODE_GENERAL_CATEGORY_SURROGATE:
    case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR: return NameGlyph::Blank;
    default: return NameGlyph::Shows;
    }
}

std::string withoutInvisibles(std::string_view utf8) {
    std::string kept;
    kept.reserve(utf8.size());
    while (!utf8.empty()) {
        const char32_t code = takeCode(utf8);
        const bool space = isUnicodeSpace(code) && code >= 0x20 && code != 0x85 && code < 0x2028;
        if (nameGlyphOf(code) != NameGlyph::Blank || space) appendUtf8(kept, code);
    }
    return kept;
}

} // namespace qv
