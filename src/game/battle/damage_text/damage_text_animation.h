#pragma once

#include "engine/assets/sprite.h"
#include "engine/motion/ease.h"
#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

#include <array>

namespace qv {

struct DamageTextObject;

// One way for a text to move over its life of 0..1. Movement is in glyph units.
class DamageTextAnimationCurve : public Component {
public:
    static constexpr int BAKE_SAMPLES = 64;
    using Baked = std::array<float, BAKE_SAMPLES + 1>;

    struct Pose {
        Vec2 movement{0};
        float alpha = 1, scale = 1;
    };

    Curve movementX, movementY, alpha, scale;
    bool baked = false;

    Pose poseAt(float t);
    void Bake();
    static Baked BakeCurve(const Curve& curve);
    static float EvalBaked(const Baked& samples, float t);

private:
    Baked bakedMovementX_, bakedMovementY_, bakedAlpha_, bakedScale_;

    FIELDS(movementX, movementY, alpha, scale)
};

// A style of floating text. Each new text takes one of the curve sets on the same node at random.
class DamageTextAnimation : public Component {
public:
    std::string key;
    // Game seconds.
    float duration = 0.01f;
    // In glyph units.
    float fontSize = 80, outline = 12;
    int spriteGap = 0;
    Color color;
    // Drawn before the text.
    Sprite icon;
    // Shows every text at these fractions of the screen, and not where it happened.
    bool screenSpace = false;
    float offsetX = 0, offsetY = 0;
    // The share of a text that others may cover where it comes to rest: a text that would be buried deeper is
    // not shown, and one that a text of an earlier style comes to bury ends.
    float maxCover = std::numeric_limits<float>::infinity();

    TextStyle font() const { return {.size = fontSize, .heavy = true, .literal = true}; }
    int iconSize() const { return icon ? roundToInt(fontSize) : 0; }

    void InitDamageTextAnimation(DamageTextObject& text, double now) const;
    const std::vector<Ref<DamageTextAnimationCurve>>& curves() const { return curves_; }
    // Spreads the curve sets evenly sideways: each drifts to its own end between the two times.
    void DistributeMovementX(float firstEnd, float lastEnd, float t0, float t1);

private:
    void onCreate() override;

    std::vector<Ref<DamageTextAnimationCurve>> curves_;

    FIELDS(key, duration, fontSize, outline, spriteGap, color, icon, screenSpace, offsetX, offsetY, maxCover)
};

} // namespace qv
