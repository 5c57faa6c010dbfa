#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace qv {

// Grows from nothing with an overshoot whenever it appears.
class PopIn final : public Component {
    void onEnable() override {
        node().setScale(0);
        growing_ = tweenScale(node(), 1, duration).ease(Ease::OutBack, overshoot).delay(delay).unscaled();
    }

    void onDisable() override { growing_.kill(); }

    float delay = 0, duration = 0.35f, overshoot = 2.4f;
    FIELDS(delay, duration, overshoot)

    Tween growing_;
};

REGISTER_COMPONENT(PopIn)

} // namespace qv
