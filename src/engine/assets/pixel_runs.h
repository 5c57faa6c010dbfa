#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// Run-length coding of RGBA pixels: flat cartoon art shrinks well, and decoding is little more than a copy.
std::string encodePixelRuns(std::span<const std::uint8_t> pixels);
// Throws Error unless the runs fill `pixels` exactly.
void decodePixelRuns(std::string_view runs, std::span<std::uint8_t> pixels);

// Decodes piece by piece. Both calls throw Error for damaged runs.
class PixelRunReader {
public:
    // The next part of the runs, empty at their end. Each part is a whole number of pixels long.
    using Source = std::function<std::string()>;

    explicit PixelRunReader(std::string_view runs) : runs_(runs) {}
    explicit PixelRunReader(Source more) : more_(std::move(more)) {}

    void read(std::span<std::uint8_t> pixels);
    void expectEnd();

private:
    void beginRun();
    // False at the end of the runs.
    bool fetch();

    Source more_;
    std::string part_;
    std::string_view runs_;
    // What is left of the current run, in bytes.
    std::uint64_t literal_ = 0, repeated_ = 0;
    std::uint32_t lastPixel_ = 0;
};

} // namespace qv
