#pragma once

// Decorations that run for as long as they are shown, on unscaled time.

#include "engine/ui/image.h"

namespace qv {

class UISpin final : public Component {
public:
    float degreesPerSecond = -270;
    FIELDS(degreesPerSecond)

private:
    void onUpdate() override;
};

// Blinks its node's CanvasGroup or, without one, its Graphic.
class UIBlinkPulse final : public Component {
public:
    float period = 0.9f, minAlpha = 0.25f, maxAlpha = 1, sharpness = 2.5f;
    // A share of the scale, and units on every side.
    float scalePulse = 0, expandPulse = 0;
    // In cycles.
    float phaseOffset = 0;
    FIELDS(period, minAlpha, maxAlpha, sharpness, scalePulse, expandPulse, phaseOffset)

private:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override { pose(maxAlpha, 0); }
    void apply();
    void pose(float alpha, float swell);

    Vec2 baseScale_{1}, baseSize_{0}, basePosition_{0};
    float time_ = 0;
};

// The heartbeat of a notification dot. Every dot on the screen beats in step.
class RedDotEffect final : public Component {
public:
    float cycle = 1.4f;
    // Fractions of the cycle.
    float beat1Start = 0, beat2Start = 0.22f, beatWidth = 0.16f;
    float beat2Strength = 0.65f, scalePeak = 1.32f;
    Ref<Image> glow;
    Color glowColor{1, 0.62f, 0.66f, 1};
    float glowPeak = 0.35f;
    FIELDS(cycle, beat1Start, beat2Start, beatWidth, beat2Strength, scalePeak, glow, glowColor, glowPeak)

private:
    void onCreate() override { baseScale_ = node().scale(); }
    void onEnable() override { pose(envelope()); }
    void onLateUpdate() override { pose(envelope()); }
    void onDisable() override { pose(0); }
    float envelope() const;
    float beat(float phase, float start) const;
    void pose(float strength);

    Vec2 baseScale_{1};
};

// Counts dots up at the end of its node's Text, whatever else is written there.
class LoadingDots final : public Component {
public:
    float interval = 0.35f;
    int maxDots = 3;
    std::string dot = ".";
    // Pads with invisible dots, so that centred text stands still.
    bool keepWidth = true;
    FIELDS(interval, maxDots, dot, keepWidth)

private:
    void onEnable() override;
    void onUpdate() override;
    void capture();
    void apply();

    std::string baseText_, lastWritten_;
    float timer_ = 0;
    int step_ = 0;
};

} // namespace qv
