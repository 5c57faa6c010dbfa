/*
 * Turns a unit's current motion into a pose for its nodes. begin() switches the motion, sets the
 * clock back and shows the rest pose; animate() then advances the clock, and hopPose() or
 * walkPose() computes the pose for show() to write. The knock-out flight runs beside this as
 * tweens on the component's own node and on Pivot_trans, so land() has to undo what flyOff()
 * changed.
 */
#include "game/squad/unit_look.h"

#include "base/random.h"
#include "game/boot/game_root.h"
#include "game/skins/skin_system.h"
#include "game/squad/unit_manager.h"

namespace qv {
namespace {

constexpr float FaceFlipDeadZone = 2;
constexpr float CelebrateJumpHeight = 2, CelebrateSquash = 0.1f, CelebrateTiltAngle = 6;
constexpr float CelebrateRiseTime = 0.22f, CelebrateFallTime = 0.18f, CelebrateSquatTime = 0.08f;
constexpr float CelebrateHold = 0.12f, CelebrateStartJitter = 0.35f;
constexpr float hopTime = 3 * CelebrateSquatTime + CelebrateRiseTime + CelebrateFallTime + CelebrateHold;

// Every other beat leans the other way.
float leanOfBeat(float clock, float beat) {
    return std::fmod(clock, 2 * beat) < beat ? 1 : -1;
}

// Squat, rise, fall, squash on landing, settle, pause.
UnitLook::Pose hopPose(float clock) {
    const float tilt = CelebrateTiltAngle * leanOfBeat(clock, hopTime);
    // A clock still negative from the start delay counts as 0, which yields the rest pose until
    // the delay has run out.
    float time = std::fmod(std::max(clock, 0.f), hopTime), t = 0;
    // Takes the phases off the time one after another; the one that brings it below zero is
    // current, so the calls must stand in playing order. At clock 0.2 the squat leaves 0.12, and
    // the rise is at t = 0.12 / 0.22, about 0.55.
    const auto during = [&](float duration) {
        t = time / duration;
        time -= duration;
        return time < 0;
    };

    if (during(CelebrateSquatTime)) return {.stretch = -CelebrateSquash * eased(Ease::OutQuad, t)};
    if (during(CelebrateRiseTime)) {
        const float up = eased(Ease::OutQuad, t);
        // The stretch goes from -0.1, where the squat ended, to 0.1, where the fall starts, so the
        // phases join without a jump.
        return {CelebrateJumpHeight * up, CelebrateSquash * (2 * up - 1), tilt * eased(Ease::OutSine, t),
                40 * up};
    }
    if (during(CelebrateFallTime)) {
        const float up = 1 - eased(Ease::InQuad, t);
        return {CelebrateJumpHeight * up, CelebrateSquash * up, tilt * (1 - eased(Ease::InSine, t)), 40 * up};
    }
    if (during(CelebrateSquatTime)) return {.stretch = -CelebrateSquash * eased(Ease::OutQuad, t)};
    if (during(CelebrateSquatTime)) return {.stretch = -CelebrateSquash * (1 - eased(Ease::OutBack, t))};
    return {};
}

} // namespace

REGISTER_COMPONENT(UnitLook)

void UnitLook::Skin_Reload() {
    const Sprite body = GameRoot::Instance().skinSystem().Skin_Bone_return();
    if (!body) return;
    const std::string skin = body->name.substr(0, body->name.rfind('_') + 1);
    for (SpriteRenderer* part : skinParts) part->sprite = Sprite::named(skin + part->node().name());
}

void UnitLook::setFacingLeft(bool left) {
    Pivot_trans->setScale({left ? -1 : 1, 1});
}

void UnitLook::FaceTowardX(float worldX) {
    const float aside = worldX - unit_->position().x;
    if (std::abs(aside) >= FaceFlipDeadZone) setFacingLeft(aside < 0);
}

void UnitLook::SetWalking(bool walking) {
    const Motion wanted = walking || Unit_manager::is_ForceWalk ? Motion::Walk : Motion::Rest;
    // Beginning a motion that already runs would set its clock back on every call and freeze the
    // walk at its start.
    if (motion_ != wanted && !hopping()) begin(wanted);
}

void UnitLook::ResetWalkMotion() {
    if (motion_ == Motion::Walk) begin(Motion::Rest);
}

void UnitLook::startHopping() {
    begin(Motion::Hop, cosmeticRandom(0, CelebrateStartJitter));
}

void UnitLook::stopHopping() {
    if (hopping()) begin(Motion::Rest);
}

void UnitLook::begin(Motion motion, float delay) {
    motion_ = motion;
    clock_ = -delay;
    // animate() does nothing at rest, so without this the last pose of the old motion would stay.
    show({});
}

void UnitLook::animate() {
    if (motion_ == Motion::Rest) return;
    clock_ += Time::delta();
    show(hopping() ? hopPose(clock_) : walkPose());
}

UnitLook::Pose UnitLook::walkPose() const {
    const float half = std::max(WalkStepDuration, 0.02f);
    // Goes up and down once in 2 * half seconds: with half = 0.18 it is 0.5 at 0.09, 1 at 0.18 and
    // 0 again at 0.36. The lean changes sign at that zero, so the body does not snap over.
    const float rise = 1 - std::abs(std::fmod(clock_, 2 * half) / half - 1);
    const float up = eased(Ease::OutQuad, rise), lean = leanOfBeat(clock_, 2 * half);
    return {WalkBobHeight * up, WalkSquash * up, WalkTiltAngle * lean * eased(Ease::InOutSine, rise),
            WalkStride * lean * up};
}

void UnitLook::show(const Pose& pose) {
    WalkMotionTarget->setPosition({0, pose.lift});
    WalkMotionTarget->setScale({1 - pose.stretch, 1 + pose.stretch});
    WalkMotionTarget->setRotation(pose.tilt);
    WalkGunTarget->setPosition({0, pose.lift});
    frontHip->setRotation(pose.stride);
    backHip->setRotation(-pose.stride);
    tailJoint->setRotation(pose.stride / 3);
}

void UnitLook::flyOff(float side, Callback gone) {
    ResetWalkMotion();
    // Stored before the early return, since land() restores it after a flight of no length as
    // well.
    scaleBeforeFlight_ = node().scale();
    if (KnockOutTime <= 0) return gone();

    shadow->setActive(false);
    head->setEnabled(false);
    dazedHead->setEnabled(true);
    const Vec2 away = unit_->position() + Vec2(side * KnockOutDistance, KnockOutRise);
    flight_ =
        sequence(*this)
            .append(tweenWorldPosition(node(), away, KnockOutTime))
            .join(tweenScale(node(), scaleBeforeFlight_ * KnockOutEndScale, KnockOutTime).ease(Ease::InQuad))
            .join(tweenRotation(*Pivot_trans, KnockOutSpins * side * -360, KnockOutTime).ease(Ease::Linear))
            .onComplete(std::move(gone));
}

void UnitLook::land() {
    // A flight still running would go on writing the scale and rotation restored below. The
    // position is not restored, so the caller has to place the unit.
    flight_.kill();
    node().setScale(scaleBeforeFlight_);
    Pivot_trans->setRotation(0);
    shadow->setActive(true);
    head->setEnabled(true);
    dazedHead->setEnabled(false);
}

} // namespace qv
