/*
 * Plays the feedback for hits and breaks: particles, sound, camera shake, vibration and a brief
 * slowdown called a hit stop. It also applies the faster speed of replayed stages. Hit stop and
 * round speed both write the global time scale, so the hit stop is always undone before the round
 * speed is set or cleared. Disabling the component gives back the time scale and the camera
 * position.
 */
#include "game/battle/battle_effects.h"

#include "base/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/battle/particle_polling.h"
#include "game/battle/road.h"
#include "game/battle/side_round.h"
#include "game/battle/stage_art.h"
#include "game/boot/gamemanager.h"
#include "game/boot/vibration_helper.h"
#include "game/settings/setting_system.h"
#include "game/sound/sound_manager.h"

namespace qv {
namespace {

constexpr int bigBreakVibrationMs = 30;

bool timeIsFrozen() {
    return Time::scale() <= 0.01f;
}

// The size relative to what is normal for the tier: a scale of 1.2 against a nominal 0.8 gives
// 1.5. A nominal near 0 counts as normal size instead of being divided by.
float sizeWithinTier(int tier, float worldScale) {
    const float nominal = StageBalance::TierScale(tier);
    return nominal > 0.0001f ? worldScale / nominal : 1;
}

} // namespace

REGISTER_COMPONENT(BattleEffects)

// Rubble comes to rest on the slope instead of falling through it.
void BattleEffects::onStart() {
    if (!Particle_Polling::instance_stone) return;
    // One GroundTop is shared by all the stone systems, and their callbacks keep it alive.
    const auto ground = std::make_shared<GroundTop>();
    for (ParticleSystem* stones : Particle_Polling::instance_stone->_particleSystem)
        stones->groundHeight = [ground](float x) { return ground->at(x); };
}

void BattleEffects::onDisable() {
    // The order matters: the hit stop restores the scale it found, then the round speed resets it.
    // The shake is stopped before the camera goes back, so no later step moves it again.
    ClearHitStop();
    ClearRoundSpeed();
    shake_.stop();
    endShake();
}

void BattleEffects::Play_HitFX(Vec2 pos, int tier) {
    Emit_Rubble(pos, FX_HitRubbleCount);
    HitStop(HitStopFor(StageBalance::TierScale(tier), FX_HitStopHitPerScale));
}

void BattleEffects::Play_BreakFX(Vec2 pos, int tier, float worldScale) {
    const float size = sizeWithinTier(tier, worldScale);
    Sound_manager::PlaySfx(SfxType::Pop, {}, Pick(FX_BreakPitch, tier, 1.f));
    // Mining side rounds get the sound and their own amount of rubble, without cloud, shake, hit
    // stop or vibration.
    if (round().MineMode() && round().sideRound)
        return Emit_Rubble(pos, ScaledCount(round().sideRound->rubbleCount(), size));
    Play_CrackFX(pos, tier, worldScale);
    Shake(size * Pick(FX_ShakeAmp, tier, 0.1f), Pick(FX_ShakeTime, tier, 0.1f));
    HitStop(HitStopFor(worldScale, FX_HitStopPerScale));
    if (tier == 0 && FX_VibrateOnBigBreak) VibrationHelper::VibrateShort(bigBreakVibrationMs);
}

void BattleEffects::Play_CrackFX(Vec2 pos, int tier, float worldScale) {
    const float size = sizeWithinTier(tier, worldScale);
    Emit_Rubble(pos, ScaledCount(Pick(FX_RubbleCount, tier, 5), size));
    Emit_Cloud(pos, ScaledCount(Pick(FX_CloudCount, tier, 3), size));
}

void BattleEffects::Emit_Rubble(Vec2 pos, int count) {
    if (count <= 0) return;
    Particle_Polling* group = Particle_Polling::instance_stone;
    if (!group && !std::exchange(warnedOfNoStones_, true))
        logWarning("[Boulder_manager] Stone_Polling(Particle_index 3)이 씬에 없습니다. "
                   "경사와 충돌하지 않는 흙 파티클로 대체합니다.");
    // Dust stands in when there are no stones, and the warning above is logged only once.
    if (!group) group = Particle_Polling::instance_dust;
    if (group) group->Spawn(pos, count, RubbleColor());
}

void BattleEffects::Emit_Cloud(Vec2 pos, int count) {
    if (Particle_Polling* group = Particle_Polling::instance_cloud) group->Spawn(pos, count);
}

// A positive count never shrinks to nothing: 5 at a factor of 0.05 still gives 1.
int BattleEffects::ScaledCount(int count, float k) {
    return count <= 0 ? 0 : std::max(1, roundToInt(static_cast<float>(count) * k));
}

Color BattleEffects::RubbleColor() const {
    const int index = StageArt::ArtIndex(round().art().ArtStage());
    if (!FX_RubbleMatchBoulder || index < 0 || index >= std::ssize(FX_RubbleTints)) return {};
    const Color tint = FX_RubbleTints[index];
    // Brightness is applied first and the table's own alpha put back after it. A tint with no
    // alpha means the default colour.
    return tint.a > 0 ? (tint * FX_RubbleTintBrightness).withAlpha(tint.a) : Color();
}

void BattleEffects::Shake(float amp, float time) {
    if (amp <= 0 || time <= 0 || !SettingSystem::IsShakeEnabled()) return;
    // The rest position is taken only when the target is first found, so an overlapping shake
    // cannot mistake a displaced camera for its rest.
    if (!shakeTarget_) {
        const Camera* camera = ShakeCam ? ShakeCam.get() : Camera::main();
        if (!camera) return;
        shakeTarget_ = &camera->node();
        shakeRest_ = shakeTarget_->position();
    }
    // Overlapping shakes do not add up: the stronger reach and the longer time win, up to the cap.
    // Replay speed shortens the time, so 0.4 s at double speed lasts 0.2 s.
    shakeAmp_ = std::min(std::max(amp, shakeAmp_), FX_ShakeAmpCap);
    shakeTotal_ = shakeLeft_ = std::max(shakeLeft_, time / MainRoundSpeed());
    // A running shake reads the new values from the members and needs no restart.
    if (!shake_.running()) restart(shake_, shaking());
}

Step BattleEffects::shaking() {
    while (shakeLeft_ > 0 && shakeTarget_) {
        // Counted in unscaled time, so a hit stop does not stretch the shake.
        shakeLeft_ -= Time::unscaledDelta();
        const float fade = clamp01(shakeLeft_ / shakeTotal_);
        // The square root spreads the offsets evenly over a disc instead of crowding its centre.
        // The fade is squared, so at half time the reach is down to a quarter.
        const float reach = std::sqrt(cosmeticRandom(0, 1)) * fade * fade * shakeAmp_;
        shakeTarget_->setPosition(shakeRest_ + direction(cosmeticRandom(0, 360)) * reach);
        co_await nextFrame();
    }
    endShake();
}

void BattleEffects::endShake() {
    if (shakeTarget_) shakeTarget_->setPosition(shakeRest_);
    // Cleared because Shake keeps the larger of old and new values, and the next shake would
    // inherit these.
    shakeAmp_ = shakeLeft_ = shakeTotal_ = 0;
}

// A stop below the minimum is dropped, not lengthened; one above the maximum is cut to it.
float BattleEffects::HitStopFor(float worldScale, float perScale) const {
    const float duration = worldScale * perScale;
    return !FX_HitStopEnabled || perScale <= 0 || duration < FX_HitStopMin
               ? 0
               : std::min(duration, FX_HitStopMax);
}

void BattleEffects::HitStop(float duration) {
    // A stop already running is not extended. Starting another would save the slowed scale as the
    // one to restore.
    if (duration <= 0 || !live() || scaleBeforeHitStop_ || timeIsFrozen() ||
        Time::unscaledTime() < nextHitStop_)
        return;
    nextHitStop_ = Time::unscaledTime() + FX_HitStopCooldown;
    scaleBeforeHitStop_ = Time::scale();
    // Multiplies the current scale, so a replay at 2 with a factor of 0.1 slows to 0.2.
    Time::setScale(Time::scale() * std::clamp(FX_HitStopScale, 0.01f, 1.f));
    // Timed in real time; in game time the slowdown would lengthen its own wait.
    hitStop_ = afterReal(duration, [this] { ClearHitStop(); });
}

void BattleEffects::ClearHitStop() {
    hitStop_.stop();
    // Emptying the saved scale makes a second call do nothing.
    if (const auto scale = std::exchange(scaleBeforeHitStop_, std::nullopt)) Time::setScale(*scale);
}

float BattleEffects::MainRoundSpeed() const {
    const bool replaying =
        round().Mode == RoundMode::Main && Gamemanager::is_gaming && StageProgress::isReplay();
    return replaying ? round().replaySpeed() : 1;
}

void BattleEffects::ApplyRoundSpeed() {
    if (timeIsFrozen()) return;
    if (MainRoundSpeed() <= 1) return ClearRoundSpeed();
    // Otherwise a pending hit stop would later put its older scale back over the round speed.
    ClearHitStop();
    Time::setScale(MainRoundSpeed());
    roundSpeedApplied_ = true;
}

void BattleEffects::ClearRoundSpeed() {
    // Resets the scale only if ApplyRoundSpeed set it, so a scale set elsewhere is left alone.
    if (!std::exchange(roundSpeedApplied_, false)) return;
    ClearHitStop();
    Time::setScale(1);
}

} // namespace qv
