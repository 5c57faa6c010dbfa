#pragma once

#include "base/event.h"
#include "engine/scene/geometry.h"

#include <cstdint>

namespace qv {

// Names a baked clip, such as "sound/pop". Its samples are read when it is first heard.
class AudioClip {
public:
    AudioClip() = default;
    // Throws Error for an unknown address.
    explicit AudioClip(std::string_view address);

    const std::string& address() const { return address_; }
    explicit operator bool() const { return !address_.empty(); }
    bool operator==(const AudioClip&) const = default;

private:
    std::string address_;
};

// An empty text gives an empty clip.
void parseField(AudioClip& value, std::string_view text, FieldContext&);

struct Playback {
    float volume = 1, pitch = 1;
    bool loop = false;
    // In world units; without one the sound is heard the same everywhere.
    std::optional<Vec2> position;
};

// One playing of a clip. It stays safe to use after the sound has ended.
enum class Voice : std::uint64_t { None };

// Until an output is open, one-shots are dropped and loops wait for it.
namespace Audio {

// Returns at once and opens the default device in the background. No device means silence.
void open();
// Mixes into memory, with no limiter, and only as `render` asks.
void openLoopback();
void close();

inline constexpr int loopbackRate = 48000;
// The next `frames` of the loopback mix, left and right interleaved.
std::vector<float> render(int frames);

// For going to the background and coming back.
void pause();
void resume();

Voice play(const AudioClip& clip, const Playback& playback = {});
void change(Voice voice, const Playback& playback);
void stop(Voice voice);
bool isPlaying(Voice voice);
int playingCount();
void setListenerPosition(Vec2 position);

// Restarts the output, mixing this many frames at a time.
void reset(int bufferFrames);
// True when a lost device was replaced on resuming, false after `reset`.
Event<bool>& configurationChanged();

} // namespace Audio
} // namespace qv
