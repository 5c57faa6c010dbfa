/*
 * Piles cartoon bumps on a unit's head, one child node per call to AddBump, and destroys them
 * together in ClearBumps. Size, tilt and sprite vary with cosmetic random draws.
 */
#include "game/squad/unit_bumps.h"

#include "base/random.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"

namespace qv {
namespace {

constexpr float BumpStackX = -0.07f, BumpStackWobbleX = 0.03f, BumpStackBaseY = 0.97f, BumpStackStep = 0.19f;
constexpr float BumpScaleJitter = 0.06f, BumpTiltAngle = 7, BumpPopDuration = 0.3f, BumpPopOvershoot = 1.35f;
// In the stack's own units, so that the layout can scale the stack to fit the head.
constexpr Vec2 bumpSize{0.3f, 0.277f};

Sprite pickBumpSprite() {
    const float roll = cosmeticRandom(0, 100);
    // The first sprite has a 10 percent chance, and the other two 45 each.
    return Sprite::named(roll < 10 ? "ingame_bump_01" : roll < 55 ? "ingame_bump_02" : "ingame_bump_03");
}

float jitter(float reach) {
    return cosmeticRandom(-reach, reach);
}

} // namespace

REGISTER_COMPONENT(UnitBumps)

void UnitBumps::AddBump() {
    // A bump that comes while the root is inactive is dropped, not saved for later.
    if (!root->activeSelf()) return;
    Node& bump = root->addChild("Bump");
    bump.setPosition({BumpStackX + jitter(BumpStackWobbleX),
                      BumpStackBaseY + BumpStackStep * static_cast<float>(BumpCount())});
    bump.setRotation(jitter(BumpTiltAngle));
    // It starts at nothing and pops up to between 0.94 and 1.06, overshooting on the way.
    bump.setScale(0);
    tweenScale(bump, 1 + jitter(BumpScaleJitter), BumpPopDuration).ease(Ease::OutBack, BumpPopOvershoot);

    auto& picture = bump.add<SpriteRenderer>();
    picture.sprite = pickBumpSprite();
    picture.drawSize = bumpSize;
    picture.order = order;
    bumps_.emplace_back(&bump);
}

void UnitBumps::ClearBumps() {
    // The list is emptied before the first node is destroyed, so it holds no dying nodes.
    for (Node* bump : std::exchange(bumps_, {})) bump->destroy();
}

} // namespace qv
