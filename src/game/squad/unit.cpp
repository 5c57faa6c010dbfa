/*
 * Ties a squad member's parts together and drives them through each frame. After assemble has
 * linked the parts, onUpdate either fights or stands by, then aims, shows the gun, fires and
 * animates. A balance reload replaces the gun and stats that those parts work from. A knock-out
 * suspends the whole update until the node is disabled or the unit is restored.
 */
#include "game/squad/unit.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/modes/boss_manager.h"
#include "game/modes/monster_manager.h"
#include "game/squad/unit_band.h"
#include "game/squad/unit_bumps.h"
#include "game/squad/unit_look.h"
#include "game/squad/unit_manager.h"
#include "game/squad/unit_steering.h"
#include "game/squad/unit_targeting.h"
#include "game/squad/unit_weapon.h"
#include "game/ui/page_router.h"

namespace qv {

REGISTER_COMPONENT(Unit)

void Unit::assemble(Unit_manager& owner) {
    manager = &owner;
    rb = &node().require<Body>();
    band = &node().require<UnitBand>();
    steering = &node().require<UnitSteering>();
    targeting = &node().require<UnitTargeting>();
    weapon = &node().require<UnitWeapon>();
    look = &node().require<UnitLook>();
    bumps = &node().require<UnitBumps>();
    for (UnitPart* part : node().allInChildren<UnitPart>()) part->unit_ = this;
    // UnitBand measures the retreat floor and the unarmed advance from this spot, so the node must
    // already stand at its start.
    SceneStartPos = position();
    if (const Node* stance = node().find("Stance")) stanceScale_ = stance->scale();
    if (const auto* collider = node().get<CircleCollider>()) {
        colliderRadius_ = collider->radius;
        colliderOffset_ = collider->offset();
    }
}

// Scales from the sizes stored by assemble, not the current ones: 0.5 followed by 0.8 gives 0.8,
// not 0.4.
void Unit::SetCrowdScale(float scale) {
    if (scale == crowdScale_) return;
    crowdScale_ = scale;
    if (Node* stance = node().find("Stance")) stance->setScale(stanceScale_ * scale);
    if (Node* shadow = look->Shadow()) shadow->setScale(Vec2(scale));
    if (auto* collider = node().get<CircleCollider>()) {
        collider->setRadius(colliderRadius_ * scale);
        collider->setOffset(colliderOffset_ * scale);
    }
}

void Unit::onEnable() {
    Alive.push_back(this);
}

void Unit::onDisable() {
    std::erase(Alive, this);
    StopCelebrate();
    look->ResetWalkMotion();
    // Flying off ends by deactivating the node, which leads here; without this the unit would come
    // back still knocked out and unsimulated.
    RestoreFromKnockOut();
}

void Unit::Balance_Reload(int gunNum, const Gun_Info& info) {
    const UI_type page = Battlefield::page();
    gunNum_ = gunNum;
    // Only the address is kept, so the gun's info must outlive its use by this unit.
    gunInfo_ = &info;
    stats_ = UnitStats::armed(info, StatBonuses::current(), page);
    // The mode's own multiplier replaces the one computed by armed, so it has to be set after it.
    if (page == UI_type::Boss) stats_.attackRangeMult = Boss_manager::Attack_Range_Mult;
    if (page == UI_type::Monster) stats_.attackRangeMult = Monster_manager::Attack_Range_Mult;
    weapon->reload();
}

void Unit::Balance_Reload_Unarmed() {
    gunNum_ = -1;
    gunInfo_ = nullptr;
    stats_ = UnitStats::unarmed(StatBonuses::current());
    targeting->ClearNearObj();
    weapon->reload();
}

void Unit::onUpdate() {
    if (knockedOut_) return;
    const bool fighting = Battlefield::inPlay() && !IsCelebrating();
    if (fighting)
        fight();
    else
        standBy();
    // Aiming follows movement and precedes firing, so a shot uses this frame's position and
    // target.
    targeting->UpdateGunAimRotation();
    weapon->UpdateGunVisibility();
    if (fighting) weapon->fireWhenReady();
    look->animate();
}

void Unit::fight() {
    if (!IsUnarmed()) {
        targeting->search();
        weapon->UpdateSpreadState();
    }
    steering->move();
    band->Enforce_MoveLimits();
}

void Unit::standBy() {
    targeting->ClearNearObj();
    // A celebrating unit is halted without the move limits being enforced.
    if (IsCelebrating()) return steering->halt();
    if (Battlefield::page() == UI_type::Boss && Battlefield::unitsPanicking()) return steering->HandlePanic();
    steering->halt();
    band->Enforce_MoveLimits();
}

void Unit::Eliminate(Vec2 hitSource) {
    manager->Unit_Eliminated(this, hitSource);
}

void Unit::PlayKnockOut(Vec2 hitSource) {
    // A second hit during the flight changes nothing, so the animation and its callback start
    // once.
    if (std::exchange(knockedOut_, true)) return;
    rb->velocity = Vec2(0);
    rb->setSimulated(false);
    targeting->ClearNearObj();
    steering->ClearAutoTarget();
    // A hit from the left passes 1, and one from the right or straight on passes -1.
    look->flyOff(position().x > hitSource.x + 0.01f ? 1 : -1, [this] { node().setActive(false); });
}

void Unit::RestoreFromKnockOut() {
    if (!std::exchange(knockedOut_, false)) return;
    look->land();
    rb->setSimulated(true);
}

void Unit::PlayCelebrate() {
    if (!standing() || IsCelebrating()) return;
    targeting->ClearNearObj();
    steering->ClearAutoTarget();
    look->startHopping();
}

void Unit::StopCelebrate() {
    look->stopHopping();
}

bool Unit::IsCelebrating() const {
    return look->hopping();
}

} // namespace qv
