#include "game/squad/unit_targeting.h"

#include "engine/physics/physics.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/enemy.h"
#include "game/squad/bullet.h"
#include "game/squad/gun_assets.h"
#include "game/squad/unit_manager.h"

namespace qv {
namespace {

// Nearer than this share of the range, what a ray meets lies within it beyond any rounding.
constexpr float rangeEdge = 0.999f;

} // namespace

REGISTER_COMPONENT(UnitTargeting)

void UnitTargeting::search() {
    raycastTimer_ += Time::delta();
    const bool ringDue = raycastTimer_ >= Raycast_Cool_Max;
    if (ringDue) raycastTimer_ = 0;
    ResolveAttackTarget(ringDue);
    UpdateTargetIndicator();
}

Collider* UnitTargeting::FindNearestEnemyByRaycast() const {
    const Vec2 origin = Ray_trans->worldPosition();
    const float range = unit_->AttackRange();
    // A ray meets only what reaches into its range, so the fan looks first, and the range is searched as a
    // whole only when the fan sees nothing, or sees it at the range's very edge: there rounding lets a ray
    // reach a little past what the range holds, and the range has the last word.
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
    if (nearest && nearest.distance < range * rangeEdge) return nearest.collider;
    if (!Physics::anyInCircle(origin, range, EnemyLayer)) return nullptr;
    return nearest ? nearest.collider : nearestBoulderZone();
}

Collider* UnitTargeting::nearestBoulderZone() const {
    const Boulder_manager* road = Boulder_manager::instance;
    return road ? reachableZone(road->NearestAliveBoulder(Ray_trans->worldPosition())) : nullptr;
}

// The first rule that picks a target wins; the hold only delays a turn to the squad's focus.
void UnitTargeting::ResolveAttackTarget(bool ringDue) {
    if (lockPassedBoulder()) return;
    const bool lockHolds = IsValidTarget(locked_.get()) && canReach(locked_->position());
    if (lockSquadFocus(!lockHolds || Time::time() >= targetSwitchAt_)) return;
    if (lockHolds) return keepLock();
    // Each rule above replaces what the ring saw, so the ring looks only when it is due and its result
    // counts.
    if (ringDue) nearObj_ = FindNearestEnemyByRaycast();
    lockRingResult();
}

// One that has rolled past the cat is taken at once, hold or no hold.
bool UnitTargeting::lockPassedBoulder() {
    const Boulder_manager* road = Boulder_manager::instance;
    const Boulder* passed = road ? road->MostAdvancedPassedBoulder(unit_->position()) : nullptr;
    Collider* zone = reachableZone(passed);
    if (zone) LockTarget(*zone, passed->position());
    return zone;
}

bool UnitTargeting::lockSquadFocus(bool maySwitch) {
    Collider* focus = reachableZone(unit_->manager->Squad.Focus);
    if (!focus || !(maySwitch || locked_ == focus)) return false;
    LockTarget(*focus, focus->position());
    return true;
}

void UnitTargeting::keepLock() {
    nearObj_ = locked_;
    nearHitPoint_ = locked_->position();
}

// The ring may have seen a boulder that has died since; its own fallback then stands in until it looks again,
// so that a cat does not lose a frame, and with it its rhythm, after each kill.
void UnitTargeting::lockRingResult() {
    Collider* seen = IsValidTarget(nearObj_.get()) ? nearObj_.get() : nearestBoulderZone();
    if (seen)
        LockTarget(*seen, seen->position());
    else
        nearObj_ = locked_ = nullptr;
}

bool UnitTargeting::IsValidTarget(const Collider* target) {
    if (!target || !target->live() || !Battlefield::IsOnScreen(target->position())) return false;
    const Enemy* enemy = EnemyColl::enemyOf(*target);
    return !enemy || !enemy->is_Die;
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
    if (nearObj_) Target_obj->setWorldPosition(nearObj_->position());
    Target_obj->setActive(nearObj_);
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
