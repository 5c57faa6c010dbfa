#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace qv {

// Grows with an overshoot whenever it appears: from nothing, or from a smaller size so that it never shows
// blank while it waits for its turn.
class PopIn final : public Component {
    void onEnable() override {
        node().setScale(from);
        growing_ = tweenScale(node(), 1, duration).ease(Ease::OutBack, overshoot).delay(delay).unscaled();
    }

    void onDisable() override { growing_.kill(); }

    float delay = 0, duration = 0.35f, overshoot = 2.4f, from = 0;
    FIELDS(delay, duration, overshoot, from)

    Tween growing_;
};

REGISTER_COMPONENT(PopIn)

} // namespace qv
