/*
 * Fires a unit's gun and keeps the two values that pace it, the cooldown gathered so far and the
 * spread. UpdateSpreadState() watches targets come and go, fireWhenReady() counts up the cooldown,
 * and Attack() builds the shot from the unit's stats, aim and current spread. A shot can widen the
 * spread for the next one, and time without a target narrows it again.
 */
#include "game/squad/unit_weapon.h"

#include "base/random.h"
#include "game/battle/boulder_manager.h"
#include "game/guns/gun_system.h"
#include "game/settings/setting_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/gun.h"
#include "game/squad/gun_assets.h"
#include "game/squad/shot.h"
#include "game/squad/unit_look.h"
#include "game/squad/unit_manager.h"
#include "game/squad/unit_steering.h"
#include "game/squad/unit_targeting.h"
#include "game/ui/bounce.h"

namespace qv {
namespace {

constexpr float ShootPitchLowGrade = 1.07f, ShootPitchHighGrade = 0.93f;

SfxType ShootSfxOf(GunType type) {
    if (!isKnown(type)) return SfxType::Shoot;
    // Needs the gun sounds to stand in the same order as the gun types, from Shoot_Single on.
    return static_cast<SfxType>(static_cast<int>(SfxType::Shoot_Single) + static_cast<int>(type));
}

bool inMainRound() {
    const Boulder_manager* road = Boulder_manager::instance;
    return road && road->Mode == RoundMode::Main;
}

} // namespace

REGISTER_COMPONENT(UnitWeapon)

void UnitWeapon::onStart() {
    atkCoolNow_ = Random::range(0.f, 0.4f);
}

void UnitWeapon::reload() {
    spreadAngle_ = 0;
    Unarmed_Marker->setActive(unit_->IsUnarmed());
    if (unit_->IsUnarmed())
        Gun_obj->node().setActive(false);
    else
        Gun_obj->dress(unit_->GunNum(), *unit_->gunInfo());
}

float UnitWeapon::SpreadMaxAngle() const {
    // Logarithms make equal ratios equal steps: halfway between 0.05 and 2 seconds lies about
    // 0.32, not 1.03. A cooldown of 0.05 gets SpreadAngleMax.
    const float slowness = inverseLerp(std::log(0.05f), std::log(2.f), std::log(unit_->stats().AtkCool_Max));
    return lerp(SpreadAngleMax, SpreadAngleMin, slowness);
}

void UnitWeapon::UpdateSpreadState() {
    const bool hasTarget = unit_->targeting->NearObj();
    // A new target restarts the cooldown, so even one frame without a target costs the time
    // already gathered.
    if (hasTarget && !prevHadTarget_) spreadAngle_ = atkCoolNow_ = 0;
    if (!hasTarget && spreadAngle_ > 0)
        spreadAngle_ = moveTowards(spreadAngle_, 0,
                                   Time::delta() * SpreadDecayMultiplier * std::max(SpreadMaxAngle(), 1.f));
    prevHadTarget_ = hasTarget;
}

void UnitWeapon::fireWhenReady() {
    const float cooldown = unit_->stats().AtkCool_Max;
    const Collider* target = unit_->targeting->NearObj();
    atkCoolNow_ += Time::delta();
    // A shot that fails leaves the cooldown full, so the next frame with a target tries again.
    if (target && atkCoolNow_ >= cooldown) atkCoolNow_ = Attack(*target) ? 0 : cooldown;
}

bool UnitWeapon::Attack(const Collider& target) {
    unit_->look->setFacingLeft(target.position().x <= unit_->position().x);
    const UnitStats& stats = unit_->stats();
    const Shot shot{.gunNum = unit_->GunNum(),
                    .gun = *unit_->gunInfo(),
                    .damage = Random::value() < stats.CriPer ? stats.CriDmg : stats.Damage,
                    .enemyLayer = unit_->targeting->EnemyLayer,
                    .muzzle = Gun_obj->GetFirePosition(),
                    .aimPoint = unit_->targeting->nearHitPoint(),
                    .spread = spreadAngle_,
                    .range = unit_->AttackRange(),
                    .lifetimeScale = std::max(1.f, stats.attackRangeMult)};
    // Spread, kick, flash and sound belong only to a shot that went off.
    if (!shot.fire()) return false;

    if (shot.gun.type != GunType::SHOTGUN)
        spreadAngle_ = lerp(spreadAngle_, SpreadMaxAngle(), SpreadGrowthRate);
    Gun_bounce->Bounce_Start();
    Rebound_bounce->Bounce_Start();
    Gun_obj->flash(shot.muzzle);
    if (!Unit_manager::is_Shoot_Mute && !SettingSystem::is_eco) PlayShootSfx(shot);
    return true;
}

void UnitWeapon::PlayShootSfx(const Shot& shot) {
    const auto grade = static_cast<float>(GunSystem::GradeOf(shot.gunNum));
    const auto topGrade = static_cast<float>(GunSystem::GradeCount() - 1);
    // A single grade would divide zero by zero. Of five grades, the third lies at 0.5 and gets a
    // pitch of 1.
    const float pitch = topGrade < 1 ? 1 : lerp(ShootPitchLowGrade, ShootPitchHighGrade, grade / topGrade);
    Sound_manager::PlayGunShot(ShootSfxOf(shot.gun.type), pitch);
}

void UnitWeapon::UpdateGunVisibility() {
    bool shown = !HideGunWhileIdle || !unit_->steering->idling() || unit_->targeting->NearObj();
    // Once drawn, a gun stays out for the rest of a main round.
    if (inMainRound()) shown = gunDrawn_ |= shown && !unit_->IsUnarmed();
    // The unarmed test repeats because gunDrawn_ stays set for a unit that has since lost its gun.
    Gun_obj->node().setActive(shown && !unit_->IsUnarmed());
}

} // namespace qv
