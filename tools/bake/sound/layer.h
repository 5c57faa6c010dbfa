#pragma once

#include <optional>
#include <vector>

namespace qv::bake {

inline constexpr int sampleRate = 44100;

using Samples = std::vector<float>;

// Moves from one value to the other during a layer's glide, quickly at first.
struct Sweep {
    float from = 1, to = 1;

    float at(float progress) const;
};

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

// One oscillator with its envelope and filters. Times are seconds, frequencies hertz.
struct Layer {
    Waveform wave = Waveform::Sine;
    // Either a pitch of its own, or a multiple of the note's.
    std::optional<Sweep> pitch;
    Sweep ratio;
    std::optional<float> glide;
    float gain = 1, at = 0;
    // Without sustain a layer rings for its whole decay, however short the note.
    float attack = 0.003f, decay = 0.2f, sustain = 0, release = 0.08f;
    // Phase modulation, which fades with the decay and so makes the attack bright.
    float fmRatio = 1, fmDepth = 0;
    float vibratoRate = 0, vibratoSemitones = 0;
    std::optional<Sweep> lowpass, highpass, bandpass;
    float resonance = 0.707f;
};

using Instrument = std::vector<Layer>;

Samples playNote(const Instrument& instrument, float frequency, float heldSeconds);

} // namespace qv::bake
