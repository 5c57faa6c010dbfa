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

namespace {

// Scripts whose letters take a different form when a zero-width joiner or non-joiner stands between them.
bool joinsInScript(char32_t c) {
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), c)) {
    case HB_SCRIPT_ARABIC:
    case HB_SCRIPT_SYRIAC:
    case HB_SCRIPT_NKO:
    case HB_SCRIPT_MANDAIC:
    case HB_SCRIPT_MONGOLIAN:
    case HB_SCRIPT_DEVANAGARI:
    case HB_SCRIPT_BENGALI:
    case HB_SCRIPT_GURMUKHI:
    case HB_SCRIPT_GUJARATI:
    case HB_SCRIPT_ORIYA:
    case HB_SCRIPT_TAMIL:
    case HB_SCRIPT_TELUGU:
    case HB_SCRIPT_KANNADA:
    case HB_SCRIPT_MALAYALAM:
    case HB_SCRIPT_SINHALA:
    case HB_SCRIPT_MYANMAR:
    case HB_SCRIPT_KHMER: return true;
    default: return false;
    }
}

bool isPictograph(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c) ==
           HB_UNICODE_GENERAL_CATEGORY_OTHER_SYMBOL;
}

// A joiner changes how the letters on both sides of it are drawn in the scripts that need one, and a
// zero-width joiner makes one picture of two; anywhere else it draws nothing and can only hide in a name.
bool joinsBetween(char32_t joiner, char32_t before, char32_t after) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    if (joinsInScript(before)) return hb_unicode_script(funcs, before) == hb_unicode_script(funcs, after);
    return joiner == 0x200d && isPictograph(before) && isPictograph(after);
}

} // namespace

std::string withoutInvisibles(std::string_view utf8) {
    const std::u32string codes = decodeUtf8(utf8);
    std::string kept;
    kept.reserve(utf8.size());
    // The last character kept that shows, and whether the one kept last shows or marks it.
    char32_t base = 0;
    bool afterGlyph = false;
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const char32_t code = codes[at];
        const NameGlyph glyph = nameGlyphOf(code);
        if (glyph == NameGlyph::Blank) {
            const bool space = isUnicodeSpace(code) && code >= 0x20 && code != 0x85 && code < 0x2028;
            const bool joiner = (code == 0x200c || code == 0x200d) && afterGlyph && at + 1 < codes.size() &&
                                nameGlyphOf(codes[at + 1]) == NameGlyph::Shows &&
                                joinsBetween(code, base, codes[at + 1]);
            if (!space && !joiner) continue;
            afterGlyph = false;
        } else {
            // A skin tone colours the picture before it, which a joiner then joins.
            const bool skinTone = code >= 0x1f3fb && code <= 0x1f3ff;
            if (glyph == NameGlyph::Shows && !skinTone) base = code;
            afterGlyph = base != 0;
        }
        appendUtf8(kept, code);
    }
    return kept;
}

} // namespace qv
