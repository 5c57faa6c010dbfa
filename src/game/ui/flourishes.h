#pragma once

// Short decorations that answer a purchase, on unscaled time.

#include "engine/motion/tween.h"
#include "engine/ui/image.h"

namespace qv {

// Whenever its node is shown, its Image drifts and fades, and then hides the node again.
class UIFadeAway final : public Component {
    void onCreate() override;
    void onEnable() override;
    void onDisable() override { fading_.kill(); }

    Vec2 drift{0};
    float duration = 0.3f;
    FIELDS(drift, duration)

    Vec2 home_{0};
    float alpha_ = 1;
    Tween fading_;
};

// Throws sprites out of its node, or draws them in.
class UISparkles final : public Component {
public:
    void emit(int count);

private:
    Image& idleSpark();

    Sprite sprite;
    Color color;
    float sparkSize = 56, reach = 160, lifetime = 0.5f;
    bool inward = false;
    FIELDS(sprite, color, sparkSize, reach, lifetime, inward)
};

} // namespace qv
