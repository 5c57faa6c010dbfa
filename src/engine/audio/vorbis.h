#pragma once

#include "engine/audio/pcm.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// A baked clip is an Ogg Vorbis file. Throws Error for one that does not decode, is damaged or is cut short.
Pcm decodeVorbis(std::string_view file);

// Decodes a clip a piece at a time from its compressed bytes, which it keeps.
class VorbisStream {
public:
    // Throws Error for a file that does not open, is damaged or is cut short.
    explicit VorbisStream(std::string file);
    ~VorbisStream();

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    std::size_t frames() const { return frames_; }
    // Fills `out` with whole frames from where the last read ended; how many frames, 0 at the end.
    std::size_t read(std::span<std::int16_t> out);
    void rewind();

private:
    struct Decoder;

    std::string file_;
    std::unique_ptr<Decoder> decoder_;
    int channels_ = 1, rate_ = 0;
    std::size_t frames_ = 0;
};

} // namespace qv
