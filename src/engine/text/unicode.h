#pragma once

#include <string>
#include <string_view>

namespace qv {

// By the Unicode general category: any of Lu, Ll, Lt, Lm and Lo.
bool isLetter(char32_t c);

// How a character shows in a name: as a glyph of its own, as a mark on the one before it (Mn, Me), or not at
// all: white space, controls, format characters (zero-width spaces and joiners, direction marks, embeddings,
// overrides and isolates, the byte-order mark), private use and the fillers that are letters drawn blank.
enum class NameGlyph { Shows, Mark, Blank };
NameGlyph nameGlyphOf(char32_t c);
// Without the characters that draw nothing, other than spaces: those that can turn a name's direction or hide
// inside it, and the controls. A zero-width joiner or non-joiner stays between two letters of a script that
// shapes by it, and a zero-width joiner between two pictures that it makes one.
std::string withoutInvisibles(std::string_view utf8);

} // namespace qv
