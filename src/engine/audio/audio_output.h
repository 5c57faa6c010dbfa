#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/wave.h"

#include <array>
#include <map>
#include <optional>

namespace qv {

// An open OpenAL device with its clips and a fixed number of sources. There is one at a time.
// A long clip (music) is never held whole: it is read from its file a piece at a time as it plays.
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
        // For a long clip, which is read as it plays.
        std::optional<WaveHeader> streamed;
    };
    struct Stream {
        std::string address;
        WaveHeader format;
        // Of the samples, how many bytes have been sent in this pass.
        std::size_t sent = 0;
        bool loop = false, ended = false;
        std::array<unsigned, 4> buffers{};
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
    void startStream(Channel& channel, const AudioClip& clip, const WaveHeader& format, bool loop);
    void sendNext(Channel& channel, unsigned buffer);

    std::unique_ptr<Device> device_;
    std::vector<Channel> channels_;
    std::map<std::string, Clip> clips_;
    bool paused_ = false;
};

} // namespace qv
