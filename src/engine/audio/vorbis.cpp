#include "engine/audio/vorbis.h"

#include "base/log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace qv {

struct VorbisStream::Decoder {
    stb_vorbis* handle = nullptr;

    ~Decoder() {
        if (handle) stb_vorbis_close(handle);
    }
};

VorbisStream::VorbisStream(std::string file) : file_(std::move(file)), decoder_(std::make_unique<Decoder>()) {
    int error = 0;
    decoder_->handle = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file_.data()),
                                              static_cast<int>(file_.size()), &error, nullptr);
    if (!decoder_->handle) fail("not a clip (Vorbis error {})", error);
    const stb_vorbis_info info = stb_vorbis_get_info(decoder_->handle);
    if (info.channels < 1 || info.channels > 2) fail("a clip has one channel or two, not {}", info.channels);
    channels_ = info.channels;
    rate_ = static_cast<int>(info.sample_rate);
    frames_ = stb_vorbis_stream_length_in_samples(decoder_->handle);
}

VorbisStream::~VorbisStream() = default;

std::size_t VorbisStream::read(std::span<std::int16_t> out) {
    std::size_t done = 0;
    const std::size_t wanted = out.size() / static_cast<std::size_t>(channels_);
    // The decoder hands over at most one packet's worth a call.
    while (done < wanted) {
        std::int16_t* into = out.data() + done * static_cast<std::size_t>(channels_);
        const int got = stb_vorbis_get_samples_short_interleaved(
            decoder_->handle, channels_, into, static_cast<int>((wanted - done) * channels_));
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
    if (frames != stream.frames()) fail("a clip ends before its length");
    return pcm;
}

} // namespace qv
