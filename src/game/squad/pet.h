#pragma once

#include "engine/motion/tween.h"
#include "engine/physics/body.h"
#include "engine/render/sprite_renderer.h"

namespace qv {

// The endless squash of a pet at rest, on a node whose rest scale is 1.
Tween idleBoing(Node& body, float squash, float halfPeriod);

// One pet on the field: its poses and their animation. Pet_Ingame_manager steers it.
class Pet final : public Component {
public:
    Ref<Body> rb;
    // The distance behind the anchor, and to its side.
    Vec2 FormationSlot{0};
    bool IsMoving = false;
    float orbitAngle = 0;

    Vec2 position() const { return node().worldPosition(); }
    bool IsKnockedOut() const { return state_ >= State::Flying; }
    bool IsAwaitingRespawn() const { return state_ == State::Gone; }

    void Reload(int num);
    void Warp(Vec2 position);
    // Each fixed step. It rolls only while it really gets anywhere, short of a warp.
    void drive(Vec2 velocity, float warpSpeed);
    void stand();

    void KnockOut(Vec2 flyDir);
    void RespawnAt(Vec2 position);
    void PlayCower();
    void StopCower();

private:
    enum class State { Still, Idle, Rolling, Cowering, Flying, Gone, Popping };

    void onDisable() override { enter(State::Still); }

    // Ends every animation and takes that state's pose, at rest.
    void enter(State state);
    void SetWalking(bool walking);
    void StartRoll();
    void halt();

    // The ball's centre; its parent holds the rest pose.
    Ref<Node> body;
    Ref<SpriteRenderer> BodyRenderer;
    Ref<Node> shadow;
    // The feet of the standing poses, from the centre.
    Vec2 feet{0};
    float RollDuration = 0.5f, RollBobHeight = 0.12f, RollBobDuration = 0.16f, UprightDuration = 0.18f;
    float IdleSquash = 0.06f, IdleBoingDuration = 0.4f;
    float KnockOutTime = 0.5f, KnockOutDistance = 6, KnockOutSpins = 2, RespawnPopTime = 0.25f;
    FIELDS(rb, body, BodyRenderer, shadow, feet, RollDuration, RollBobHeight, RollBobDuration,
           UprightDuration, IdleSquash, IdleBoingDuration, KnockOutTime, KnockOutDistance, KnockOutSpins,
           RespawnPopTime)

    State state_ = State::Still;
    Sprite idlePose_, rollPose_, cowerPose_;
    // -1 is clockwise.
    float rollSign_ = -1;
    Vec2 lastPosition_{0};
};

} // namespace qv
