#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace qv {

// Plays one clip of its own, which follows the source's settings, and any number of one-shots, which keep
// the volume and pitch that they started with. Everything stops when the source is disabled.
class AudioSource final : public Component {
public:
    AudioClip clip;
    float volume = 1, pitch = 1;
    bool loop = false, mute = false, playOnEnable = false;
    // Heard from the node's place.
    bool spatial = false;
    FIELDS(clip, volume, pitch, loop, mute, playOnEnable, spatial)

    // From the beginning.
    void play();
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void stop();
    bool isPlaying() const;

private:
    struct OneShot {
        Voice voice;
        Playback playback;
    };

    void onEnable() override;
    void onDisable() override { stop(); }
    void onLateUpdate() override;
    Playback playback() const;

    Voice voice_ = Voice::None;
    std::vector<OneShot> oneShots_;
};

} // namespace qv
