/*
 * Animates a pet as a state machine. Each change goes through enter, which ends the running
 * tweens, or is made by a tween that completes. While the pet is driven, its real movement
 * switches it between rolling and idling. A knocked-out pet flies off, is gone when the flight
 * ends and pops back in on respawn.
 */
#include "game/squad/pet.h"

#include "base/random.h"
#include "game/pets/pet_system.h"

namespace qv {
namespace {

constexpr float ANIM_SPEED_THRESHOLD = 0.4f;
constexpr float CowerSquash = 0.18f, CowerDrop = 0.2f, CowerCrouchTime = 0.15f;
constexpr float CowerShakeX = 0.07f, CowerShakeTime = 0.045f, CowerTilt = 2.5f, CowerStartJitter = 0.12f;

} // namespace

REGISTER_COMPONENT(Pet)

Tween idleBoing(Node& body, float squash, float halfPeriod) {
    // One leg of the yoyo takes halfPeriod. A squash of 0.06 swings the scale between (1, 1) and
    // (0.94, 1.06).
    return tweenScale(body, {1 - squash, 1 + squash}, std::max(halfPeriod, 0.05f))
        .ease(Ease::InOutSine)
        .loops(-1, Loop::Yoyo);
}

void Pet::Reload(int num) {
    const Sprite portrait = PetSystem::GetPetSprite(num);
    const auto pose = [&](const char* suffix) {
        return portrait ? Sprite::find(portrait->name + suffix) : Sprite();
    };
    idlePose_ = pose("_Idle");
    rollPose_ = pose("_Roll");
    cowerPose_ = pose("_Cower");
    enter(State::Still);
}

void Pet::enter(State state) {
    state_ = state;
    // Must come before the resets, or a running tween would write over them. The node has tweens
    // too: the knock-out flight moves it and not the body.
    killTweens(*body);
    killTweens(node());
    body->setPosition(Vec2(0));
    body->setScale(1);
    body->setRotation(0);

    const bool tucked = state == State::Rolling || state == State::Flying;
    BodyRenderer->sprite = tucked ? rollPose_ : state == State::Cowering ? cowerPose_ : idlePose_;
    BodyRenderer->node().setPosition(tucked ? Vec2(0) : feet);
    shadow->setScale(state == State::Flying ? 0 : 1);
}

void Pet::halt() {
    rb->velocity = Vec2(0);
    IsMoving = false;
}

void Pet::Warp(Vec2 position) {
    rb->setPosition(position);
    halt();
    enter(State::Still);
}

void Pet::drive(Vec2 velocity, float warpSpeed) {
    rb->velocity = velocity;
    const Vec2 here = rb->position();
    // Measured from the ground covered since the last step and not from the velocity asked for, so
    // a blocked pet stands up.
    const float speed = distance(std::exchange(lastPosition_, here), here) / Time::fixedDelta;
    SetWalking(speed > ANIM_SPEED_THRESHOLD && speed <= warpSpeed);

    const float sign = velocity.x > 0 ? -1 : 1;
    // Nearly vertical movement keeps the present roll direction, so that tiny sideways changes do
    // not restart the roll.
    if (state_ != State::Rolling || std::abs(velocity.x) < 0.05f) return;
    if (std::exchange(rollSign_, sign) != sign) StartRoll();
}

void Pet::stand() {
    halt();
    SetWalking(false);
}

void Pet::SetWalking(bool walking) {
    // Depends on the order of State: from Cowering on, walking must not interrupt the animation.
    if (state_ >= State::Cowering || state_ == (walking ? State::Rolling : State::Idle)) return;
    if (walking) return StartRoll();

    // Read before enter clears it. A rotation of 350 becomes -10, so the pet rights itself the
    // short way.
    const float lean = std::remainder(body->rotation(), 360.f);
    enter(State::Idle);
    body->setRotation(lean);
    tweenRotation(*body, 0, std::max(UprightDuration, 0.02f)).ease(Ease::OutBack).onComplete([this] {
        idleBoing(*body, IdleSquash, IdleBoingDuration);
    });
}

void Pet::StartRoll() {
    const float angle = std::remainder(body->rotation(), 360.f);
    enter(State::Rolling);
    body->setRotation(angle);
    BodyRenderer->flipX = rollSign_ > 0;
    tweenRotation(*body, angle + rollSign_ * 360, std::max(RollDuration, 0.05f)).ease(Ease::Linear).loops(-1);
    tweenPosition(*body, {0, RollBobHeight}, std::max(RollBobDuration, 0.02f)).loops(-1, Loop::Yoyo);
}

void Pet::KnockOut(Vec2 flyDir) {
    // Popping counts as knocked out as well, so a new hit has no effect until the pop has ended.
    if (IsKnockedOut()) return;
    halt();
    enter(State::Flying);
    tweenWorldPosition(node(), position() + normalized(flyDir) * KnockOutDistance, KnockOutTime);
    tweenRotation(*body, KnockOutSpins * (flyDir.x >= 0 ? -360 : 360), KnockOutTime);
    tweenScale(*body, 0.f, KnockOutTime).ease(Ease::InQuad).onComplete([this] { state_ = State::Gone; });
}

void Pet::RespawnAt(Vec2 position) {
    if (!IsAwaitingRespawn()) return;
    Warp(position);
    // Set after Warp, which leaves the state at Still.
    state_ = State::Popping;
    body->setScale(0);
    tweenScale(*body, 1.f, std::max(RespawnPopTime, 0.02f)).ease(Ease::OutBack).onComplete([this] {
        state_ = State::Still;
    });
}

void Pet::PlayCower() {
    if (state_ >= State::Cowering) return;
    halt();
    enter(State::Cowering);
    tweenScale(*body, {1 + CowerSquash, 1 - CowerSquash}, CowerCrouchTime);
    const auto shake = [this](float t) {
        // As t goes from 0 to 1, side goes from 1 to -1, which swings the offset and the tilt from
        // one side to the other.
        const float side = 1 - 2 * t;
        body->setPosition({CowerShakeX * side, -CowerDrop});
        body->setRotation(CowerTilt * side);
    };
    tween(*body, CowerShakeTime, shake)
        .ease(Ease::InOutSine)
        .delay(cosmeticRandom(0, CowerStartJitter))
        .loops(-1, Loop::Yoyo);
}

void Pet::StopCower() {
    if (state_ == State::Cowering) enter(State::Still);
}

} // namespace qv
