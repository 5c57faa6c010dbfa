#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/vorbis.h"

#include <array>
#include <map>
#include <optional>

namespace qv {

// An open OpenAL device with its clips and a fixed number of sources. There is one at a time.
// A short clip is decoded once, when it is loaded. A long one (music) is never held decoded: it is decoded a
// piece at a time as it plays.
class AudioOutput {
public:
    // Empty when there is no device.
    static std::unique_ptr<AudioOutput> openDevice();
    static std::unique_ptr<AudioOutput> openLoopback();
    ~AudioOutput();

    // Otherwise each is read when it is first played.
    void loadAllClips();
    // When every source is busy, the oldest one-shot makes way.
    void start(Voice voice, const AudioClip& clip, const Playback& playback);
    void change(Voice voice, const Playback& playback);
    void stop(Voice voice);
    bool isPlaying(Voice voice) const;
    int playingCount() const;

    void setListenerPosition(Vec2 position);
    void setPaused(bool paused);
    void setBufferFrames(int frames);
    bool isConnected() const;
    void render(std::vector<float>& stereo);
    // Sends the long clips that play their next pieces. A device needs this several times a second; the
    // loopback mix does it itself.
    void refill();
    bool isLoopback() const;

private:
    struct Device;
    struct Clip {
        unsigned buffer = 0;
        // For a long clip, which is decoded as it plays.
        bool streamed = false;
    };
    struct Stream {
        std::string address;
        std::unique_ptr<VorbisStream> decoder;
        bool loop = false, ended = false;
        std::array<unsigned, 4> buffers{};
        std::vector<std::int16_t> piece;
    };
    struct Channel {
        unsigned source = 0;
        Voice voice = Voice::None;
        bool loops = false;
        std::unique_ptr<Stream> stream;
    };

    explicit AudioOutput(std::unique_ptr<Device> device);
    static std::unique_ptr<AudioOutput> create(std::unique_ptr<Device> device);
    static bool isBusy(const Channel& channel);
    const Channel* channelOf(Voice voice) const;
    Channel& freeChannel();
    const Clip& clipOf(const AudioClip& clip);
    void detach(Channel& channel);
    void startStream(Channel& channel, const AudioClip& clip, bool loop);
    void sendNext(Channel& channel, unsigned buffer);

    std::unique_ptr<Device> device_;
    std::vector<Channel> channels_;
    std::map<std::string, Clip> clips_;
    bool paused_ = false;
};

} // namespace qv
