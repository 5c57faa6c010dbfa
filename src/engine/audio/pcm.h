#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// A clip's samples, 16-bit and interleaved.
struct Pcm {
    int channels = 1, rate = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

} // namespace qv
