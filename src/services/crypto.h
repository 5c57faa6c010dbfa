#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// From the system's cryptographic source, never from the game's seeded generator.
std::string secureRandomBytes(size_t count);

// Lower case.
std::string toHex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

// The standard alphabet, with padding.
std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

} // namespace qv
