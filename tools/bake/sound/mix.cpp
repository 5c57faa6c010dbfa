/*
 * Renders a recipe to 16-bit samples. mixTracks plays the tracks into one channel for an effect or
 * two for music, and gathers their reverb shares in one mono room that is then echoed into each
 * channel. synthesize closes the result into a loop or trims its tail, and then takes the peak
 * afresh for the final scale, since both steps can change it.
 */
#include "bake/sound/mix.h"

#include "base/log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::bake {
namespace {

constexpr float roomSeconds = 1.3f;
constexpr float inaudibleShare = 0.004f;
constexpr std::size_t fadeOutSamples = sampleRate / 100;

std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

double secondsAt(const Recipe& recipe, float beat) {
    // Swing delays the middle of a beat most and its ends not at all: at tempo 120 and swing 0.1,
    // beat 1.5 sounds at 1.6 * 0.5 = 0.8 s instead of 0.75.
    const float within = beat - std::floor(beat);
    return (beat + recipe.swing * (1 - std::abs(2 * within - 1))) * 60.0 / recipe.tempo;
}

void add(Samples& to, std::size_t start, const Samples& samples, float gain) {
    to.resize(std::max(to.size(), start + samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) to[start + i] += samples[i] * gain;
}

Samples playTrack(const Recipe& recipe, const Track& track) {
    constexpr double strumGap = 0.008;
    std::map<std::pair<int, float>, Samples> played;
    Samples out;
    for (const Note& note : track.score.notes) {
        double start = secondsAt(recipe, note.start);
        // Rounded to hundredths of a second, so that notes of nearly equal length share one entry
        // in played.
        const float held =
            std::round(static_cast<float>(secondsAt(recipe, note.start + note.length) - start) * 100) / 100;
        for (int key : note.keys) {
            Samples& samples = played[{key, held}];
            if (samples.empty())
                samples =
                    playNote(track.instrument, 440 * std::exp2((key + track.transpose - 69) / 12), held);
            add(out, samplesIn(start), samples, track.gain * note.velocity);
            start += strumGap;
        }
    }
    return out;
}

// Damped echoes, then diffusion. Each side's `spread` differs, which is what makes the room sound wide.
Samples reverberate(const Samples& input, std::size_t spread) {
    constexpr float brightness = 0.55f, diffusion = 0.6f, level = 0.22f;
    Samples wet(input.size());
    for (std::size_t delay : {1051, 1213, 1361, 1499, 1657, 1823}) {
        delay += spread;
        // Each pass loses the share of 60 dB that its delay takes of roomSeconds: 1051 samples are
        // 24 ms, which gives about 0.88.
        const float feedback = std::pow(0.001f, static_cast<float>(delay) / sampleRate / roomSeconds);
        Samples line = input;
        float damped = 0;
        for (std::size_t i = delay; i < line.size(); ++i) {
            damped += brightness * (line[i - delay] - damped);
            line[i] += feedback * damped;
            wet[i] += level * damped;
        }
    }
    for (std::size_t delay : {587, 389, 211}) {
        delay += spread;
        // An all-pass stage: it smears the echoes in time but leaves the level of each frequency
        // as it was. line must be a copy, because wet is overwritten on the way.
        Samples line = wet;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const float delayed = i < delay ? 0 : line[i - delay];
            line[i] += diffusion * delayed;
            wet[i] = delayed - diffusion * line[i];
        }
    }
    return wet;
}

void removeRumble(Samples& samples) {
    constexpr float rate = 2 * std::numbers::pi_v<float> * 25 / sampleRate;
    float rumble = 0;
    // Reads from the right: rumble first follows the sample slowly, as a low-pass at 25 Hz, and is
    // then taken away from it.
    for (float& sample : samples) sample -= rumble += rate * (sample - rumble);
}

std::vector<Samples> mixTracks(const Recipe& recipe) {
    std::vector<Samples> channels(recipe.music ? 2 : 1);
    Samples room;
    for (const Track& track : recipe.tracks) {
        const Samples samples = playTrack(recipe, track);
        // For music, the squares of the two gains add up to 2 at any pan, so a sound keeps its
        // power as it moves across.
        add(channels.front(), 0, samples, std::sqrt(1 - track.pan));
        if (recipe.music) add(channels.back(), 0, samples, std::sqrt(1 + track.pan));
        add(room, 0, samples, track.reverb);
    }
    room.resize(room.size() + samplesIn(roomSeconds));
    for (std::size_t side = 0; side < channels.size(); ++side) {
        add(channels[side], 0, reverberate(room, side * 37), 1);
        removeRumble(channels[side]);
    }
    return channels;
}

float peakOf(const std::vector<Samples>& channels) {
    float peak = 0;
    for (const Samples& samples : channels)
        for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// What rings past the end is heard over the beginning, as it would be on a second time round.
void closeLoop(Samples& samples, std::size_t length) {
    // The index wraps as often as needed, so a tail longer than the loop folds in several times.
    // The resize below also pads a channel that is too short with silence.
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void trimTail(Samples& samples, float silence) {
    std::size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < silence) --end;
    // The fade runs over the 441 samples past the last audible one, so it does not soften the
    // sound itself; where the clip ends sooner, silence fills them.
    samples.resize(end + fadeOutSamples);
    for (std::size_t i = 0; i < fadeOutSamples; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / fadeOutSamples;
}

} // namespace

Pcm synthesize(const Recipe& recipe) {
    std::vector<Samples> channels = mixTracks(recipe);
    if (peakOf(channels) == 0) fail("{}: the recipe makes no sound", recipe.place);
    if (recipe.music) {
        float beats = 0;
        for (const Track& track : recipe.tracks) beats = std::max(beats, track.score.beats);
        for (Samples& samples : channels) closeLoop(samples, samplesIn(secondsAt(recipe, beats)));
    } else {
        trimTail(channels.front(), peakOf(channels) * inaudibleShare);
    }

    // One scale for both channels keeps their balance. The test for silence above also guards this
    // division.
    const float scale = recipe.peak * INT16_MAX / peakOf(channels);
    Pcm pcm{static_cast<int>(channels.size()), sampleRate, {}};
    for (std::size_t i = 0; i < channels.front().size(); ++i)
        for (const Samples& samples : channels)
            pcm.samples.push_back(static_cast<std::int16_t>(std::lrint(samples[i] * scale)));
    return pcm;
}

} // namespace qv::bake
