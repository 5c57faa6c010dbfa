/*
 * Runs a pooled projectile from launch until its node is switched off. A Spawn call resets the
 * flight through launch and then adds what its kind needs. From there onUpdate ages the flight and
 * steers missiles, while touch handles contacts by gun type. Every flight ends in DieAndWait,
 * which stops the bullet but leaves the node on for a delay that onUpdate counts out.
 */
#include "game/squad/bullet.h"

#include "game/battle/enemy.h"
#include "game/squad/bullet_fx.h"
#include "game/squad/fx_pool.h"
#include "game/squad/fx_throttle.h"
#include "game/squad/gun_assets.h"
#include "game/squad/gun_fx_registry.h"
#include "game/squad/gun_type_balance.h"
#include "game/squad/shot.h"

namespace qv {
namespace {

constexpr float FallbackTravelRange = 50;
constexpr int maxReflectCandidates = 24;

const Enemy* liveEnemyBehind(const Collider& collider) {
    // A collider can outlast its enemy, so an inactive node or a dead enemy gives null and the
    // shot isn't spent on it.
    const Enemy* enemy = collider.node().activeInHierarchy() ? EnemyColl::enemyOf(collider) : nullptr;
    return enemy && !enemy->is_Die ? enemy : nullptr;
}

} // namespace

REGISTER_COMPONENT(Bullet)

void Bullet::onCreate() {
    keep(Coll->entered.subscribe([this](Collider& other) { touch(other); }));
}

void Bullet::SpawnEx(const Shot& shot, Vec2 heading, float explosionRadius, float lifetime,
                     float travelRange) {
    // The flight ends at the lifetime or the range, whichever comes first. The radius is set after
    // launch, which would otherwise wipe it.
    launch(shot, heading, Speed, std::min(lifetime, travelTime(travelRange)));
    flight_.explosionRadius = explosionRadius;
}

void Bullet::SpawnReflect(const Shot& shot, Vec2 heading, float travelRange) {
    const int bounces = std::max(0, shot.gun.ReflectCount);
    // The time covers the range once for the first leg and once more for each bounce: a range of
    // 45 at speed 45 with 2 bounces gives 3 seconds.
    launch(shot, heading, Speed, travelTime(travelRange) * (static_cast<float>(bounces) + 1));
    flight_.reflectLeft = bounces;
    flight_.reflectRange = shot.gun.ReflectSearchRadius;
}

void Bullet::SpawnMissile(const Shot& shot, Vec2 landing, float duration) {
    // The minimum matters because followArc divides by the duration.
    const Arc arc{shot.muzzle, landing, std::max(duration, 0.1f)};
    // Speed is zero because followArc places the missile itself on each update.
    launch(shot, landing - shot.muzzle, 0, arc.duration);
    flight_.explosionRadius = shot.gun.MissileExplosionRadius;
    flight_.arc = arc;
}

void Bullet::launch(const Shot& shot, Vec2 heading, float speed, float seconds) {
    // Replaces the whole state, so nothing of the node's previous flight carries over. The list of
    // hits lies outside it and has to be cleared separately.
    flight_ = {
        .gunNum = shot.gunNum, .type = shot.gun.type, .damage = shot.damage, .enemyLayer = shot.enemyLayer};
    flight_.endsAt = seconds;
    hits_.clear();
    node().setWorldPosition(shot.muzzle);
    aim(heading, speed);
    // Enabled only after the bullet has been moved and aimed, so a reused one can't touch anything
    // where its last flight ended.
    Coll->setEnabled(true);
    mesh->Active();
    node().setActive(true);
    if (particle) particle->play();
}

void Bullet::aim(Vec2 heading, float speed) {
    // A heading near zero has no angle, so the old rotation stays.
    if (lengthSquared(heading) >= 1e-6f) node().setRotation(angleOf(heading));
    rb->velocity = normalized(heading) * speed;
}

float Bullet::travelTime(float travelRange) const {
    // Without a positive range 50 units are assumed, about 1.1 seconds at speed 45. The lower
    // bound on speed prevents a division by zero.
    return (travelRange > 0 ? travelRange : FallbackTravelRange) / std::max(Speed, 0.1f);
}

void Bullet::onUpdate() {
    flight_.age += Time::delta();
    if (flight_.arc && !flight_.over) followArc();
    // endsAt first marks the end of the flight and, once over is set, the end of the wait.
    // Explosives and missiles that run out of time blow up where they are.
    if (flight_.age < flight_.endsAt) return;

    if (flight_.over)
        node().setActive(false);
    else if (flight_.type == GunType::EXPLOSIVE || flight_.type == GunType::MISSILE)
        Explode(node().worldPosition());
    else
        DieAndWait();
}

void Bullet::followArc() {
    const Arc& arc = *flight_.arc;
    const float t = clamp01(flight_.age / arc.duration);
    const Vec2 track = arc.end - arc.start;
    // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so with missileArc at 0.4 a track 10
    // long bulges 4 to the side at its middle.
    const Vec2 place = arc.start + track * t + perpendicular(track) * (4 * missileArc * t * (1 - t));
    // Aimed before the move, because the heading is the step from the old place to the new one.
    aim(place - node().worldPosition(), 0);
    rb->setPosition(place);
}

void Bullet::touch(Collider& other) {
    // Contacts may still arrive after the flight is over, and a collider counts once per flight.
    if (flight_.over || hasHit(other)) return;
    const Vec2 point = other.closestPoint(node().worldPosition());
    if (flight_.type == GunType::EXPLOSIVE || flight_.type == GunType::MISSILE) return Explode(point);

    hits_.push_back(&other);
    if (!EnemyColl::on(other.node())) {
        SpawnFX(point);
        DieAndWait();
    } else if (flight_.type == GunType::PIERCE) {
        HitPierce(other, point);
    } else if (flight_.type == GunType::REFLECT) {
        HitReflect(other, point);
    } else {
        HitSingle(other, point);
    }
}

void Bullet::HitSingle(Collider& other, Vec2 point) {
    if (!liveEnemyBehind(other)) return;
    dealDamage(other, flight_.damage, point);
    SpawnFX(point);
    DieAndWait();
}

// It passes its first enemy, and after that only those it destroys.
void Bullet::HitPierce(Collider& other, Vec2 point) {
    const Enemy* enemy = liveEnemyBehind(other);
    if (!enemy) return;
    const bool isFirst = ++flight_.pierceCount == 1;
    // Health has to be read before the damage changes it. With damage 10 against enemies of health
    // 50, 8 and 30, the bullet passes the first, destroys the second and stops at the third after
    // hurting it.
    const bool kills = flight_.damage.amount >= enemy->Health_Now;
    dealDamage(other, flight_.damage, point);
    if (isFirst)
        SpawnFX(point);
    else if (!kills)
        DieAndWait();
}

void Bullet::HitReflect(Collider& other, Vec2 point) {
    if (!flight_.falling.deal(other, flight_.damage, point)) return;
    SpawnFX(point);

    const Collider* next = flight_.reflectLeft > 0 ? FindReflectTarget(point) : nullptr;
    // A target right at the point of contact gives no direction to fly in, so the flight ends as
    // if none had been found.
    if (!next || lengthSquared(next->position() - point) < 1e-6f) return DieAndWait();
    --flight_.reflectLeft;
    // Weakened only after this hit was dealt, so the loss applies from the next enemy on.
    flight_.falling.weaken(GunTypeBalance::ReflectDamageFalloff);
    aim(next->position() - point, Speed);
    // The new leg starts at the contact point, from which the heading was measured, and not where
    // the bullet had got to.
    rb->setPosition(point);
}

// Looks at no more than 24 colliders. Those already struck are left out, the current one included,
// so the bullet can't bounce back and forth between two enemies.
Collider* Bullet::FindReflectTarget(Vec2 from) const {
    if (flight_.reflectRange <= 0) return nullptr;
    Collider* found[maxReflectCandidates];
    const int count = Physics::overlapCircle(from, flight_.reflectRange, flight_.enemyLayer, found);

    Collider* nearest = nullptr;
    float nearestGap = 0;
    for (Collider* candidate : std::span(found, count)) {
        const float gap = distance(candidate->position(), from);
        // Whether one lives behind it is dearer to ask than how far it is.
        if ((nearest && !(gap < nearestGap)) || hasHit(*candidate) || !liveEnemyBehind(*candidate)) continue;
        nearest = candidate;
        nearestGap = gap;
    }
    return nearest;
}

void Bullet::Explode(Vec2 center) {
    // A radius of zero deals no damage, but the effect still shows and the flight ends. The
    // colliders are gathered before any damage is dealt, and an earlier hit may remove a later
    // one, so each is checked again.
    if (flight_.explosionRadius > 0)
        for (Collider* caught :
             Physics::overlapCircleAll(center, flight_.explosionRadius, flight_.enemyLayer))
            if (caught->live()) dealDamage(*caught, flight_.damage, caught->closestPoint(center));
    SpawnFX(center);
    DieAndWait();
}

bool Bullet::hasHit(const Collider& collider) const {
    return std::ranges::find(hits_, &collider) != hits_.end();
}

void Bullet::SpawnFX(Vec2 point) const {
    if (!FXThrottle::CanSpawn(flight_.gunNum, point)) return;
    // The effect is sized by the explosion radius, but at least 1, which also serves bullets that
    // don't explode.
    if (Node* impact = FxPool::Rent(GunFxRegistry::Impact(flight_.gunNum)))
        impact->require<Bullet_FX>().Spawn(point, std::max(flight_.explosionRadius, 1.f));
}

void Bullet::DieAndWait() {
    flight_.over = true;
    // Counted from the current age, which keeps running: a flight over at 0.4 seconds with a delay
    // of 1 switches off at 1.4.
    flight_.endsAt = flight_.age + deactivateDelay;
    rb->velocity = Vec2(0);
    Coll->setEnabled(false);
    mesh->Stop();
    if (particle) particle->stop();
}

} // namespace qv
