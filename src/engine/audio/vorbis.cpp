/*
 * Checks and decodes Ogg Vorbis clips with stb_vorbis. Opening a stream first walks all the pages
 * of the file, then opens the decoder on the same bytes, and reads continue from where the last
 * one ended. decodeVorbis() uses such a stream to decode a whole clip in one go.
 */
#include "engine/audio/vorbis.h"

#include "base/log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <array>
#include <cstdint>

namespace qv {
namespace {

constexpr std::size_t pageHeaderBytes = 27;

// The Ogg framing's checksum: CRC-32 over the page with its own field read as zero, most significant bit
// first.
std::uint32_t checksumOf(std::string_view page) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = value & 0x80000000u ? value << 1 ^ 0x04c11db7u : value << 1;
            made[i] = value;
        }
        return made;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // The checksum field is bytes 22 to 25 of the page. It counts as zero because it was still
        // empty when the sum was made.
        const auto byte = i >= 22 && i < 26 ? 0u : static_cast<unsigned char>(page[i]);
        crc = crc << 8 ^ table[(crc >> 24 ^ byte) & 0xff];
    }
    return crc;
}

// The decoder neither checks the pages' checksums nor notices a file that stops after a whole page, so a
// damaged clip would play as noise and a cut one as a shorter one: both are refused here.
void checkPages(std::string_view file) {
    bool last = false;
    for (std::size_t at = 0; at < file.size();) {
        if (last) fail("a clip goes on after its last page");
        const std::string_view rest = file.substr(at);
        if (rest.size() < pageHeaderBytes || !rest.starts_with("OggS"))
            fail("a clip is damaged at byte {}", at);
        const auto segments = static_cast<unsigned char>(rest[26]);
        std::size_t size = pageHeaderBytes + segments;
        if (rest.size() < size) fail("a clip is cut short");
        // The table after the header gives the size of each segment, and their sum is the page's
        // body. Three segments of 255, 255 and 10 bytes make a page of 27 + 3 + 520 = 550 bytes.
        for (std::size_t i = 0; i < segments; ++i)
            size += static_cast<unsigned char>(rest[pageHeaderBytes + i]);
        if (rest.size() < size) fail("a clip is cut short");
        std::uint32_t stored = 0;
        // Stored with the lowest byte first, so it is read from the back: 78 56 34 12 gives
        // 0x12345678.
        for (int i = 3; i >= 0; --i) stored = stored << 8 | static_cast<unsigned char>(rest[22 + i]);
        if (checksumOf(rest.substr(0, size)) != stored) fail("a clip is damaged at byte {}", at);
        // This flag marks the last page of a stream. Nothing may follow it, and an empty file
        // never sets it, so that is refused as cut short.
        last = (rest[5] & 0x04) != 0;
        at += size;
    }
    if (!last) fail("a clip is cut short");
}

} // namespace

struct VorbisStream::Decoder {
    stb_vorbis* handle = nullptr;

    ~Decoder() {
        if (handle) stb_vorbis_close(handle);
    }
};

VorbisStream::VorbisStream(std::string file) : file_(std::move(file)), decoder_(std::make_unique<Decoder>()) {
    checkPages(file_);
    int error = 0;
    // The decoder reads from these bytes in place and does not copy them. file_ must stay
    // unchanged while it is open, and is declared before decoder_ so that it is destroyed after
    // it.
    decoder_->handle = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file_.data()),
                                              static_cast<int>(file_.size()), &error, nullptr);
    if (!decoder_->handle) fail("not a clip (Vorbis error {})", error);
    const stb_vorbis_info info = stb_vorbis_get_info(decoder_->handle);
    if (info.channels < 1 || info.channels > 2) fail("a clip has one channel or two, not {}", info.channels);
    channels_ = info.channels;
    rate_ = static_cast<int>(info.sample_rate);
    frames_ = stb_vorbis_stream_length_in_samples(decoder_->handle);
}

// Defined here because Decoder is an incomplete type in the header.
VorbisStream::~VorbisStream() = default;

std::size_t VorbisStream::read(std::span<std::int16_t> out) {
    std::size_t done = 0;
    const std::size_t wanted = out.size() / static_cast<std::size_t>(channels_);
    // The decoder hands over at most one packet's worth a call.
    while (done < wanted) {
        std::int16_t* into = out.data() + done * static_cast<std::size_t>(channels_);
        const int got = stb_vorbis_get_samples_short_interleaved(
            decoder_->handle, channels_, into, static_cast<int>((wanted - done) * channels_));
        // The end of the clip gives 0, so the result may be less than was asked for.
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void VorbisStream::rewind() {
    if (!stb_vorbis_seek_start(decoder_->handle)) fail("a clip could not go back to its start");
}

Pcm decodeVorbis(std::string_view file) {
    VorbisStream stream{std::string(file)};
    Pcm pcm{stream.channels(), stream.rate(), {}};
    pcm.samples.resize(stream.frames() * static_cast<std::size_t>(stream.channels()));
    const std::size_t frames = stream.read(pcm.samples);
    // Catches a clip whose stated length is more than what decodes, which would otherwise end in
    // zero samples.
    if (frames != stream.frames()) fail("a clip ends before its length");
    return pcm;
}

} // namespace qv
