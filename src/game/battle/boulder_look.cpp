/*
 * Animates a boulder's art from its state: spin follows the body's velocity each frame, while
 * pop-in and hit flash run as steps that a new call restarts. Boulder drives it, calling fit when
 * its scale changes, appear at the end of Spawn and flashHit on each hit. The outline takes its
 * colour from the glow and its size from fit.
 */
#include "game/battle/boulder_look.h"

#include "base/random.h"
#include "engine/physics/body.h"
#include "game/battle/boulder.h"
#include "game/battle/stage_balance.h"
#include "game/boot/gamemanager.h"

namespace qv {

REGISTER_COMPONENT(BoulderLook)

void BoulderLook::onCreate() {
    boulder_ = &node().require<Boulder>();
}

// Boulders are reused, so neither a white skin nor a flash rest may carry over into the next life.
void BoulderLook::onDisable() {
    clearFlash();
    flashOnSince_ = flashBlockUntil_ = 0;
}

void BoulderLook::onUpdate() {
    if (glowPhase_) Update_Glow();
    if (!Spin_trans || !Gamemanager::is_gaming) return;
    // Boulder may not have found its parts yet, so this asks until both are there. If they sit on
    // other nodes, the slower calls through the boulder go on serving.
    if (!enemy_ || !body_) enemy_ = boulder_->OwnEnemy(), body_ = boulder_->OwnBody();
    const bool alive = enemy_ && body_ ? Boulder::AliveAs(node(), *enemy_) : boulder_->IsAlive();
    if (!alive) return;
    const Vec2 velocity = enemy_ && body_ ? body_->velocity : boulder_->Velocity();
    // At 20 degrees a unit, speed 4 over 0.1 seconds turns it by 8 degrees.
    const float turn = length(velocity) * RollSpinK * Time::delta();
    Spin_trans->setRotation(Spin_trans->rotation() + (velocity.x >= 0 ? -turn : turn));
}

void BoulderLook::appear() {
    if (Spin_trans) Spin_trans->setRotation(0);
    // A crowd may have hidden it in this boulder's last life.
    if (Shadow) Shadow->setEnabled(true);
    setGlow(false);
    clearFlash();
    if (spriteRenderer) restart(popping_, popIn());
}

void BoulderLook::fit(int tier, float scale) {
    // The bar grows with the boulder, so it is shrunk to match: 1.4 at scale 2 is set to 0.7 and
    // shows as 1.4.
    if (const Enemy_Slider* bar = boulder_->enemy->Slider) bar->node().setScale(SliderWorldScale / scale);
    if (!spriteRenderer) return;
    const float artScale = Spin_trans ? Spin_trans->scale().x : 1;
    const float halfWidth = spriteRenderer->localRect().size().x / 2 * artScale * scale;
    // Stored before the outline check, so ArtRadius also works without an outline.
    artRadius_ = halfWidth;
    if (!Outline_renderer) return;
    const float thickness = std::max(Pick(OutlineTierThickness, tier, 0.f), 0.f);
    // A half width of 0.6 with a thickness of 0.12 scales the outline to 1.2, leaving a rim of
    // 0.12 in the world.
    Outline_renderer->node().setScale(halfWidth > 0.0001f ? 1 + thickness / halfWidth : 1);
}

void BoulderLook::setSprite(Sprite sprite) {
    for (SpriteRenderer* renderer : {spriteRenderer, Outline_renderer})
        if (renderer) renderer->sprite = sprite;
}

void BoulderLook::setGlow(bool on) {
    // The random phase keeps glowing boulders from pulsing in step.
    glowPhase_ = on ? std::optional(cosmeticRandom(0, 1)) : std::nullopt;
    Update_Glow();
}

void BoulderLook::Update_Glow() {
    if (!Outline_renderer) return;
    Color color = OutlineColor;
    if (glowPhase_) {
        const float level = clamp01(GlowBrightness);
        // A period near zero gives no pulse: a quarter cycle is the sine's peak, so the glow stays
        // at GlowAlphaMax.
        const double cycle = GlowPulsePeriod > 0.01f ? Time::time() / GlowPulsePeriod + *glowPhase_ : 0.25;
        const auto pulse = static_cast<float>(0.5 + 0.5 * std::sin(2 * pi * cycle));
        color = {level, level, level, lerp(GlowAlphaMin, GlowAlphaMax, pulse)};
    }
    Outline_renderer->flash = color.withAlpha(1);
    Outline_renderer->color.a = color.a;
}

Step BoulderLook::popIn() {
    co_await scaleSkin(PopFrom, PopOvershoot, PopUpTime);
    co_await scaleSkin(PopOvershoot, 1, PopDownTime);
    // The last frame can run past the duration, and a zero duration sets no scale at all, so the
    // skin is put at exactly 1.
    spriteRenderer->node().setScale(1);
}

Step BoulderLook::scaleSkin(float from, float to, float duration) {
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::delta();
        spriteRenderer->node().setScale(lerp(from, to, elapsed / duration));
        co_await nextFrame();
    }
}

void BoulderLook::flashHit() {
    if (!spriteRenderer || !live() || Time::unscaledTime() < flashBlockUntil_) return;
    // Only the first hit of an unbroken flash sets the start; later hits prolong the flash but not
    // its limit.
    if (!flashing_.running()) flashOnSince_ = Time::unscaledTime();
    restart(flashing_, flash());
}

// On real time, or a hit stop would leave the boulder white.
Step BoulderLook::flash() {
    spriteRenderer->flash = HitFlashColor.withAlpha(HitFlashStrength);
    for (float elapsed = 0; elapsed < HitFlashTime; elapsed += Time::unscaledDelta()) {
        // Hits every 0.05 seconds keep a 0.07 flash alive until 0.25 after the first; then it goes
        // dark and ignores hits for 0.12. A limit of 0 or less turns this off.
        if (HitFlashMaxOn > 0 && Time::unscaledTime() - flashOnSince_ >= HitFlashMaxOn) {
            flashBlockUntil_ = Time::unscaledTime() + HitFlashRefractory;
            break;
        }
        co_await nextFrame();
    }
    clearFlash();
}

void BoulderLook::clearFlash() {
    if (spriteRenderer) spriteRenderer->flash.a = 0;
}

} // namespace qv
