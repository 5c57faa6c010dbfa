/*
 * Parses, converts and blends colours, and animates an image towards one. The way into OKLab turns
 * sRGB channels into linear light, mixes them into three responses and takes cube roots; the way
 * back undoes these steps in reverse order. Both tweens share tweenBlend and differ in the blend
 * function they hand it.
 */
#include "game/boot/utility/colors.h"

#include "engine/ui/canvas.h"

namespace qv::ProjectUtility {
namespace {

float toLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float linear) {
    // Negative values take the straight branch, so std::pow never gets a negative base, which
    // would give NaN.
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

float cube(float value) {
    return value * value * value;
}

Tween tweenBlend(Graphic& image, Color end, float duration, Color (*blend)(Color, Color, float)) {
    // The start colour is copied when the tween is made, so a step blends from that colour and not
    // from what the previous step wrote. The image is held by reference.
    return tween(image, duration,
                 [=, &image, start = image.color](float t) { image.color = blend(start, end, t); });
}

} // namespace

Color GetHtmlColorCode(std::string_view text) {
    return Color::parse(text).value_or(Color{});
}

Color BlendHSL(Color a, Color b, float t) {
    Color::Hsv from = a.toHsv(), to = b.toHsv();
    // Hues are fractions of a turn. From 0.9 to 0.1 the second becomes 1.1, so halfway is 1.0,
    // which wraps to 0 below instead of passing through 0.5.
    if (to.hue - from.hue > 0.5f)
        from.hue += 1;
    else if (to.hue - from.hue < -0.5f)
        to.hue += 1;
    const float hue = from.hue + (to.hue - from.hue) * t;
    return Color::fromHsv(hue - std::floor(hue), lerp(from.saturation, to.saturation, t),
                          lerp(from.value, to.value, t));
}

Color BlendOKLab(Color a, Color b, float t) {
    const glm::vec3 from = RGBToOKLab(a);
    // OKLabToRGB returns an alpha of 1, so the alpha is blended separately.
    return OKLabToRGB(from + (RGBToOKLab(b) - from) * t).withAlpha(a.a + (b.a - a.a) * t);
}

glm::vec3 RGBToOKLab(Color color) {
    const float r = toLinear(color.r), g = toLinear(color.g), b = toLinear(color.b);
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Color OKLabToRGB(glm::vec3 lab) {
    const float l = cube(lab.x + 0.3963377774f * lab.y + 0.2158037573f * lab.z);
    const float m = cube(lab.x - 0.1055613458f * lab.y - 0.0638541728f * lab.z);
    const float s = cube(lab.x - 0.0894841775f * lab.y - 1.2914855480f * lab.z);
    return {toSrgb(4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s),
            toSrgb(-1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s),
            toSrgb(-0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s), 1};
}

Tween TweenColorHSL(Graphic& image, Color endColor, float duration) {
    return tweenBlend(image, endColor, duration, BlendHSL);
}

Tween TweenColorOKLab(Graphic& image, Color endColor, float duration) {
    return tweenBlend(image, endColor, duration, BlendOKLab);
}

} // namespace qv::ProjectUtility
