#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// Run-length coding of RGBA pixels: flat cartoon art shrinks well, and decoding is little more than a copy.
std::string encodePixelRuns(std::span<const std::uint8_t> pixels);
// Throws Error unless the runs fill `pixels` exactly.
void decodePixelRuns(std::string_view runs, std::span<std::uint8_t> pixels);

} // namespace qv
