#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// A baked clip is a plain 16-bit WAV file, so that any player can audition it.
struct Wave {
    int channels = 1, rate = 0;
    // Interleaved little-endian samples, inside the file's bytes.
    std::string_view data;
};

std::string encodeWave(std::span<const std::int16_t> samples, int channels, int rate);
// Throws Error for anything that `encodeWave` would not have written.
Wave decodeWave(std::string_view file);

} // namespace qv
