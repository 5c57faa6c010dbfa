/*
 * Small numeric helpers; the interpolating ones share clamp01, and the rounding ones go through
 * saturate to reach int.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

inline constexpr float pi = 3.14159265358979f;
inline constexpr float degToRad = pi / 180;
inline constexpr float radToDeg = 180 / pi;

// NaN fails the first comparison and gives 0.
constexpr float clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

// `t` is clamped to 0..1.
template <class T>
constexpr T lerp(const T& from, const T& to, float t) {
    return from + (to - from) * clamp01(t);
}

constexpr float inverseLerp(float from, float to, float value) {
    // Equal ends would divide by zero. The range may run downwards: 4 between 10 and 0 gives 0.6.
    return from == to ? 0 : clamp01((value - from) / (to - from));
}

constexpr float smoothstep(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

inline float moveTowards(float from, float to, float maxStep) {
    // Lands exactly on the target once it is within reach, so it never overshoots.
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

// Cuts toward zero, stops at the type's limits, and gives 0 for NaN.
template <class Int = int>
constexpr Int saturate(double value) {
    constexpr Int lowest = std::numeric_limits<Int>::min(), highest = std::numeric_limits<Int>::max();
    // Limits are tested before the cast, because casting an out-of-range double is undefined.
    if (value >= static_cast<double>(highest)) return highest;
    if (value <= static_cast<double>(lowest)) return lowest;
    return value == value ? static_cast<Int>(value) : 0;
}

// Halves round to even.
inline int roundToInt(double value) {
    return saturate(std::nearbyint(value));
}

inline int floorToInt(double value) {
    return saturate(std::floor(value));
}

inline int ceilToInt(double value) {
    return saturate(std::ceil(value));
}

} // namespace qv
