#include "engine/assets/pixel_runs.h"

#include "base/log.h"

#include <cstring>

namespace qv {
namespace {

constexpr std::size_t pixelBytes = 4;
constexpr std::size_t shortestRepeat = 4;

// Followed by `literals` pixels, the last of which then occurs `repeats` more times.
struct Run {
    std::uint32_t literals = 0, repeats = 0;
};

std::size_t repeatsAfter(std::span<const std::uint8_t> pixels, std::size_t at) {
    std::size_t end = at + pixelBytes;
    while (end < pixels.size() && std::memcmp(&pixels[at], &pixels[end], pixelBytes) == 0) end += pixelBytes;
    return (end - at) / pixelBytes - 1;
}

} // namespace

std::string encodePixelRuns(std::span<const std::uint8_t> pixels) {
    std::string runs;
    for (std::size_t at = 0; at < pixels.size();) {
        const std::size_t start = at;
        Run run;
        for (; at < pixels.size() && run.repeats == 0; at += pixelBytes, ++run.literals)
            if (const std::size_t repeats = repeatsAfter(pixels, at); repeats >= shortestRepeat)
                run.repeats = static_cast<std::uint32_t>(repeats);
        runs.append(reinterpret_cast<const char*>(&run), sizeof run);
        runs.append(reinterpret_cast<const char*>(&pixels[start]), at - start);
        at += run.repeats * pixelBytes;
    }
    return runs;
}

void decodePixelRuns(std::string_view runs, std::span<std::uint8_t> pixels) {
    while (runs.size() >= sizeof(Run)) {
        Run run;
        std::memcpy(&run, runs.data(), sizeof run);
        runs.remove_prefix(sizeof run);
        const std::uint64_t literal = std::uint64_t{run.literals} * pixelBytes;
        const std::uint64_t total = literal + std::uint64_t{run.repeats} * pixelBytes;
        if (literal == 0 || literal > runs.size() || total > pixels.size()) fail("damaged pixel data");

        std::uint8_t* out = pixels.data();
        std::memcpy(out, runs.data(), literal);
        std::uint32_t last;
        std::memcpy(&last, out + literal - pixelBytes, pixelBytes);
        for (std::size_t at = literal; at < total; at += pixelBytes) std::memcpy(out + at, &last, pixelBytes);
        runs.remove_prefix(literal);
        pixels = pixels.subspan(total);
    }
    if (!runs.empty() || !pixels.empty()) fail("damaged pixel data");
}

} // namespace qv
