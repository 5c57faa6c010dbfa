/*
 * Encodes a synthetic picture into a string of pixel runs and reads it back through
 * PixelRunReader, which pulls the string in parts from a callback. The sizes of the parts and of
 * the bands read vary independently, so a run may straddle either kind of border. Both tests
 * finish a reading with expectEnd, so that leftover data is caught as well as missing data.
 */
#include "base/log.h"
#include "engine/assets/pixel_runs.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Flat stretches and noise, so that the runs hold both repeats and literals.
std::vector<std::uint8_t> picture() {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 700; ++i) {
        // The first 40 pixels of each hundred are equal. After them neighbours differ, as the
        // shade moves by 37 modulo 251: i = 40 gives 1480 % 251 = 225 and i = 41 gives 11.
        const int shade = i % 100 < 40 ? 7 : i * 37 % 251;
        pixels.insert(pixels.end(), {std::uint8_t(shade), std::uint8_t(i / 100), 200, 255});
    }
    return pixels;
}

// Hands out the runs in parts of a given size.
PixelRunReader::Source partsOf(std::string runs, std::size_t size) {
    return [runs = std::move(runs), size, at = std::size_t{0}]() mutable {
        // Once `at` reaches the end, substr yields an empty string, so every later call returns an
        // empty part.
        std::string part = runs.substr(std::min(at, runs.size()), size);
        at += part.size();
        return part;
    };
}

TEST(PixelRuns, ReadInPartsAndBandsOfAnySizeTheyGiveBackThePixels) {
    const std::vector<std::uint8_t> pixels = picture();
    const std::string runs = encodePixelRuns(pixels);
    ASSERT_LT(runs.size(), pixels.size());
    for (const std::size_t partBytes : {4, 8, 12, 36, 4096})
        for (const std::size_t bandPixels : {1, 7, 700}) {
            PixelRunReader reader(partsOf(runs, partBytes));
            std::vector<std::uint8_t> decoded(pixels.size());
            for (std::size_t at = 0; at < decoded.size(); at += 4 * bandPixels)
                reader.read(std::span(decoded).subspan(at, std::min(4 * bandPixels, decoded.size() - at)));
            reader.expectEnd();
            EXPECT_EQ(decoded, pixels) << partBytes << " bytes a part, " << bandPixels << " pixels a band";
        }
}

TEST(PixelRuns, RunsThatAreCutShortRunOnOrSplitAPixelAreDamaged) {
    const std::vector<std::uint8_t> pixels = picture();
    const std::string runs = encodePixelRuns(pixels);
    const auto decode = [&](std::string damaged, std::size_t partBytes) {
        PixelRunReader reader(partsOf(std::move(damaged), partBytes));
        std::vector<std::uint8_t> decoded(pixels.size());
        reader.read(decoded);
        reader.expectEnd();
    };
    const auto damaged = ThrowsMessage<Error>(HasSubstr("damaged pixel data"));
    EXPECT_THAT([&] { decode(runs.substr(0, runs.size() - 4), 64); }, damaged);
    EXPECT_THAT([&] { decode(runs + std::string(8, '\1'), 64); }, damaged);
    // The runs are whole here, but a part of six bytes ends in the middle of a group of four.
    EXPECT_THAT([&] { decode(runs, 6); }, damaged);
    EXPECT_NO_THROW(decode(runs, 64));
}

} // namespace
} // namespace qv
