#include "bake/sound/ogg.h"

#include "base/log.h"

#include <vorbis/vorbisenc.h>

namespace qv::bake {
namespace {

// On Vorbis's scale from -0.1 to 1. Effects are short, so more bits cost little, and their sharp onsets need
// them.
constexpr float musicQuality = 0.4f, effectQuality = 0.7f;
// Any fixed number: a random one would change the file at every bake.
constexpr int serialNumber = 1;
constexpr int framesPerWrite = 4096;
// More than the longest block: what a loop's last block overlaps with is heard after it.
constexpr std::size_t loopContextFrames = 4096;

class Encoder {
public:
    Encoder(const Pcm& pcm, bool loop) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, pcm.channels, pcm.rate, loop ? musicQuality : effectQuality))
            fail("Vorbis cannot encode {} channels at {} Hz", pcm.channels, pcm.rate);
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serialNumber);
    }

    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    std::string encode(const Pcm& pcm, bool loop) && {
        length_ = static_cast<ogg_int64_t>(pcm.frames());
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio begins on a page of its own.
        for (ogg_page page; ogg_stream_flush(&stream_, &page);) append(page);

        const std::size_t length = pcm.frames();
        const std::size_t frames = length + (loop ? std::min(loopContextFrames, length) : 0);
        for (std::size_t first = 0; first < frames; first += framesPerWrite) {
            const int count = static_cast<int>(std::min<std::size_t>(framesPerWrite, frames - first));
            float** channels = vorbis_analysis_buffer(&dsp_, count);
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    channels[c][i] = pcm.samples[(first + i) % length * pcm.channels + c] / 32768.f;
            vorbis_analysis_wrote(&dsp_, count);
            drain();
        }
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
        return std::move(bytes_);
    }

private:
    void drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&dsp_, &packet);) add(packet);
        }
    }

    // The packet that reaches past the clip's length ends the stream there; the decoder drops the rest of
    // its samples, and the packets after it are not needed.
    void add(ogg_packet& packet) {
        if (ended_) return;
        if (packet.granulepos >= length_) {
            packet.granulepos = length_;
            packet.e_o_s = 1;
            ended_ = true;
        }
        ogg_stream_packetin(&stream_, &packet);
        for (ogg_page page; ogg_stream_pageout(&stream_, &page);) append(page);
        if (ended_)
            for (ogg_page page; ogg_stream_flush(&stream_, &page);) append(page);
    }

    void append(const ogg_page& page) {
        bytes_.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        bytes_.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    ogg_int64_t length_ = 0;
    bool ended_ = false;
    std::string bytes_;
};

} // namespace

std::string encodeOgg(const Pcm& pcm, bool loop) {
    return Encoder(pcm, loop).encode(pcm, loop);
}

} // namespace qv::bake
