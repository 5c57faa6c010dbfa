/*
 * Turns one pull of a trigger into rented projectiles or an instant beam, chosen by the gun's
 * type. The projectile routes rent a node from the pool, work out a direction or landing point,
 * and hand the whole shot to its Bullet, so they fail when the pool yields no node. The laser
 * needs no Bullet: it casts, deals damage and draws the beam within the call, and reports success
 * even if it hit nothing.
 */
#include "game/squad/shot.h"

#include "base/random.h"
#include "engine/physics/physics.h"
#include "game/squad/bullet.h"
#include "game/squad/falling_damage.h"
#include "game/squad/fx_pool.h"
#include "game/squad/gun_assets.h"
#include "game/squad/gun_fx_registry.h"
#include "game/squad/gun_type_balance.h"
#include "game/squad/laser_beam_fx.h"

namespace qv {
namespace {

constexpr float LaserSpreadScale = 0.5f;
constexpr float bulletLifetime = 0.7f, shellLifetime = 1.5f;
constexpr int maxBeamHits = 32;

Vec2 aimWithin(const Shot& shot, float maxAngle) {
    const Vec2 way = shot.aimPoint - shot.muzzle;
    // With the aim point within 0.01 of the muzzle there is no usable direction, so the shot goes
    // straight up instead of normalizing a near-zero vector.
    const Vec2 straight = lengthSquared(way) > 0.0001f ? normalized(way) : Vec2(0, 1);
    return maxAngle < 0.01f ? straight : rotated(straight, Random::range(-maxAngle, maxAngle));
}

float BulletTravelRange(const Shot& shot) {
    return shot.range * GunTypeBalance::BulletTravelRangeMult;
}

Bullet* rentBullet(const Shot& shot) {
    Node* node = FxPool::Rent(GunFxRegistry::Projectile(shot.gunNum));
    return node ? &node->require<Bullet>() : nullptr;
}

bool TrySpawnBulletEx(const Shot& shot, float spread, float lifetime, float explosionRadius = 0) {
    Bullet* bullet = rentBullet(shot);
    if (!bullet) return false;
    // Lifetime and travel range are passed as separate limits, and lifetimeScale stretches only
    // the first.
    bullet->SpawnEx(shot, aimWithin(shot, spread), explosionRadius, lifetime * shot.lifetimeScale,
                    BulletTravelRange(shot));
    return true;
}

// Each pellet draws its own angle from the gun's shotgun spread, not the shot's. The first failed
// rent ends the volley, but one pellet is enough to count as fired; a pellet count of zero still
// tries one.
bool TryFireShotgun(const Shot& shot) {
    int fired = 0;
    while (fired < std::max(1, shot.gun.ShotgunPelletCount) &&
           TrySpawnBulletEx(shot, shot.gun.ShotgunSpreadAngle, bulletLifetime))
        ++fired;
    return fired > 0;
}

bool FireLaserBeam(const Shot& shot) {
    const Vec2 heading = aimWithin(shot, shot.spread * LaserSpreadScale);
    const float radius = std::max(shot.gun.LaserBeamWidth * 0.5f, 0.01f);
    CastHit hits[maxBeamHits];
    const int count = Physics::circleCast(shot.muzzle, radius, heading, shot.range, shot.enemyLayer, hits);

    FallingDamage damage;
    float farthest = 0;
    for (const CastHit& hit : std::span(hits, count)) {
        // A distance of 0 means the cast began inside the collider, so the point nearest the
        // muzzle stands in for the hit point.
        const Vec2 point = hit.distance > 0 ? hit.point : hit.collider->closestPoint(shot.muzzle);
        // A hit that deal turns down neither weakens the beam for later ones nor moves its drawn
        // end.
        if (!damage.deal(*hit.collider, shot.damage, point)) continue;
        damage.weaken(GunTypeBalance::LaserDamageFalloff);
        farthest = hit.distance;
    }
    const Vec2 tip = shot.muzzle + heading * (farthest > 0 ? farthest : shot.range);
    LaserBeamFX::Play(shot.gunNum, shot.muzzle, tip, shot.gun.LaserBeamWidth);
    return true;
}

bool TryFireMissile(const Shot& shot) {
    Bullet* bullet = rentBullet(shot);
    if (!bullet) return false;
    Vec2 landing = shot.aimPoint;
    if (shot.spread > 0.01f) {
        const Vec2 scatter = direction(Random::range(0.f, 360.f));
        // The scatter radius grows with distance: at 10 units and a spread of 5 degrees, the
        // landing point shifts by up to about 0.87.
        landing +=
            scatter * Random::range(0.f, distance(shot.muzzle, landing) * std::tan(shot.spread * degToRad));
    }
    bullet->SpawnMissile(shot, landing,
                         distance(shot.muzzle, landing) / std::max(shot.gun.MissileSpeed, 0.1f));
    return true;
}

bool TrySpawnReflect(const Shot& shot) {
    Bullet* bullet = rentBullet(shot);
    if (bullet) bullet->SpawnReflect(shot, aimWithin(shot, shot.spread), BulletTravelRange(shot));
    return bullet;
}

} // namespace

bool Shot::fire() const {
    switch (gun.type) {
    case GunType::SINGLE: return TrySpawnBulletEx(*this, spread, bulletLifetime);
    case GunType::SHOTGUN: return TryFireShotgun(*this);
    case GunType::EXPLOSIVE: return TrySpawnBulletEx(*this, spread, shellLifetime, gun.ExplosionRadius);
    case GunType::PIERCE: return TrySpawnBulletEx(*this, spread, gun.PenetratingBulletLifetime);
    case GunType::LASER: return FireLaserBeam(*this);
    case GunType::MISSILE: return TryFireMissile(*this);
    case GunType::REFLECT: return TrySpawnReflect(*this);
    }
    return false;
}

} // namespace qv
