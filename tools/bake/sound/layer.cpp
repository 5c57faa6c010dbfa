/*
 * Synthesises one note of an instrument as mono samples. playNote adds up the layers in one
 * buffer; for each, addLayer runs an oscillator through up to three filters in series and shapes
 * it with an envelope. Oscillator and Filter carry state from sample to sample, so each layer gets
 * fresh ones and must call next once per sample, in order.
 */
#include "bake/sound/layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace qv::bake {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// 17640 Hz, which stays below half the sample rate, where the filter's tangent would run to
// infinity.
constexpr float highestFrequency = 0.4f * sampleRate;

float smoothRise(float progress) {
    return progress >= 1 ? 1 : 0.5f - 0.5f * std::cos(pi * std::max(progress, 0.f));
}

// Falls by 40 dB, shifted so that it ends at exactly zero.
float naturalFall(float progress) {
    return std::max(std::pow(0.01f, std::max(progress, 0.f)) - 0.01f, 0.f) / 0.99f;
}

class Oscillator {
public:
    explicit Oscillator(Waveform wave) : wave_(wave) {}

    // Not wrapped to one cycle: with a fractional fmRatio the modulator would jump at each wrap.
    float phase() const { return static_cast<float>(cycles_); }

    float next(float frequency, float phaseShift) {
        const float step = std::min(frequency, highestFrequency) / sampleRate;
        // The shift moves only where the wave is read, not cycles_, so modulation does not build
        // up into a change of pitch.
        const double shifted = cycles_ + phaseShift;
        const auto phase = static_cast<float>(shifted - std::floor(shifted));
        cycles_ += step;
        switch (wave_) {
        case Waveform::Sine: return std::sin(2 * pi * phase);
        case Waveform::Triangle: return 4 * std::abs(std::fmod(phase + 0.75f, 1.f) - 0.5f) - 1;
        case Waveform::Saw: return saw(phase, step);
        // Two saws half a cycle apart: at phase 0.25 they give 0.5 + 0.5 = 1, at 0.75 they give
        // -1.
        case Waveform::Square: return saw(std::fmod(phase + 0.5f, 1.f), step) - saw(phase, step);
        case Waveform::Noise: break;
        }
        // The generator starts from its fixed default seed, so the same noise comes out at every
        // bake.
        return 2 * static_cast<float>(noise_()) / static_cast<float>(std::minstd_rand::max()) - 1;
    }

private:
    // The jump is rounded off over two samples, or it would alias.
    static float saw(float phase, float step) {
        // phase / step counts the samples since the jump. Right after it the raw value -1 gets +1,
        // right before it 1 gets -1, so the wave crosses through zero.
        const float after = std::max(1 - phase / step, 0.f), before = std::max(1 - (1 - phase) / step, 0.f);
        return 2 * phase - 1 + after * after - before * before;
    }

    Waveform wave_;
    double cycles_ = 0;
    std::minstd_rand noise_;
};

// A state-variable filter, which stays stable while its cutoff moves.
class Filter {
public:
    struct Bands {
        float low, band, high;
    };

    Bands next(float input, float cutoff, float resonance) {
        const float g = std::tan(pi * std::min(cutoff, highestFrequency) / sampleRate),
                    damping = 1 / resonance;
        const float high = (input - (damping + g) * band_ - low_) / (1 + g * (damping + g));
        const float band = g * high + band_, low = g * band + low_;
        band_ = g * high + band;
        low_ = g * band + low;
        // Scaling by damping keeps the band's peak at 1 whatever the resonance.
        return {low, band * damping, high};
    }

private:
    float band_ = 0, low_ = 0;
};

float vibrato(const Layer& layer, float time) {
    constexpr float onset = 0.08f;
    if (layer.vibratoSemitones == 0) return 1;
    return std::exp2(layer.vibratoSemitones / 12 * smoothRise(time / onset) *
                     std::sin(2 * pi * layer.vibratoRate * time));
}

void addLayer(Samples& out, const Layer& layer, float note, float held) {
    const float length = layer.sustain > 0 ? held + layer.release : layer.attack + layer.decay;
    const auto start = static_cast<std::size_t>(layer.at * sampleRate);
    const auto count = static_cast<std::size_t>(length * sampleRate);
    out.resize(std::max(out.size(), start + count));

    Oscillator oscillator(layer.wave);
    Filter low, high, band;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / sampleRate, glided = time / layer.glide.value_or(length);
        const float fall = naturalFall((time - layer.attack) / layer.decay);
        const float pitch = layer.pitch ? layer.pitch->at(glided) : note * layer.ratio.at(glided);
        // fmDepth is in radians, while the oscillator's shift is in cycles.
        const float bend =
            layer.fmDepth * fall * std::sin(2 * pi * layer.fmRatio * oscillator.phase()) / (2 * pi);

        float value = oscillator.next(pitch * vibrato(layer, time), bend);
        if (layer.lowpass) value = low.next(value, layer.lowpass->at(glided), layer.resonance).low;
        if (layer.highpass) value = high.next(value, layer.highpass->at(glided), layer.resonance).high;
        if (layer.bandpass) value = band.next(value, layer.bandpass->at(glided), layer.resonance).band;

        // fall stays at 1 until the attack is over, then the level sinks from 1 to sustain.
        float level = smoothRise(time / layer.attack) * std::lerp(layer.sustain, 1.f, fall);
        if (layer.sustain > 0) level *= smoothRise((length - time) / layer.release);
        out[start + i] += value * level * layer.gain;
    }
}

} // namespace

float Sweep::at(float progress) const {
    if (from == to || progress >= 1) return to;
    // From 800 to 200, halfway gives 200 * 4^0.25, about 283, where an even glide in pitch would
    // be at 400.
    return to * std::pow(from / to, (1 - progress) * (1 - progress));
}

Samples playNote(const Instrument& instrument, float frequency, float heldSeconds) {
    Samples samples;
    for (const Layer& layer : instrument) addLayer(samples, layer, frequency, heldSeconds);
    return samples;
}

} // namespace qv::bake
