#pragma once

#include "engine/assets/sprite.h"
#include "game/battle/enemy.h"

namespace qv {

class Body;
class BoulderLook;
class CircleCollider;

// One pooled rock: drives itself down the road, recoils from hits and reports its death.
class Boulder : public Component, public EnemyOwner {
    // What each step and the pool's scans read comes first, in as few cache lines as may be: the enemy and
    // the body through a plain pointer once they are known to be on this node, so that they live as long as
    // this.
    Enemy* ownEnemy_ = nullptr;
    qv::Body* ownBody_ = nullptr;
    Ref<CircleCollider> body_;
    bool airDropping_ = false;

public:
    // Speeds are horizontal, and multiplied by SpeedMult.
    float InitialPush = 2, MinRollSpeed = 4;
    float Damping = 0.5f;
    float RollDriveAccel = 12, BlockedDriveAccel = 3.4f;
    // In cruise speeds, and only in an avalanche.
    float MaxRollSpeedRatio = 3;
    // Set before Spawn. The art rides DepthOffset above the body, which looks like further back on the road.
    float SpeedMult = 1, DepthOffset = 0;
    // For the side modes; Spawn resets them.
    float DriveAccelOverride = 0, KnockbackImpulseMult = 1, NextCrackRatio = 1, GemValue = 0;

    Ref<Enemy> enemy;
    Ref<qv::Body> rb;
    Ref<BoulderLook> look;
    int Tier = 0;
    float AirDropHorizontalDrag = 8, AirDropMaxTime = 3;
    float HitDustCooldown = 0.06f;
    float MassAtUnitScale = 1;
    // Per unit of mass; the first is for a hit of the whole health.
    float KnockbackMaxImpulse = 3.5f, SplitBurstImpulse = 4;
    float SplitBurstVerticalScale = 0.35f;
    bool IsOre = false;

    void Spawn(const Vexnum& Health, const Vexnum& Money, Vec2 pos, int tier, float scale);
    void ApplyScale(float scale);
    // An empty sprite is ignored.
    void SetSprite(Sprite sprite);
    void SetGlow(bool on);

    void Apply_Knockback(float damageRatio);
    void Apply_Burst(Vec2 dir);
    // Falls straight down before it starts to roll.
    void BeginAirDrop();
    // Pays early whatever part of that share of its money is not yet paid.
    void Pay_MoneyRatio(float paidRatio);
    // Never speeds it up.
    void ClampRollSpeed(float targetSpeed, float stiffness);
    void Die_Reload() override;
    // Leaves the road without dying or paying.
    void Base_Touched();
    void Stop();

    bool IsAlive() const { return AliveAs(node(), enemyHere()); }
    // The answer of IsAlive for a boulder on `node` whose enemy is `enemy`, for readers that hold both.
    static bool AliveAs(const Node& node, const Enemy& enemy) {
        return node.activeInHierarchy() && !enemy.is_Die;
    }
    Vec2 position() const { return node().worldPosition(); }
    CircleCollider* Body() const { return body_; }
    Vec2 Velocity() const;
    // Its enemy when that is on its own node, which it lives as long as; null before its first spawn.
    const Enemy* OwnEnemy() const { return ownEnemy_; }
    // And its body, on the same terms.
    const qv::Body* OwnBody() const { return ownBody_; }
    Collider* HitZoneColl() const { return hitZone_; }
    float WorldRadius() const;
    Vec2 BodyCenter() const;
    float HealthRatio() const;
    float SpawnScale() const { return spawnScale_; }
    const Vexnum& SpawnMoney() const { return spawnMoney_; }
    bool IsAirDropping() const { return airDropping_; }
    Vec2 UpSlopeDir() const;
    float RollSignX() const { return UpSlopeDir().x > 0 ? -1 : 1; }

private:
    void onCreate() override;
    void onFixedStep() override;
    void onDamaged(float damageRatio) override { Apply_Knockback(damageRatio); }
    void advanceAirDrop();
    void clampRollSpeed(float targetSpeed, float stiffness, float sign);
    bool blockedAhead(Vec2 rollDir) const;
    const Enemy& enemyHere() const { return ownEnemy_ ? *ownEnemy_ : *enemy; }
    qv::Body& bodyHere() const { return ownBody_ ? *ownBody_ : *rb; }

    Ref<Collider> hitZone_;
    float spawnScale_ = 1, airDropTime_ = 0;
    double nextHitDust_ = 0;
    Vexnum spawnMoney_, moneyPaid_;

    FIELDS(enemy, rb, look, InitialPush, MinRollSpeed, Damping, RollDriveAccel, BlockedDriveAccel,
           MaxRollSpeedRatio, AirDropHorizontalDrag, AirDropMaxTime, HitDustCooldown, MassAtUnitScale,
           KnockbackMaxImpulse, SplitBurstImpulse, SplitBurstVerticalScale)
};

// On a boulder's trigger: knocks out the cats that it touches.
class Boulder_HitZone : public Component {
public:
    Ref<Boulder> boulder;
    FIELDS(boulder)

private:
    void onCreate() override;
};

} // namespace qv
