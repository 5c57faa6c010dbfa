#pragma once

#include <string_view>

namespace qv {

// Removes the first character from a text that is not empty, and returns its bytes.
inline std::string_view takeCharacter(std::string_view& utf8) {
    std::size_t length = 1;
    while (length < utf8.size() && (utf8[length] & 0xC0) == 0x80) ++length;
    const std::string_view character = utf8.substr(0, length);
    utf8.remove_prefix(length);
    return character;
}

} // namespace qv
