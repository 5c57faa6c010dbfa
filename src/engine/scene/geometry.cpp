/*
 * Does the arithmetic behind transforms and colours, and reads vectors, insets and colours from
 * attribute text. The parseField functions fail with a message on bad input, while Color::parse
 * returns an empty result and leaves the choice to its caller. Named colours live in one table for
 * the whole program, filled by Color::define and read by Color::parse.
 */
#include "engine/scene/geometry.h"

#include <charconv>
#include <map>

namespace qv {
namespace {

std::map<std::string, Color, std::less<>> namedColors;

std::vector<float> parseNumbers(std::string_view text, FieldContext& context) {
    std::vector<float> numbers;
    for (std::string_view word : splitWords(text)) parseField(numbers.emplace_back(), word, context);
    return numbers;
}

std::optional<Color> parseHex(std::string_view digits) {
    unsigned hex = 0;
    const char* end = digits.data() + digits.size();
    // Refuses anything but hex digits. A number too large for `hex` still reads to the end and is
    // refused by its length below.
    if (std::from_chars(digits.data(), end, hex, 16).ptr != end) return std::nullopt;
    switch (digits.size()) {
    // Doubles each digit: f80 spreads to 0f0800, and times 0x11 that is ff8800.
    case 3: return Color::rgb(((hex & 0xf00) << 8 | (hex & 0xf0) << 4 | (hex & 0xf)) * 0x11);
    case 6: return Color::rgb(hex);
    case 8: return Color::rgb(hex >> 8, (hex & 255) / 255.f);
    default: return std::nullopt;
    }
}

} // namespace

Affine Affine::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // A flattened transform has no inverse; zeros keep infinities out of later results.
    if (std::abs(determinant) < 1e-20f) return {Vec2(0), Vec2(0), Vec2(0)};
    Affine result{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
    // Needs the axes set above. Scale 2 with origin (10, 0) gives axes of length 0.5 and origin
    // (-5, 0).
    result.origin = -result.vector(origin);
    return result;
}

Rect Affine::bounds(const Rect& rect) const {
    const Vec2 half = rect.size() * 0.5f, center = point(rect.center());
    // A 4 by 2 rectangle turned by 90 degrees has half sizes (2, 1) and extent (1, 2).
    const Vec2 extent(std::abs(xAxis.x * half.x) + std::abs(yAxis.x * half.y),
                      std::abs(xAxis.y * half.x) + std::abs(yAxis.y * half.y));
    return {center - extent, center + extent};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (const size_t slash = text.find('/'); slash != text.npos) {
        const auto color = parse(text.substr(0, slash));
        const auto alpha = parseFloat(text.substr(slash + 1));
        return color && alpha ? std::optional(color->withAlpha(*alpha)) : std::nullopt;
    }
    if (text.starts_with('#')) return parseHex(text.substr(1));
    const auto named = namedColors.find(text);
    return named == namedColors.end() ? std::nullopt : std::optional(named->second);
}

void Color::define(std::string_view name, Color color) {
    namedColors[std::string(name)] = color;
}

Color Color::fromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float offset) {
        // Hue is in turns and wraps, so 1.25 equals 0.25. At hue 0 and full saturation the offsets
        // 5, 3 and 1 give full red, no green and no blue.
        const float k = std::fmod(offset + (hue - std::floor(hue)) * 6, 6.f);
        return value - value * saturation * clamp01(std::min(k, 4 - k));
    };
    return {channel(5), channel(3), channel(1)};
}

Color::Hsv Color::toHsv() const {
    const float high = std::max({r, g, b}), range = high - std::min({r, g, b});
    // Greys and black end here, before the divisions by range and high.
    if (range <= 0) return {0, 0, high};
    const float sector = high == r ? (g - b) / range : high == g ? 2 + (b - r) / range : 4 + (r - g) / range;
    // Magenta has sector -1, which wraps to 5 and gives a hue of 5/6.
    return {(sector < 0 ? sector + 6 : sector) / 6, range / high, high};
}

void parseField(Vec2& value, std::string_view text, FieldContext& context) {
    const auto numbers = parseNumbers(text, context);
    if (numbers.empty() || numbers.size() > 2) fail("'{}' is not one or two numbers", text);
    // A single number is both front and back, so "2" gives (2, 2).
    value = {numbers.front(), numbers.back()};
}

void parseField(Insets& value, std::string_view text, FieldContext& context) {
    const auto numbers = parseNumbers(text, context);
    const size_t count = numbers.size();
    // Also keeps the remainders below from dividing by zero. Two numbers repeat: "4 8" becomes 4,
    // 8, 4, 8.
    if (count != 1 && count != 2 && count != 4) fail("'{}' is not one, two or four numbers", text);
    value = {numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

void parseField(Color& value, std::string_view text, FieldContext&) {
    const auto color = Color::parse(trim(text));
    if (!color) fail("'{}' is not a colour", text);
    value = *color;
}

} // namespace qv
