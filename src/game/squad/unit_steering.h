#pragma once

#include "game/squad/unit.h"

namespace qv {

class FloatingJoystick;

// Walks a unit toward one goal a frame: the joystick's, its slot's, or that of a stroll or a panic.
class UnitSteering final : public UnitPart {
public:
    // What it last asked of its body, before the road's edges had their say.
    Vec2 autoSmoothVelocity{0};

    // The frame's movement while a round is played.
    void move();
    // Drops its goal and eases to a stop; its neighbours still push it.
    void halt();
    void HandlePanic();
    void ClearAutoTarget();
    // Strolling or panicking in this frame.
    bool idling() const { return idleFrame_ == Time::frameCount(); }

    void Warp(Vec2 position);
    void WarpToSceneStart();

private:
    struct Gait {
        float arriveRadius = 0.3f, speedMul = 1;
        bool decelerate = true;
    };

    void onStart() override;

    Vec2 JoystickDirRaw();
    void HandleManualMove(Vec2 direction);
    void HandleSquadMove();
    void moveOnFlatMap();
    void HandleIdleWander(Vec2 center);
    void lookAround();
    void ClearWander();
    bool TryBossRetreat();

    void MoveTowardPoint(Vec2 goal, Gait gait);
    void StopPlanar();
    // Eases from one velocity toward the wanted one plus the neighbours' push.
    void steer(Vec2 from, Vec2 wanted, float rate);
    void SetPlanarVel(Vec2 velocity);
    // Toward the target, or without one toward `x`.
    void face(float x);

    float AutoDecelerationRange = 2, PhysicsVelClamp = 1.5f, ManualDeadZone = 0.2f;
    FIELDS(AutoDecelerationRange, PhysicsVelClamp, ManualDeadZone)

    Ref<FloatingJoystick> joystick_;
    float speedJitter_ = 1, arriveRadius_ = 0.3f;
    std::optional<Vec2> wanderGoal_;
    double wanderDwellUntil_ = 0, wanderGiveUpAt_ = 0, lookNextAt_ = 0, panicRepickAt_ = 0;
    bool lookingBack_ = false, bossRetreating_ = false;
    std::optional<std::int64_t> idleFrame_, panicFrame_;
    Vec2 panicHome_{0}, panicGoal_{0};
};

} // namespace qv
