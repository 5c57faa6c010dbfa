#pragma once

#include "base/fields.h"
#include "base/math.h"

#include <glm/vec2.hpp>

namespace qv {

using Vec2 = glm::vec2;

inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float lengthSquared(Vec2 v) {
    return dot(v, v);
}

inline float length(Vec2 v) {
    return std::sqrt(dot(v, v));
}

inline float distance(Vec2 a, Vec2 b) {
    return length(a - b);
}

// Zero for a vector too short to have a direction.
inline Vec2 normalized(Vec2 v) {
    const float size = length(v);
    return size > 1e-5f ? v / size : Vec2(0);
}

// A quarter turn anticlockwise.
inline Vec2 perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

// Angles are degrees, anticlockwise from +x.
inline Vec2 direction(float degrees) {
    return {std::cos(degrees * degToRad), std::sin(degrees * degToRad)};
}

inline float angleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * radToDeg;
}

inline Vec2 rotated(Vec2 v, float degrees) {
    const Vec2 axis = direction(degrees);
    return axis * v.x + perpendicular(axis) * v.y;
}

struct Rect {
    Vec2 min{0}, max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // The point at the given fractions of the width and height.
    Vec2 at(Vec2 fraction) const { return min + size() * fraction; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    Rect intersection(const Rect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    bool operator==(const Rect&) const = default;
};

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Rect shrink(const Rect& rect) const {
        return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)};
    }
};

struct Affine {
    Vec2 xAxis{1, 0}, yAxis{0, 1}, origin{0};

    static Affine from(Vec2 position, float degrees, Vec2 scale) {
        const Vec2 axis = degrees == 0 ? Vec2(1, 0) : direction(degrees);
        return {axis * scale.x, perpendicular(axis) * scale.y, position};
    }

    Vec2 vector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    Vec2 point(Vec2 p) const { return vector(p) + origin; }
    Affine operator*(const Affine& inner) const {
        return {vector(inner.xAxis), vector(inner.yAxis), point(inner.origin)};
    }
    // A transform scaled to nothing maps every point back to the origin.
    Affine inverse() const;
    // The upright rectangle around the transformed one.
    Rect bounds(const Rect& rect) const;
};

// Not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color rgb(unsigned hex, float alpha = 1) {
        return {(hex >> 16 & 255) / 255.f, (hex >> 8 & 255) / 255.f, (hex & 255) / 255.f, alpha};
    }
    // "#rgb", "#rrggbb", "#rrggbbaa", or a colour named in the style sheets, optionally with "/alpha".
    static std::optional<Color> parse(std::string_view text);
    static void define(std::string_view name, Color color);
    // Hue, saturation and value are all 0..1.
    static Color fromHsv(float hue, float saturation, float value);

    struct Hsv {
        float hue, saturation, value;
    };
    Hsv toHsv() const;

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color&) const = default;
};

// "x y", or one number for both.
void parseField(Vec2& value, std::string_view text, FieldContext&);
// "left top right bottom", "horizontal vertical", or one number for all.
void parseField(Insets& value, std::string_view text, FieldContext&);
void parseField(Color& value, std::string_view text, FieldContext&);

} // namespace qv
