/*
 * Turns one unit's situation into a velocity for its body each frame. Stick input comes first;
 * without it the unit goes to its squad slot, strolls around it while idle, panics, or backs away
 * from the boss's meteor. Whichever goal wins, steer() adds the neighbours' push and caps the
 * speed, and SetPlanarVel() hands the result to the body. Goals and timers kept between frames let
 * a stroll or a panic run on.
 */
#include "game/squad/unit_steering.h"

#include "base/random.h"
#include "engine/physics/physics.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/modes/boss_manager.h"
#include "game/modes/monster_manager.h"
#include "game/squad/joystick_ui.h"
#include "game/squad/unit_band.h"
#include "game/squad/unit_look.h"
#include "game/squad/unit_manager.h"
#include "game/squad/unit_targeting.h"
#include "game/ui/page_router.h"

namespace qv {
namespace {

constexpr float FlatFollowArriveRadius = 1.5f;
constexpr float WanderArriveRadius = 0.8f, WanderGiveUpTime = 4, WanderCrossRatio = 0.4f;
constexpr float BossRetreatClearance = 6, BossRetreatSlack = 1;
constexpr float PanicRadius = 8.4f, PanicSpeedMul = 1.4f, PanicArriveRadius = 0.4f;
constexpr float PanicRepickMin = 0.25f, PanicRepickMax = 0.65f, PanicGoalMinRatio = 0.55f, PanicCrossMax = 2;

Vec2 randomDirection() {
    return direction(Random::range(0.f, 360.f));
}

float spawnX() {
    return Boulder_manager::instance->SpawnPos().x;
}

} // namespace

REGISTER_COMPONENT(UnitSteering)

void UnitSteering::onStart() {
    // Each unit keeps its own pace and arrival distance, so that a squad sent off together does
    // not move as one block; a jitter of 0.05 gives 0.95 to 1.05 of the speed.
    const UnitSquad& squad = unit_->manager->Squad;
    speedJitter_ = Random::range(1 - squad.SpeedJitter, 1 + squad.SpeedJitter);
    arriveRadius_ = Random::range(squad.ArriveRadiusMin, squad.ArriveRadiusMax);
}

Vec2 UnitSteering::JoystickDirRaw() {
    if (!joystick_) joystick_ = Joystick_UI::findJoystick();
    // Below the dead zone the answer is exactly zero, which move() relies on to tell that the
    // stick is free.
    if (!joystick_ || length(joystick_->Direction()) < ManualDeadZone) return Vec2(0);
    return joystick_->Direction();
}

void UnitSteering::move() {
    Unit_manager& manager = *unit_->manager;
    const Vec2 input = JoystickDirRaw();
    if (input == Vec2(0)) {
        manager.Clear_RallyLeader(*unit_);
        return HandleSquadMove();
    }
    if (unit_->ManualControl) manager.Set_RallyLeader(*unit_);
    manager.Squad.NotifyManualInput();
    if (Battlefield::page() == UI_type::Monster && Monster_manager::instance())
        Monster_manager::instance()->Notify_UnitControlled();
    HandleManualMove(input);
}

void UnitSteering::HandleManualMove(Vec2 direction) {
    // Normalized, so a half-tilted stick walks at full speed. It eases from the velocity last
    // asked for, not the body's, so a road edge that stops the body does not slow the request.
    steer(autoSmoothVelocity, normalized(direction) * unit_->MoveSpeed(), 12);
    unit_->look->SetWalking(true);
    face(unit_->position().x + direction.x * 100);
}

void UnitSteering::HandleSquadMove() {
    if (!Boulder_manager::instance) return StopPlanar();
    if (Battlefield::isFlatMap()) return moveOnFlatMap();

    UnitSquad& squad = unit_->manager->Squad;
    if (squad.State == UnitSquad::SquadState::Manual) {
        StopPlanar();
        return face(unit_->position().x);
    }
    const UnitSquad::Slot slot = squad.SlotWorld(*unit_);
    const Vec2 goal =
        unit_->band->RoadPreferredInRow(unit_->band->Clamp_MoveRange(slot.position), slot.tangent);
    if (squad.State == UnitSquad::SquadState::Idle) return HandleIdleWander(goal);

    // An old stroll must not resume when the squad falls idle again.
    ClearWander();
    if (Time::time() < unit_->DepartAt) {
        StopPlanar();
        return unit_->look->FaceTowardX(spawnX());
    }
    MoveTowardPoint(goal, {arriveRadius_});
    face(squad.Focus ? squad.Focus->position().x : spawnX());
}

void UnitSteering::moveOnFlatMap() {
    // The order matters: a panic overrides the boss retreat, and the retreat overrides the slot.
    if (Battlefield::unitsPanicking()) return HandlePanic();
    if (Battlefield::page() == UI_type::Boss && TryBossRetreat()) return;

    const UnitSquad& squad = unit_->manager->Squad;
    const Vec2 slot = squad.FlatSlotWorld(*unit_);
    if (!squad.FlatTrackX) return HandleIdleWander(slot);
    MoveTowardPoint(unit_->band->RoadPreferred(slot, true), {FlatFollowArriveRadius});
    face(*squad.FlatTrackX);
}

void UnitSteering::HandleIdleWander(Vec2 center) {
    // Stamped anew in each idle frame, so idling() turns false by itself on the first frame
    // without it.
    idleFrame_ = Time::frameCount();
    const Unit_manager& manager = *unit_->manager;
    if (manager.IdleWanderRadius <= 0) {
        MoveTowardPoint(center, {arriveRadius_});
        return face(spawnX());
    }

    const double now = Time::time();
    if (wanderGoal_ &&
        (distance(*wanderGoal_, unit_->position()) <= WanderArriveRadius || now >= wanderGiveUpAt_)) {
        wanderGoal_.reset();
        wanderDwellUntil_ = now + Random::range(manager.IdleWanderDwellMin, manager.IdleWanderDwellMax);
    }
    if (!wanderGoal_) {
        if (now < wanderDwellUntil_) return lookAround();
        // The root spreads goals evenly over the area instead of crowding the centre: with a
        // radius of 2, a draw of 0.25 gives a reach of 1 along x and 0.4 along y.
        const float reach = std::sqrt(Random::value()) * manager.IdleWanderRadius;
        const Vec2 stroll = randomDirection() * Vec2(reach, reach * WanderCrossRatio);
        wanderGoal_ = unit_->band->RoadPreferred(unit_->band->Clamp_MoveRange(center + stroll));
        wanderGiveUpAt_ = now + WanderGiveUpTime;
    }
    MoveTowardPoint(*wanderGoal_, {});
    face(wanderGoal_->x);
}

void UnitSteering::lookAround() {
    const Unit_manager& manager = *unit_->manager;
    if (Time::time() >= lookNextAt_) {
        lookingBack_ = Random::value() < manager.IdleLookBackChance;
        lookNextAt_ = Time::time() + std::max(manager.IdleLookInterval, 0.1f) * Random::range(0.5f, 1.5f);
    }
    StopPlanar();
    // To look back it faces the spawn's mirror image: from 3 with the spawn at 10, that is -4.
    face(lookingBack_ ? 2 * unit_->position().x - spawnX() : spawnX());
}

void UnitSteering::ClearWander() {
    wanderGoal_.reset();
    wanderDwellUntil_ = lookNextAt_ = 0;
}

void UnitSteering::HandlePanic() {
    idleFrame_ = Time::frameCount();
    // A stamp other than the last frame's means a new panic: it takes this spot as home, and the
    // zeroed timer forces a fresh goal below.
    if (std::exchange(panicFrame_, idleFrame_) != Time::frameCount() - 1) {
        panicHome_ = unit_->position();
        panicRepickAt_ = 0;
    }
    if (distance(panicGoal_, unit_->position()) <= PanicArriveRadius || Time::time() >= panicRepickAt_) {
        const float reach = PanicRadius * Random::range(PanicGoalMinRatio, 1.f);
        // Measured from home and not from where it stands, so repeated goals do not carry it off.
        panicGoal_ = unit_->band->RoadPreferred(panicHome_ + randomDirection() *
                                                                 Vec2(reach, std::min(reach, PanicCrossMax)));
        panicRepickAt_ = Time::time() + Random::range(PanicRepickMin, PanicRepickMax);
    }
    MoveTowardPoint(panicGoal_, {PanicArriveRadius, PanicSpeedMul, false});
    unit_->look->FaceTowardX(panicGoal_.x);
}

bool UnitSteering::TryBossRetreat() {
    const float meteorBottom = Boss_manager::instance() ? Boss_manager::instance()->MeteorBottomY()
                                                        : std::numeric_limits<float>::infinity();
    // Two lines keep it from dithering: with the meteor's bottom at 10, it starts back above 4 and
    // goes on until below 3. Without a boss manager both lines are infinite and it never starts.
    const float dangerLine = meteorBottom - BossRetreatClearance, safeLine = dangerLine - BossRetreatSlack;
    const Vec2 feet = unit_->position();
    bossRetreating_ = bossRetreating_ ? feet.y >= safeLine : feet.y > dangerLine;
    if (bossRetreating_) MoveTowardPoint(unit_->band->RoadPreferred({feet.x, safeLine}, true), {});
    return bossRetreating_;
}

void UnitSteering::MoveTowardPoint(Vec2 goal, Gait gait) {
    const Vec2 way = goal - unit_->position();
    const float left = length(way) - gait.arriveRadius;
    if (left < 0) return StopPlanar();

    const bool slowing = gait.decelerate && left < AutoDecelerationRange;
    // Slows to a fifth of the pace at the rim of the arrival circle, never to nothing, or it would
    // not get there: with 1 of 2 left, the pace is 0.6.
    const float pace = slowing ? lerp(0.2f, 1.f, smoothstep(left / AutoDecelerationRange)) : 1;
    steer(unit_->rb->velocity, normalized(way) * (speedJitter_ * pace * unit_->MoveSpeed() * gait.speedMul),
          8);
    unit_->look->SetWalking(true);
}

void UnitSteering::StopPlanar() {
    steer(unit_->rb->velocity, Vec2(0), 12);
    // Easing alone only nears zero, so the last of the speed is cut off, but only while no
    // neighbour pushes.
    if (lengthSquared(unit_->SeparationForce) < 0.0001f && lengthSquared(autoSmoothVelocity) < 0.01f)
        SetPlanarVel(Vec2(0));
    unit_->look->SetWalking(false);
}

void UnitSteering::steer(Vec2 from, Vec2 wanted, float rate) {
    const Vec2 velocity = lerp(from, wanted + unit_->SeparationForce, Time::delta() * rate);
    // Or the push of a whole squad standing on one spot could fling a cat through the road's edge.
    const float fastest = unit_->MoveSpeed() * std::max(PhysicsVelClamp, 0.1f);
    SetPlanarVel(length(velocity) > fastest ? normalized(velocity) * fastest : velocity);
}

void UnitSteering::SetPlanarVel(Vec2 velocity) {
    unit_->rb->velocity = autoSmoothVelocity = velocity;
}

void UnitSteering::ClearAutoTarget() {
    wanderGoal_.reset();
    autoSmoothVelocity = Vec2(0);
}

void UnitSteering::halt() {
    // StopPlanar() eases from the body's own velocity, so zeroing the smoothed one first does not
    // make the stop abrupt.
    ClearAutoTarget();
    StopPlanar();
}

void UnitSteering::face(float x) {
    const Collider* target = unit_->targeting->NearObj();
    unit_->look->FaceTowardX(target ? target->position().x : x);
}

// Whatever was planned for the old place goes too: the speed, the stroll, the departure time and
// the formation home.
void UnitSteering::Warp(Vec2 position) {
    unit_->rb->setPosition(position);
    SetPlanarVel(Vec2(0));
    unit_->look->setFacingLeft(false);
    ClearWander();
    unit_->DepartAt = 0;
    unit_->FormationHome.reset();
}

void UnitSteering::WarpToSceneStart() {
    Warp(unit_->SceneStartPos + Vec2(0, unit_->manager->SpawnRowScatter * unit_->DepthSlot));
}

} // namespace qv
