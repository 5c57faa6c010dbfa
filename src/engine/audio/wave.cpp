/*
 * Writes and reads 16-bit WAV clips with one fixed header layout. Both directions rest on
 * headerFor(): encoding copies its result out as raw bytes, and decoding rebuilds the header from
 * the few values that vary and demands an exact match.
 */
#include "engine/audio/wave.h"

#include "base/log.h"

#include <bit>
#include <cstring>

namespace qv {
namespace {

// The header and samples are copied as they lie in memory, and WAV is little-endian.
static_assert(std::endian::native == std::endian::little);

struct Header {
    char riff[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t restSize = 0;
    char waveFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    std::uint32_t formatSize = 16;
    std::uint16_t encoding = 1, channels = 0;
    std::uint32_t rate = 0, bytesPerSecond = 0;
    std::uint16_t frameSize = 0, bits = 16;
    char data[4] = {'d', 'a', 't', 'a'};
    std::uint32_t dataSize = 0;

    bool operator==(const Header&) const = default;
};
static_assert(sizeof(Header) == waveHeaderBytes);

Header headerFor(std::size_t dataSize, int channels, std::uint32_t rate) {
    Header header;
    header.channels = static_cast<std::uint16_t>(channels);
    header.frameSize = static_cast<std::uint16_t>(channels * 2);
    header.rate = rate;
    header.bytesPerSecond = rate * header.frameSize;
    header.dataSize = static_cast<std::uint32_t>(dataSize);
    // The RIFF size leaves out its own first 8 bytes: 1,000 stereo frames are 4,000 bytes of data,
    // so this is 4,000 + 44 - 8 = 4,036.
    header.restSize = header.dataSize + sizeof(Header) - 8;
    return header;
}

} // namespace

std::string encodeWave(std::span<const std::int16_t> samples, int channels, int rate) {
    const Header header = headerFor(samples.size_bytes(), channels, rate);
    return std::string(reinterpret_cast<const char*>(&header), sizeof header)
        .append(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
}

WaveHeader decodeWaveHeader(std::string_view bytes) {
    Header header;
    if (bytes.size() < sizeof header) fail("not a clip");
    std::memcpy(&header, bytes.data(), sizeof header);
    // Any channel count but 2 is compared with a mono header, so 0 or 3 fails.
    if (header != headerFor(header.dataSize, header.channels == 2 ? 2 : 1, header.rate)) fail("not a clip");
    return {header.channels, static_cast<int>(header.rate), header.dataSize};
}

Wave decodeWave(std::string_view file) {
    if (file.size() <= sizeof(Header)) fail("not a clip");
    const WaveHeader header = decodeWaveHeader(file);
    file.remove_prefix(sizeof(Header));
    // Both a cut file and one with extra bytes at the end are refused.
    if (header.dataSize != file.size()) fail("not a clip");
    return {header.channels, header.rate, file};
}

} // namespace qv
