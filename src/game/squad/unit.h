#pragma once

#include "engine/scene/component.h"
#include "game/squad/unit_stats.h"

namespace qv {

class Body;
class Unit_manager;
class UnitBand;
class UnitBumps;
class UnitLook;
class UnitSteering;
class UnitTargeting;
class UnitWeapon;

// One cat of the squad. It holds its slot and its stats, and runs its parts in order each frame.
class Unit final : public Component {
public:
    // Every enabled unit.
    static inline std::vector<Unit*> Alive;

    float moveSpeed = 10, Attack_Length = 22, UnarmedStandRange = 26, VisionRange = 30, ApproachRatio = 0.8f;
    FIELDS(moveSpeed, Attack_Length, UnarmedStandRange, VisionRange, ApproachRatio)

    Ref<Unit_manager> manager;
    Ref<Body> rb;
    Ref<UnitBand> band;
    Ref<UnitSteering> steering;
    Ref<UnitTargeting> targeting;
    Ref<UnitWeapon> weapon;
    Ref<UnitLook> look;
    Ref<UnitBumps> bumps;

    // Its place in the squad, set by the manager and the front line.
    int IdleIndex = 0, IdleCount = 1;
    float DepthSlot = 0;
    bool ManualControl = false;
    Vec2 SceneStartPos{0}, SeparationForce{0};
    std::optional<Vec2> FormationHome;
    double DepartAt = 0;

    // Finds the parts on its node, before its first activation.
    void assemble(Unit_manager& owner);

    void Balance_Reload(int gunNum, const Gun_Info& info);
    void Balance_Reload_Unarmed();
    const UnitStats& stats() const { return stats_; }
    // -1 and null while unarmed.
    int GunNum() const { return gunNum_; }
    const Gun_Info* gunInfo() const { return gunInfo_; }
    bool IsUnarmed() const { return !gunInfo_; }
    float MoveSpeed() const { return moveSpeed * stats_.moveSpeedMult; }
    float AttackRange() const {
        return IsUnarmed() ? UnarmedStandRange : Attack_Length * stats_.attackRangeMult;
    }

    // Its feet.
    Vec2 position() const { return node().worldPosition(); }
    bool standing() const { return live() && !knockedOut_; }

    void Eliminate(Vec2 hitSource);
    void Eliminate() { Eliminate(position() + Vec2(1, 0)); }
    // Flies off and deactivates itself, which also ends the knock-out.
    void PlayKnockOut(Vec2 hitSource);
    void RestoreFromKnockOut();
    bool IsKnockedOut() const { return knockedOut_; }

    // A large squad draws and spaces its cats smaller, so that each keeps room of its own; 1 is as built.
    void SetCrowdScale(float scale);
    float CrowdScale() const { return crowdScale_; }

    void PlayCelebrate();
    void StopCelebrate();
    bool IsCelebrating() const;

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void fight();
    void standBy();

    UnitStats stats_;
    float crowdScale_ = 1;
    // As built, for the crowd scale.
    Vec2 stanceScale_{1}, colliderOffset_{0};
    float colliderRadius_ = 0;
    int gunNum_ = -1;
    const Gun_Info* gunInfo_ = nullptr;
    bool knockedOut_ = false;
};

// A component beside a Unit that has one of its duties.
class UnitPart : public Component {
protected:
    Ref<Unit> unit_;

private:
    friend class Unit;
};

} // namespace qv
