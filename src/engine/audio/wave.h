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

// What a clip's header says, for a clip that is read a piece at a time.
struct WaveHeader {
    int channels = 1, rate = 0;
    std::size_t dataSize = 0;
};

inline constexpr std::size_t waveHeaderBytes = 44;

std::string encodeWave(std::span<const std::int16_t> samples, int channels, int rate);
// Throws Error for anything that `encodeWave` would not have written.
Wave decodeWave(std::string_view file);
// The same for the first `waveHeaderBytes` of a file.
WaveHeader decodeWaveHeader(std::string_view header);

} // namespace qv
