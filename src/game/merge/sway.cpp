#include "base/random.h"
#include "engine/scene/component.h"

namespace qv {

// Keeps a picture alive: it drifts and tilts about its place, out of step with its neighbours.
class Sway final : public Component {
    void onCreate() override {
        rest_ = node().position();
        phase_ = cosmeticRandom(0, 1);
    }

    void onUpdate() override {
        const float turn = 2 * pi * static_cast<float>(std::fmod(Time::unscaledTime() / period + phase_, 1));
        node().setPosition(rest_ + drift * Vec2(std::sin(turn), std::sin(2 * turn)));
        node().setRotation(tilt * std::cos(turn));
    }

    Vec2 drift{0, 4};
    float tilt = 3, period = 3;
    FIELDS(drift, tilt, period)

    Vec2 rest_{0};
    float phase_ = 0;
};

REGISTER_COMPONENT(Sway)

} // namespace qv
