/*
 * Packs pixels into runs and unpacks them again, whole or in pieces. Each run is an 8-byte header,
 * then its literal pixels; the repeats take no further bytes. The reader keeps the unfinished run
 * in literal_, repeated_ and lastPixel_, so one read may stop inside a run and the next goes on
 * from there. Input comes from a caller's view, which must outlive the reader, or from a source
 * that fetch() asks for more.
 */
#include "engine/assets/pixel_runs.h"

#include "base/log.h"

#include <array>
#include <cstring>

namespace qv {
namespace {

constexpr std::size_t pixelBytes = 4;
// Ending a run early costs at most one more 8-byte header, while four repeats save 16 bytes.
constexpr std::size_t shortestRepeat = 4;

// Followed by `literals` pixels, the last of which then occurs `repeats` more times.
struct Run {
    std::uint32_t literals = 0, repeats = 0;
};

// Counts the equal pixels that follow the one at `at`, without that one: A A A B gives 2.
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
        // The step still runs after repeats are found, so the repeated pixel is itself the last
        // literal. A B B B B B C gives a run of 2 literals and 4 repeats, then one of 1 literal.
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
    PixelRunReader reader(runs);
    reader.read(pixels);
    reader.expectEnd();
}

void PixelRunReader::read(std::span<std::uint8_t> pixels) {
    if (pixels.size() % pixelBytes != 0) fail("damaged pixel data");
    while (!pixels.empty()) {
        if (literal_ == 0 && repeated_ == 0) beginRun();
        if (literal_ > 0) {
            if (runs_.empty() && !fetch()) fail("damaged pixel data");
            const std::size_t copied = std::min<std::uint64_t>({literal_, pixels.size(), runs_.size()});
            if (copied % pixelBytes != 0) fail("damaged pixel data");
            std::memcpy(pixels.data(), runs_.data(), copied);
            literal_ -= copied;
            // Taken before remove_prefix moves the view on; the repeats need this pixel, perhaps
            // only in a later read.
            if (literal_ == 0) std::memcpy(&lastPixel_, runs_.data() + copied - pixelBytes, pixelBytes);
            runs_.remove_prefix(copied);
            pixels = pixels.subspan(copied);
            continue;
        }
        const std::size_t repeated = std::min<std::uint64_t>(repeated_, pixels.size());
        // Four pixels at a time, then the rest.
        std::array<std::uint32_t, 4> four;
        four.fill(lastPixel_);
        std::size_t at = 0;
        for (; at + sizeof four <= repeated; at += sizeof four)
            std::memcpy(&pixels[at], four.data(), sizeof four);
        for (; at < repeated; at += pixelBytes) std::memcpy(&pixels[at], &lastPixel_, pixelBytes);
        repeated_ -= repeated;
        pixels = pixels.subspan(repeated);
    }
}

void PixelRunReader::expectEnd() {
    // The fetch comes last because only an empty part from the source proves that nothing follows.
    if (literal_ > 0 || repeated_ > 0 || !runs_.empty() || fetch()) fail("damaged pixel data");
}

void PixelRunReader::beginRun() {
    Run run;
    // A header may be split between two parts, so parts are joined until all 8 bytes lie together.
    while (runs_.size() < sizeof run)
        if (!fetch()) fail("damaged pixel data");
    std::memcpy(&run, runs_.data(), sizeof run);
    runs_.remove_prefix(sizeof run);
    // Widened first: 2^30 pixels are 2^32 bytes, which would wrap to 0 in 32 bits.
    literal_ = std::uint64_t{run.literals} * pixelBytes;
    repeated_ = std::uint64_t{run.repeats} * pixelBytes;
    if (literal_ == 0) fail("damaged pixel data");
}

bool PixelRunReader::fetch() {
    std::string next = more_ ? more_() : std::string();
    if (next.empty()) return false;
    if (runs_.empty()) {
        part_ = std::move(next);
    } else {
        // runs_ views part_, so the unread rest is copied out before part_ is overwritten.
        std::string joined(runs_);
        part_ = std::move(joined.append(next));
    }
    runs_ = part_;
    return true;
}

} // namespace qv
