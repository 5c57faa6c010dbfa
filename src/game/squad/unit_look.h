#pragma once

#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"
#include "game/squad/unit.h"

namespace qv {

// A unit's body: its skin, its facing, and the walk, the victory hop and the knock-out flight.
class UnitLook final : public UnitPart {
public:
    void Skin_Reload();
    Node* Shadow() const { return shadow.get(); }

    void setFacingLeft(bool left);
    // Nothing changes for an x that is nearly its own.
    void FaceTowardX(float worldX);

    void SetWalking(bool walking);
    void ResetWalkMotion();
    void startHopping();
    void stopHopping();
    bool hopping() const { return motion_ == Motion::Hop; }
    // Once a frame.
    void animate();

    // `side` is 1 for the right and -1 for the left.
    void flyOff(float side, Callback gone);
    void land();

    // Away from the rest pose. A positive stretch is tall and thin; tilt and stride are degrees.
    struct Pose {
        float lift = 0, stretch = 0, tilt = 0, stride = 0;
    };

private:
    enum class Motion { Rest, Walk, Hop };

    void begin(Motion motion, float delay = 0);
    Pose walkPose() const;
    void show(const Pose& pose);

    Ref<Node> Pivot_trans, WalkMotionTarget, WalkGunTarget, shadow;
    // Each on a node named for the part of a skin that it shows: "Tail" shows "Skin_07_Tail".
    std::vector<Ref<SpriteRenderer>> skinParts;
    Ref<SpriteRenderer> head, dazedHead;
    Ref<Node> tailJoint, frontHip, backHip;
    float WalkStepDuration = 0.18f, WalkBobHeight = 0.5f, WalkSquash = 0.06f, WalkTiltAngle = 4,
          WalkStride = 35;
    float KnockOutTime = 0.6f, KnockOutDistance = 5, KnockOutRise = 6, KnockOutSpins = 2,
          KnockOutEndScale = 0.35f;
    FIELDS(Pivot_trans, WalkMotionTarget, WalkGunTarget, shadow, skinParts, head, dazedHead, tailJoint,
           frontHip, backHip, WalkStepDuration, WalkBobHeight, WalkSquash, WalkTiltAngle, WalkStride,
           KnockOutTime, KnockOutDistance, KnockOutRise, KnockOutSpins, KnockOutEndScale)

    Motion motion_ = Motion::Rest;
    // Seconds into the motion; negative before it sets in.
    float clock_ = 0;
    Tween flight_;
    Vec2 scaleBeforeFlight_{1};
};

} // namespace qv
