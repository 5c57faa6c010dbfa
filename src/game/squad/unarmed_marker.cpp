#include "base/random.h"
#include "engine/render/sprite_renderer.h"

namespace qv {

// Bobs, pulses and blinks over a unit that has no gun, out of step with its neighbours' markers.
class UnarmedMarker final : public Component {
    void onEnable() override { shownAt_ = Time::time() - cosmeticRandom(0, 1); }

    void onUpdate() override {
        picture->node().setPosition({0, MarkerBobHeight * swing(0.5f)});
        picture->node().setScale(lerp(1.f, MarkerPulseScale, swing(MarkerPulseDuration)));
        picture->color = lerp(Color(), MarkerBlinkColor, swing(MarkerBlinkDuration));
    }

    // From 0 to 1 in that many seconds, and back.
    float swing(float seconds) const {
        return seconds > 0.001f
                   ? static_cast<float>(1 - std::cos((Time::time() - shownAt_) / seconds * pi)) / 2
                   : 0;
    }

    Ref<SpriteRenderer> picture;
    float MarkerBobHeight = 0, MarkerPulseScale = 1.18f, MarkerPulseDuration = 0.35f,
          MarkerBlinkDuration = 0.4f;
    Color MarkerBlinkColor{1, 0.15f, 0.15f, 0.85f};
    FIELDS(picture, MarkerBobHeight, MarkerPulseScale, MarkerPulseDuration, MarkerBlinkDuration,
           MarkerBlinkColor)

    double shownAt_ = 0;
};

REGISTER_COMPONENT(UnarmedMarker)

} // namespace qv
