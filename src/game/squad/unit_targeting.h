#pragma once

#include "engine/physics/collider.h"
#include "game/squad/unit.h"

namespace qv {

class Boulder;

// Chooses what a unit shoots at, marks it, and turns the gun arm toward it.
class UnitTargeting final : public UnitPart {
public:
    LayerMask EnemyLayer;

    Collider* NearObj() const { return nearObj_; }
    Vec2 nearHitPoint() const { return nearHitPoint_; }

    // Every frame of play while armed.
    void search();
    void ClearNearObj();
    // It exists, is alive and in view.
    static bool IsValidTarget(const Collider* target);
    void UpdateGunAimRotation();

private:
    static constexpr float GunAimBasicAngle = -40;

    Collider* FindNearestEnemyByRaycast() const;
    // The ring's fallback: the hit zone of the nearest boulder alive, when it can be reached.
    Collider* nearestBoulderZone() const;
    void ResolveAttackTarget(bool ringDue);
    bool lockPassedBoulder();
    bool lockSquadFocus(bool maySwitch);
    void keepLock();
    void lockRingResult();
    void LockTarget(Collider& target, Vec2 hitPoint);
    void UpdateTargetIndicator();
    // On screen and within range.
    bool canReach(Vec2 point) const;
    // Its hit zone, when it can be reached.
    Collider* reachableZone(const Boulder* boulder) const;
    float aimAngle() const;

    Ref<Node> Ray_trans, Gun_Aim_trans, Target_obj;
    float Raycast_Cool_Max = 0.1f, GunAimRotateSpeed = 12;
    FIELDS(EnemyLayer, Ray_trans, Gun_Aim_trans, Target_obj, Raycast_Cool_Max, GunAimRotateSpeed)

    Ref<Collider> nearObj_, locked_;
    Vec2 nearHitPoint_{0};
    float raycastTimer_ = 0, currentGunAimZ_ = GunAimBasicAngle;
    double targetSwitchAt_ = 0;
};

} // namespace qv
