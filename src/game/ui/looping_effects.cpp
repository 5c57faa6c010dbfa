/*
 * Poses each decoration anew every frame from elapsed time. The blink and the heartbeat work from
 * the values their nodes had at creation, not from the current ones, so pulses do not build up,
 * and disabling returns them to rest. The dots compare the label with what they last wrote to
 * notice text set by others.
 */
#include "game/ui/looping_effects.h"

#include "engine/motion/ease.h"
#include "engine/ui/text.h"

namespace qv {

REGISTER_COMPONENT(UISpin)
REGISTER_COMPONENT(UIBlinkPulse)
REGISTER_COMPONENT(RedDotEffect)
REGISTER_COMPONENT(LoadingDots)

void UISpin::onUpdate() {
    node().setRotation(std::fmod(node().rotation() + degreesPerSecond * Time::unscaledDelta(), 360.f));
}

void UIBlinkPulse::onCreate() {
    baseScale_ = node().scale();
    baseSize_ = node().sizeDelta();
    basePosition_ = node().position();
}

void UIBlinkPulse::onEnable() {
    time_ = 0;
    apply();
}

void UIBlinkPulse::onUpdate() {
    time_ = std::fmod(time_ + Time::unscaledDelta(), std::max(period, 0.01f));
    apply();
}

void UIBlinkPulse::apply() {
    const float cycles = phaseOffset + time_ / std::max(period, 0.01f);
    // Runs from 0 at the start of a cycle to 1 at its middle. A sharpness above 1 narrows the
    // peak: at a quarter cycle, 0.5 becomes about 0.18 with 2.5.
    const float swell = std::pow(0.5f - 0.5f * std::cos(2 * pi * cycles), sharpness);
    pose(lerp(minAlpha, maxAlpha, swell), swell);
}

void UIBlinkPulse::pose(float alpha, float swell) {
    if (auto* group = node().get<CanvasGroup>())
        group->alpha = alpha;
    else if (auto* graphic = node().get<Graphic>())
        graphic->color.a = alpha;
    if (scalePulse > 0) node().setScale(baseScale_ * (1 + swell * scalePulse));
    if (expandPulse <= 0) return;
    const float growth = 2 * swell * expandPulse;
    node().setSizeDelta(baseSize_ + growth);
    // Offsets the pivot so that all sides grow alike: an expandPulse of 10 adds 20 at full swell,
    // and a pivot of 0 moves back by 10.
    node().setPosition(basePosition_ + (node().pivot() - 0.5f) * growth);
}

float RedDotEffect::envelope() const {
    if (cycle <= 0) return 0;
    const auto phase = static_cast<float>(std::fmod(Time::unscaledTime(), cycle) / cycle);
    return std::max(beat(phase, beat1Start), beat(phase, beat2Start) * beat2Strength);
}

float RedDotEffect::beat(float phase, float start) const {
    constexpr float rise = 0.33f;
    // A beat may run over the end of the cycle: with a start of 0.95, phase 0.05 is 0.1 into it.
    const float since = phase < start ? phase - start + 1 : phase - start;
    if (since >= beatWidth) return 0;
    const float x = since / beatWidth;
    return x < rise ? eased(Ease::OutCubic, x / rise) : 1 - eased(Ease::InOutSine, (x - rise) / (1 - rise));
}

void RedDotEffect::pose(float strength) {
    node().setScale(baseScale_ * lerp(1.f, scalePeak, strength));
    if (glow) glow->color = glowColor.withAlpha(strength * glowPeak);
}

void LoadingDots::onEnable() {
    capture();
    apply();
}

void LoadingDots::onUpdate() {
    if (node().require<Text>().value() != lastWritten_) onEnable();
    timer_ += Time::unscaledDelta();
    if (timer_ < interval) return;
    // Keeps the remainder, so uneven frames do not slow the count.
    timer_ -= interval;
    // Three dots give steps 0 to 3; the bound keeps a negative maxDots from making the divisor
    // zero.
    step_ = (step_ + 1) % (std::max(maxDots, 0) + 1);
    apply();
}

void LoadingDots::capture() {
    // Its own padding must not become part of the text when it is shown again.
    if (const std::string& shown = node().require<Text>().value(); shown != lastWritten_) baseText_ = shown;
    while (!dot.empty() && baseText_.ends_with(dot)) baseText_.resize(baseText_.size() - dot.size());
    timer_ = 0;
    step_ = 0;
}

void LoadingDots::apply() {
    Text& label = node().require<Text>();
    const int count = keepWidth && !label.literal ? maxDots : step_;
    lastWritten_ = baseText_;
    // The tag before the first surplus dot hides it and those after it: at step 1 of 3, one dot
    // shows and two only take up room.
    for (int i = 0; i < count && !dot.empty(); ++i) lastWritten_ += i == step_ ? "<alpha=#00>" + dot : dot;
    label.setText(lastWritten_);
}

} // namespace qv
