/*
 * Shows laser shots with pooled beams. Play takes a free beam, sets its colour, width and end
 * points and shows it at full strength; the updates then fade it and deactivate it, which frees it
 * for the next shot.
 */
#include "game/squad/laser_beam_fx.h"

#include "engine/scene/scene.h"
#include "game/guns/gun_system.h"

namespace qv {
namespace {

constexpr int HardCap = 48;

} // namespace

REGISTER_COMPONENT(LaserBeamFX)

LaserBeamFX* LaserBeamFX::Rent() {
    static Ref<Node> pool;
    if (!pool) pool = &Scene::root().addChild("LaserBeamFX_Pool");
    // The children are the pool, and an inactive one is free.
    for (int i = 0; i < pool->childCount(); ++i)
        if (!pool->child(i).activeSelf()) return &pool->child(i).require<LaserBeamFX>();
    if (pool->childCount() >= HardCap) return nullptr;
    return &instantiateInactive("LaserBeam", *pool).require<LaserBeamFX>();
}

void LaserBeamFX::Play(int gunNum, Vec2 from, Vec2 to, float width) {
    LaserBeamFX* beam = Rent();
    if (!beam) return;
    beam->color_ = GunSystem::Fx_Degree_Color_return(GunSystem::GradeOf(gunNum));
    beam->width_ = std::max(width, 0.05f);
    beam->age_ = 0;
    beam->glow->points = beam->core->points = {from, to};
    beam->node().setActive(true);
    beam->flare->emitAt(to, 1, beam->color_);
    // Without this the beam would start with the faded look of its last shot.
    beam->Apply(1);
}

void LaserBeamFX::onUpdate() {
    age_ += Time::delta();
    if (age_ >= Lifetime)
        node().setActive(false);
    else
        Apply(1 - age_ / Lifetime);
}

// Strength shrinks width and opacity together. At 0.5 the glow keeps half of both, while the core,
// with the default power of 2.2, keeps about 0.22.
void LaserBeamFX::Apply(float strength) {
    const auto shape = [this](LineRenderer& line, Color color, float widthScale, float share) {
        line.startColor = color.withAlpha(share);
        line.endColor = color.withAlpha(share * tipOpacity);
        line.startWidth = width_ * widthScale * share;
        line.endWidth = line.startWidth * tipWidth;
    };
    shape(*glow, color_, GlowWidthScale, strength);
    shape(*core, lerp(color_, Color(), 0.75f), CoreWidthScale, std::pow(strength, CoreFadePower));
}

} // namespace qv
