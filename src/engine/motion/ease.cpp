/*
 * Shapes progress between 0 and 1 by easing families, and evaluates and parses curves made of
 * keys. Each family is written in its In form only, and eased derives the other two by mirroring
 * and halving it. Curve::evaluate relies on keys in rising order of time, which parseField
 * enforces for text.
 */
#include "engine/motion/ease.h"

#include "base/math.h"

namespace qv {
namespace {

// Four parabolas that meet at 1: the first rises from 0 and gets there at t = 1 / 2.75, and the
// next dips to 0.75 at 1.5 / 2.75.
float bounceOut(float t) {
    const auto arc = [t](float middle, float floor) { return 7.5625f * (t - middle) * (t - middle) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float easeIn(Ease family, float t, float overshoot) {
    switch (family) {
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * 2 * pi / 3);
    default: return 1 - bounceOut(1 - t);
    }
}

// The harmonic mean of the slopes on both sides, which stays near the flatter one: 1 and 3 give
// 1.5. Where the curve turns or is level it is 0. An end key has one segment, whose slope it
// takes.
float gentleSlope(const std::vector<Curve::Key>& keys, size_t index) {
    const auto slopeAfter = [&](size_t i) {
        return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    };
    if (keys.size() < 2) return 0;
    const float before = slopeAfter(index > 0 ? index - 1 : 0),
                after = slopeAfter(std::min(index, keys.size() - 2));
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

} // namespace

float eased(Ease ease, float t, float overshoot) {
    t = clamp01(t);
    // The ends are returned exactly, since some formulas miss them: InExpo would start at 2^-10.
    if (ease == Ease::Linear || t == 0 || t == 1) return t;
    if (ease == Ease::Smoothstep) return smoothstep(t);
    // Depends on the order of the enum: OutCubic is 8, so its shape is 7 % 3 = 1 and its family 8
    // - 1 = 7, InCubic.
    const int shape = (static_cast<int>(ease) - 1) % 3;
    const auto family = static_cast<Ease>(static_cast<int>(ease) - shape);
    if (shape == 0) return easeIn(family, t, overshoot);
    if (shape == 1) return 1 - easeIn(family, 1 - t, overshoot);
    overshoot *= 1.525f;
    // InOutQuad at 0.75 takes the second half: 1 - 0.5 * 0.5 / 2 = 0.875.
    return t < 0.5f ? easeIn(family, 2 * t, overshoot) / 2 : 1 - easeIn(family, 2 - 2 * t, overshoot) / 2;
}

float Curve::evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key &from = next[-1], &to = *next;
    const float span = to.time - from.time, t = (time - from.time) / span;
    // Smoothstep alone would be level at both keys; the second term adds the slopes and vanishes
    // at t = 0 and 1.
    return lerp(from.value, to.value, smoothstep(t)) +
           span * t * (1 - t) * ((1 - t) * from.outSlope - t * to.inSlope);
}

void parseField(Curve& curve, std::string_view text, FieldContext& context) {
    std::vector<Curve::Key> keys;
    std::vector<size_t> withoutSlopes;
    for (std::string_view piece : split(text, ';')) {
        const auto words = splitWords(piece);
        if (words.size() != 2 && words.size() != 4) fail("'{}' is not a curve key", piece);
        float numbers[4]{};
        for (size_t i = 0; i < words.size(); ++i) parseField(numbers[i], words[i], context);
        if (!keys.empty() && numbers[0] <= keys.back().time) fail("the key '{}' is out of order", piece);
        if (words.size() == 2) withoutSlopes.push_back(keys.size());
        keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    // Waits until all keys are read, because a slope needs the key that follows.
    for (size_t i : withoutSlopes) keys[i].inSlope = keys[i].outSlope = gentleSlope(keys, i);
    curve.keys = std::move(keys);
}

} // namespace qv
