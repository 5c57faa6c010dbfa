/*
 * Keeps a component's sounds in step with its settings. play() replaces the source's own voice,
 * and each late update sends that voice the current settings, while one-shots keep their captured
 * playback and get only a new position. Disabling stops them all.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace qv {

REGISTER_COMPONENT(AudioSource)

void AudioSource::play() {
    if (!live()) return;
    Audio::stop(voice_);
    voice_ = Audio::play(clip, playback());
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!live()) return;
    // Finished one-shots are dropped here, so the list does not grow with every sound ever played.
    std::erase_if(oneShots_, [](const OneShot& shot) { return !Audio::isPlaying(shot.voice); });
    Playback captured = playback();
    captured.volume *= volumeScale;
    captured.loop = false;
    oneShots_.push_back({Audio::play(oneShot, captured), captured});
}

void AudioSource::stop() {
    Audio::stop(std::exchange(voice_, Voice::None));
    for (const OneShot& shot : std::exchange(oneShots_, {})) Audio::stop(shot.voice);
}

bool AudioSource::isPlaying() const {
    return Audio::isPlaying(voice_) || std::ranges::any_of(oneShots_, Audio::isPlaying, &OneShot::voice);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onLateUpdate() {
    Audio::change(voice_, playback());
    if (!spatial) return;
    for (OneShot& shot : oneShots_) {
        // Only spatial sources get here; otherwise a one-shot keeps what it started with.
        shot.playback.position = node().worldPosition();
        Audio::change(shot.voice, shot.playback);
    }
}

Playback AudioSource::playback() const {
    return {mute ? 0 : volume, pitch, loop, spatial ? std::optional(node().worldPosition()) : std::nullopt};
}

} // namespace qv
