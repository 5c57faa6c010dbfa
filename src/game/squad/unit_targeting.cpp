#include "game/squad/unit_targeting.h"

#include "engine/physics/physics.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/squad/bullet.h"
#include "game/squad/gun_assets.h"
#include "game/squad/unit_manager.h"

namespace qv {

REGISTER_COMPONENT(UnitTargeting)

void UnitTargeting::search() {
    raycastTimer_ += Time::delta();
    if (raycastTimer_ >= Raycast_Cool_Max) {
        raycastTimer_ = 0;
        nearObj_ = FindNearestEnemyByRaycast();
    }
    ResolveAttackTarget();
    UpdateTargetIndicator();
}

Collider* UnitTargeting::FindNearestEnemyByRaycast() const {
    const Vec2 origin = Ray_trans->worldPosition();
    const float range = unit_->AttackRange();
    if (!Physics::anyInCircle(origin, range, EnemyLayer)) return nullptr;

    CastHit nearest;
    const int rays = unit_->stats().RayCount;
    for (int i = 0; i < rays; ++i) {
        // Clockwise from straight up. A ray need not go beyond the best hit so far.
        const Vec2 heading = direction(90 - 360.f / static_cast<float>(rays) * static_cast<float>(i));
        const CastHit hit = Physics::raycast(origin, heading, nearest ? nearest.distance : range, EnemyLayer);
        if (hit && (!nearest || hit.distance < nearest.distance) &&
            Battlefield::IsOnScreen(hit.collider->position()))
            nearest = hit;
    }
    if (nearest || !Boulder_manager::instance) return nearest.collider;
    return reachableZone(Boulder_manager::instance->NearestAliveBoulder(origin));
}

void UnitTargeting::ResolveAttackTarget() {
    if (const Boulder_manager* road = Boulder_manager::instance) {
        const Boulder* passed = road->MostAdvancedPassedBoulder(unit_->position());
        if (Collider* zone = reachableZone(passed)) return LockTarget(*zone, passed->position());
    }

    const bool lockHolds = locked_ && locked_->node().activeInHierarchy() && canReach(locked_->position());
    const bool maySwitch = !lockHolds || Time::time() >= targetSwitchAt_;
    Collider* focus = reachableZone(unit_->manager->Squad.Focus);
    Collider* chosen = focus && maySwitch ? focus : lockHolds ? locked_.get() : nearObj_.get();
    if (chosen)
        LockTarget(*chosen, chosen->position());
    else
        locked_ = nullptr;
}

void UnitTargeting::LockTarget(Collider& target, Vec2 hitPoint) {
    if (locked_ != &target) targetSwitchAt_ = Time::time() + unit_->manager->Squad.TargetHoldTime;
    locked_ = nearObj_ = &target;
    nearHitPoint_ = hitPoint;
}

bool UnitTargeting::canReach(Vec2 point) const {
    return distance(Ray_trans->worldPosition(), point) <= unit_->AttackRange() &&
           Battlefield::IsOnScreen(point);
}

Collider* UnitTargeting::reachableZone(const Boulder* boulder) const {
    if (!boulder || !boulder->IsAlive() || !canReach(boulder->position())) return nullptr;
    return boulder->HitZoneColl();
}

void UnitTargeting::ClearNearObj() {
    nearObj_ = locked_ = nullptr;
    UpdateTargetIndicator();
}

void UnitTargeting::UpdateTargetIndicator() {
    const bool shown = nearObj_ && nearObj_->live();
    if (shown) Target_obj->setWorldPosition(nearObj_->position());
    Target_obj->setActive(shown);
}

float UnitTargeting::aimAngle() const {
    if (!nearObj_) return GunAimBasicAngle;
    const Vec2 arm = Gun_Aim_trans->worldPosition();
    Vec2 way = nearHitPoint_ - arm;
    if (unit_->gunInfo()->type == GunType::MISSILE)
        way = normalized(way + Vec2(0, std::abs(way.x) * Bullet::missileArc * 4)) * 10.f;
    // A target between the paws would spin the arm about.
    if (length(way) <= std::max(distance(arm, unit_->position()), 0.01f)) return currentGunAimZ_;
    return angleOf(Gun_Aim_trans->parent()->worldTransform().inverse().vector(way));
}

void UnitTargeting::UpdateGunAimRotation() {
    const float turn = std::remainder(aimAngle() - currentGunAimZ_, 360.f);
    currentGunAimZ_ += clamp01(GunAimRotateSpeed * Time::delta()) * turn;
    Gun_Aim_trans->setRotation(currentGunAimZ_);
}

} // namespace qv
