#pragma once

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace qv {

// A laser shot's pooled picture: a glow in the grade's colour around a white-hot core that fades faster.
class LaserBeamFX final : public Component {
public:
    // Draws nothing while the pool is used up.
    static void Play(int gunNum, Vec2 from, Vec2 to, float width);

private:
    static LaserBeamFX* Rent();
    void onUpdate() override;
    // From 1 down to 0.
    void Apply(float strength);

    Ref<LineRenderer> glow, core;
    Ref<ParticleSystem> flare;
    float Lifetime = 0.1f, GlowWidthScale = 1.15f, CoreWidthScale = 0.4f, CoreFadePower = 2.2f;
    // The shares of the width and of the opacity that are left at the tip.
    float tipWidth = 0.4f, tipOpacity = 0;
    FIELDS(glow, core, flare, Lifetime, GlowWidthScale, CoreWidthScale, CoreFadePower, tipWidth, tipOpacity)

    Color color_;
    float width_ = 0, age_ = 0;
};

} // namespace qv
