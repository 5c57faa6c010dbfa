/*
 * Carries one pooled boulder through its life: Spawn resets its state for each life, the fixed
 * step drives it down the road, hits push it back up, and Die_Reload or Base_Touched switches its
 * node off. The slope comes from Boulder_manager; without a manager the boulder starts at rest, is
 * not driven, and takes straight up as up-slope. Impulses and drive forces are multiplied by the
 * body's mass, so boulders of all sizes change speed alike. An air drop holds the drive back until
 * advanceAirDrop ends it.
 */
#include "game/battle/boulder.h"

#include "engine/physics/physics.h"
#include "game/battle/battle_effects.h"
#include "game/battle/boulder_look.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/road.h"
#include "game/battle/side_round.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/squad/unit.h"

namespace qv {
namespace {

constexpr int MoneyPrecision = 9;
// An air drop ends this far above the road.
constexpr float RiseSlack = 0.5f;
constexpr float blockingAlignment = -0.3f;

} // namespace

REGISTER_COMPONENT(Boulder)
REGISTER_COMPONENT(Boulder_HitZone)

void Boulder::onCreate() {
    // The plain pointers are set only for parts on this very node; otherwise enemyHere and
    // bodyHere go through the references.
    if (enemy && &enemy->node() == &node()) ownEnemy_ = enemy;
    if (rb && &rb->node() == &node()) ownBody_ = rb;
    body_ = node().get<CircleCollider>();
    if (const auto* zone = node().findInChildren<Boulder_HitZone>()) hitZone_ = zone->node().get<Collider>();
}

// SpeedMult and DepthOffset are read here but not reset, so they must hold this life's values
// before the call. Side-mode overrides go the other way: set them afterwards, or they are wiped.
void Boulder::Spawn(const Vexnum& Health, const Vexnum& Money, Vec2 pos, int tier, float scale) {
    node().setWorldPosition(pos);
    node().setActive(true);
    Tier = tier;
    spawnScale_ = scale;
    ApplyScale(scale);
    spawnMoney_ = Money.ToPrecision(MoneyPrecision);
    moneyPaid_ = 0;
    DriveAccelOverride = GemValue = 0;
    KnockbackImpulseMult = NextCrackRatio = 1;
    IsOre = airDropping_ = enemy->is_MoneyDontDrop = false;
    enemy->Spawn(Health, Money);

    rb->setSimulated(true);
    rb->kinematic = false;
    // A faster boulder is damped less: Damping 0.5 at SpeedMult 2 gives 0.25. The floor keeps a
    // zero SpeedMult from dividing by zero.
    rb->damping = Damping / std::max(0.01f, SpeedMult);
    rb->velocity = Boulder_manager::instance ? -UpSlopeDir() * InitialPush * SpeedMult : Vec2(0);
    if (look) look->appear();
}

void Boulder::ApplyScale(float scale) {
    scale = std::max(0.01f, scale);
    node().setScale(scale);
    // Mass grows with the square of the scale: at MassAtUnitScale 1, a boulder of scale 2 weighs
    // 4.
    rb->mass = std::max(0.01f, scale * scale * MassAtUnitScale);
    const Boulder_manager* round = Boulder_manager::instance;
    if (body_) {
        if (round) body_->setRadius(round->BoulderBodyRadius());
        // The offset is local and grows with the node, so it is divided by the scale: DepthOffset
        // 1 at scale 2 is stored as 0.5, and BodyCenter multiplies it back to 1.
        body_->setOffset(-(round ? round->DepthDir() : Vec2(0, 1)) * DepthOffset / scale);
    }
    if (look) look->fit(Tier, scale);
}

void Boulder::SetSprite(Sprite sprite) {
    if (!look || !sprite) return;
    look->setSprite(sprite);
    // The outline is sized from the sprite's width, so a living boulder is fitted again; a dead
    // one is fitted by its next Spawn.
    if (IsAlive()) look->fit(Tier, node().scale().x);
}

void Boulder::SetGlow(bool on) {
    if (look) look->setGlow(on);
}

void Boulder::Apply_Knockback(float damageRatio) {
    if (look) look->flashHit();
    if (Boulder_manager* round = Boulder_manager::instance) {
        // The cooldown limits only the dust; the side round below hears of every hit.
        if (Time::time() >= nextHitDust_) {
            nextHitDust_ = Time::time() + HitDustCooldown;
            round->effects().Play_HitFX(position(), Tier);
        }
        if (SideRound* side = round->sideRound) side->boulderDamaged(*this, damageRatio);
    }
    // A hit for 0.2 of the health at the default 3.5 gives 0.7, the change of speed up the slope
    // whatever the mass.
    const float strength = clamp01(damageRatio) * KnockbackMaxImpulse * std::max(0.f, KnockbackImpulseMult);
    rb->addImpulse(UpSlopeDir() * strength * rb->mass);
}

void Boulder::Apply_Burst(Vec2 dir) {
    if (length(dir) < 0.0001f) return;
    // The length of dir counts, as it is not normalised. With the defaults, (0.6, 0.8) becomes
    // (2.4, 1.12) per unit of mass, a flattened burst.
    rb->addImpulse(dir * Vec2(1, SplitBurstVerticalScale) * SplitBurstImpulse * rb->mass);
}

void Boulder::BeginAirDrop() {
    airDropping_ = true;
    airDropTime_ = 0;
    // Sideways and upward motion is dropped, a fall is kept. Call this after Spawn, which clears
    // the flag and sets a rolling velocity.
    rb->velocity = {0, std::min(rb->velocity.y, 0.f)};
}

void Boulder::Pay_MoneyRatio(float paidRatio) {
    if (enemy->is_MoneyDontDrop) return;
    // The ratio is a running total, not an instalment. Of 100, a call with 0.3 pays 30, then 0.5
    // pays 20, and a repeated or smaller ratio pays nothing.
    const Vexnum target = (spawnMoney_ * Vexnum(clamp01(paidRatio))).ToPrecision(MoneyPrecision);
    const Vexnum owed = target - moneyPaid_;
    if (owed.sign() <= 0) return;
    moneyPaid_ = target;
    // What is left stays on the enemy, and a split shares out that remainder, so money paid early
    // is not handed on to the pieces.
    enemy->Money = (spawnMoney_ - target).ToPrecision(MoneyPrecision);
    CurrencySystem::Get_Money(owed, position());
}

void Boulder::ClampRollSpeed(float targetSpeed, float stiffness) {
    clampRollSpeed(targetSpeed, stiffness, RollSignX());
}

void Boulder::clampRollSpeed(float targetSpeed, float stiffness, float sign) {
    // Speed is measured along the roll, so a boulder knocked back uphill counts as negative. At
    // speed 10 with target 6, stiffness 0.5 gives 8 and stiffness 1 gives 6.
    const float speed = sign * bodyHere().velocity.x;
    if (speed > targetSpeed) bodyHere().velocity.x = sign * lerp(speed, targetSpeed, stiffness);
}

void Boulder::Die_Reload() {
    Stop();
    if (Boulder_manager* round = Boulder_manager::instance) round->Boulder_Destroyed(this);
    node().setActive(false);
}

void Boulder::Base_Touched() {
    Stop();
    node().setActive(false);
}

void Boulder::Stop() {
    airDropping_ = false;
    rb->velocity = Vec2(0);
}

Vec2 Boulder::Velocity() const {
    return bodyHere().velocity;
}

float Boulder::WorldRadius() const {
    return body_ ? body_->radius * std::abs(node().scale().x) : 1;
}

Vec2 Boulder::BodyCenter() const {
    return position() + (body_ ? body_->offset() * node().scale().x : Vec2(0));
}

float Boulder::HealthRatio() const {
    // An enemy without a maximum health counts as full, which also avoids the division by zero.
    if (enemy->Health_Max.sign() <= 0) return 1;
    return clamp01(static_cast<float>(enemy->Health_Now / enemy->Health_Max));
}

Vec2 Boulder::UpSlopeDir() const {
    return Boulder_manager::instance ? -Boulder_manager::instance->RollDir() : Vec2(0, 1);
}

// The drive is horizontal and never brakes: gravity and the road's friction do the rest.
void Boulder::onFixedStep() {
    const Boulder_manager* round = Boulder_manager::instance;
    if (!round || !Gamemanager::is_gaming || !IsAlive() || MinRollSpeed <= 0 || !bodyHere().simulated())
        return;
    if (airDropping_) advanceAirDrop();
    // Checked again because the call above may just have ended the drop; the boulder then gets its
    // drive in this same step.
    if (airDropping_) return;
    // The road's slope, looked up once a step.
    const Vec2 upSlope = UpSlopeDir();
    const float cruise = MinRollSpeed * SpeedMult, sign = upSlope.x > 0 ? -1 : 1;
    // MinRollSpeed 4 at SpeedMult 1.5 cruises at 6, so with a ratio of 3 an avalanche caps it at
    // 18.
    if (round->Avalanche()) clampRollSpeed(MaxRollSpeedRatio * cruise, 1, sign);
    if (sign * bodyHere().velocity.x >= cruise) return;
    const float unblocked = DriveAccelOverride > 0 ? DriveAccelOverride : RollDriveAccel;
    // The override replaces only the free drive; a blocked boulder pushes with BlockedDriveAccel
    // either way.
    const float acceleration = blockedAhead(-upSlope) ? BlockedDriveAccel : unblocked;
    if (acceleration > 0) bodyHere().addForce({acceleration * sign * bodyHere().mass, 0});
}

void Boulder::advanceAirDrop() {
    airDropTime_ += Time::delta();
    const auto rest = Boulder_manager::instance->road().GroundRestY(BodyCenter(), WorldRadius());
    // With ground at a rest height of 2, the drop ends once the centre is at 2.5 or lower. Where
    // no ground is found, only the time limit ends it.
    if (airDropTime_ >= AirDropMaxTime || (rest && BodyCenter().y <= *rest + RiseSlack)) {
        airDropping_ = false;
        return;
    }
    rb->velocity.x = lerp(rb->velocity.x, 0.f, AirDropHorizontalDrag * Time::delta());
    rb->velocity.y = std::min(rb->velocity.y, 0.f);
}

bool Boulder::blockedAhead(Vec2 rollDir) const {
    return bodyHere().blockedFrom(rollDir, blockingAlignment, body_->layer);
}

void Boulder_HitZone::onCreate() {
    keep(node().require<Collider>().entered.subscribe([this](Collider& other) {
        if (!Gamemanager::is_gaming || !boulder->IsAlive()) return;
        // The collider may sit below the unit's node, hence the search through its parents;
        // anything without a Unit is ignored.
        if (Unit* unit = other.node().findInParents<Unit>()) unit->Eliminate(boulder->position());
    }));
}

} // namespace qv
