#pragma once

#include "engine/audio/audio.h"

#include <map>

namespace qv {

// An open OpenAL device with its clips and a fixed number of sources. There is one at a time.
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

private:
    struct Device;
    struct Channel {
        unsigned source = 0;
        Voice voice = Voice::None;
        bool loops = false;
    };

    explicit AudioOutput(std::unique_ptr<Device> device);
    static std::unique_ptr<AudioOutput> create(std::unique_ptr<Device> device);
    const Channel* channelOf(Voice voice) const;
    Channel& freeChannel();
    unsigned bufferOf(const AudioClip& clip);

    std::unique_ptr<Device> device_;
    std::vector<Channel> channels_;
    std::map<std::string, unsigned> buffers_;
    bool paused_ = false;
};

} // namespace qv
