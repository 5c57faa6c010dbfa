/*
 * Gives floating texts their movement, fade and size over their life. A style picks one of its
 * curve sets at random for a new text, and the text's owner then asks that set for a pose as time
 * passes. Curves are sampled into tables on first use, so whoever changes a curve must clear
 * baked.
 */
#include "game/battle/damage_text/damage_text_animation.h"

#include "base/random.h"
#include "game/battle/damage_text/damage_text_object.h"

namespace qv {

REGISTER_COMPONENT(DamageTextAnimationCurve)
REGISTER_COMPONENT(DamageTextAnimation)

DamageTextAnimationCurve::Pose DamageTextAnimationCurve::poseAt(float t) {
    if (!baked) Bake();
    return {{EvalBaked(bakedMovementX_, t), EvalBaked(bakedMovementY_, t)},
            clamp01(EvalBaked(bakedAlpha_, t)),
            EvalBaked(bakedScale_, t)};
}

void DamageTextAnimationCurve::Bake() {
    bakedMovementX_ = BakeCurve(movementX);
    bakedMovementY_ = BakeCurve(movementY);
    bakedAlpha_ = BakeCurve(alpha);
    bakedScale_ = BakeCurve(scale);
    baked = true;
}

DamageTextAnimationCurve::Baked DamageTextAnimationCurve::BakeCurve(const Curve& curve) {
    Baked samples;
    for (int i = 0; i <= BAKE_SAMPLES; ++i) samples[i] = curve.evaluate(static_cast<float>(i) / BAKE_SAMPLES);
    return samples;
}

float DamageTextAnimationCurve::EvalBaked(const Baked& samples, float t) {
    const float place = clamp01(t) * BAKE_SAMPLES;
    // At t = 1 the place is 64; holding the index at 63 keeps index + 1 inside the table, and the
    // blend of 1 still returns the last sample.
    const int index = std::min(static_cast<int>(place), BAKE_SAMPLES - 1);
    return lerp(samples[index], samples[index + 1], place - static_cast<float>(index));
}

void DamageTextAnimation::onCreate() {
    for (auto* set : node().allInChildren<DamageTextAnimationCurve>()) curves_.emplace_back(set);
}

void DamageTextAnimation::InitDamageTextAnimation(DamageTextObject& text, double now) const {
    text.startTime = now;
    text.duration = duration;
    text.spriteGap = spriteGap;
    text.animationCurve = nullptr;
    if (curves_.empty()) return;
    const auto roll = static_cast<size_t>(cosmeticRandom(0, static_cast<float>(curves_.size())));
    // The cap covers a roll equal to the number of sets, which would be one past the end.
    text.animationCurve = curves_[std::min(roll, curves_.size() - 1)];
}

void DamageTextAnimation::DistributeMovementX(float firstEnd, float lastEnd, float t0, float t1) {
    const auto last = static_cast<float>(curves_.size()) - 1;
    for (size_t i = 0; i < curves_.size(); ++i) {
        // Five sets between -2 and 2 end at -2, -1, 0, 1 and 2.
        const float end = lerp(firstEnd, lastEnd, inverseLerp(0, last, static_cast<float>(i)));
        // Both keys get the slope of the straight line between them, so the drift has a constant
        // speed.
        const float slope = t1 > t0 ? end / (t1 - t0) : 0;
        curves_[i]->movementX = {{t0, 0, slope, slope}, {t1, end, slope, slope}};
        curves_[i]->baked = false;
    }
}

} // namespace qv
