#pragma once

#include "engine/motion/tween.h"

#include <glm/vec3.hpp>

namespace qv {

class Graphic;

namespace ProjectUtility {

// White for a text that is no colour.
Color GetHtmlColorCode(std::string_view text);

inline Color WithAlpha(Color color, float alpha) {
    return color.withAlpha(alpha);
}

inline Color GetGrayscale(float value) {
    return {value, value, value, 1};
}

inline glm::vec3 ToVector3(Color color) {
    return {color.r, color.g, color.b};
}

inline Color::Hsv ToHSV(Color color) {
    return color.toHsv();
}

// The short way round the hues; the result is opaque.
Color BlendHSL(Color a, Color b, float t);
// `t` is not clamped.
Color BlendOKLab(Color a, Color b, float t);
glm::vec3 RGBToOKLab(Color color);
Color OKLabToRGB(glm::vec3 lab);

// killTweens(image) stops them.
Tween TweenColorHSL(Graphic& image, Color endColor, float duration);
Tween TweenColorOKLab(Graphic& image, Color endColor, float duration);

} // namespace ProjectUtility
} // namespace qv
