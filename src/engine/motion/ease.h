#pragma once

#include "base/fields.h"

namespace qv {

// Each family is In, Out, InOut, in that order.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Smoothstep,
};
ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
           InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
           InOutExpo, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
           InOutBounce, Smoothstep)

inline constexpr float defaultOvershoot = 1.70158f;

// `t` is clamped to 0..1. Only the Back family uses `overshoot`.
float eased(Ease ease, float t, float overshoot = defaultOvershoot);

// A value over time, through keys joined by cubic segments; flat before the first key and after the last.
class Curve {
public:
    struct Key {
        float time = 0, value = 0, inSlope = 0, outSlope = 0;
    };

    Curve() = default;
    // In order of time.
    Curve(std::initializer_list<Key> keys) : keys(keys) {}

    // 0 without keys.
    float evaluate(float time) const;
    float duration() const { return keys.empty() ? 0 : keys.back().time; }

    std::vector<Key> keys;
};

// "time value [inSlope outSlope]; ...". A key without slopes gets ones that never overshoot its neighbours.
void parseField(Curve& curve, std::string_view text, FieldContext&);

} // namespace qv
