#pragma once

namespace qv {

// By the Unicode general category: any of Lu, Ll, Lt, Lm and Lo.
bool isLetter(char32_t c);

} // namespace qv
