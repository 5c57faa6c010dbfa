/*
 * Steers the pets in each fixed step. The survey comes first, because the forward direction and
 * road limits it sets are read by the rest of the step. Then the pets cower, circle the
 * celebrating units, follow the first live unit, or wait at the base when there is none. Following
 * and waiting share MovePets, which turns the way to a pet's slot into a velocity for it to drive
 * at.
 */
#include "game/squad/pet_ingame_manager.h"

#include "game/pets/pet_system.h"
#include "game/squad/pet.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"

#include <ranges>

namespace qv {
namespace {

constexpr float FlatMapBackDistance = 0.8f, SpawnBackDistance = 4, SpeedSmoothing = 0.12f;
constexpr float OrbitRadius = 3.2f, OrbitFlatten = 0.55f, OrbitPeriod = 1.5f, OrbitMaxSpeed = 26;
constexpr float unlimited = std::numeric_limits<float>::infinity();

const Unit* GetMainUnit() {
    if (!Unit_manager::instance) return nullptr;
    for (const Unit* unit : Unit_manager::instance->Unit_list)
        if (unit->live()) return unit;
    return nullptr;
}

// Never past the goal within one step.
Vec2 velocityToward(Vec2 way, float speed) {
    return normalized(way) * std::min(speed, length(way) / Time::fixedDelta);
}

// Fades with the square of closeness: at half the radius the push is a quarter of the strength.
// The lower bound avoids dividing by a gap of zero, and also drops the pet itself when pushOn
// compares it with every pet on the field.
Vec2 repulsion(Vec2 apart, float radius, float strength) {
    const float gap = length(apart);
    if (gap < 0.001f || gap > radius) return Vec2(0);
    const float closeness = 1 - gap / radius;
    return apart / gap * (closeness * closeness * strength);
}

} // namespace

REGISTER_COMPONENT(Pet_Ingame_manager)

auto Pet_Ingame_manager::onField() const {
    // The return type is deduced, so this definition has to stay above its callers.
    return Pets | std::views::filter([](const Pet* pet) { return pet->live() && !pet->IsKnockedOut(); });
}

void Pet_Ingame_manager::onStart() {
    if (const Unit* lead = GetMainUnit()) prevMainUnitPos_ = lead->position();
}

void Pet_Ingame_manager::Pet_Reload() {
    // The entrance below needs a current forward direction and current limits.
    survey();
    std::vector<int> equipped;
    for (int num : PetSystem::Selected_items())
        if (num != -1 && equipped.size() < Pets.size()) equipped.push_back(num);

    const Unit* lead = GetMainUnit();
    const std::optional<Vec2> entrance =
        lead ? lead->position() - forward_ * SpawnBackDistance : baseAnchor();
    const int count = static_cast<int>(equipped.size());
    for (int i = 0; i < std::ssize(Pets); ++i) {
        Pet& pet = *Pets[i];
        const bool wasShown = pet.node().activeSelf();
        pet.node().setActive(i < count);
        if (i >= count) continue;
        pet.Reload(equipped[i]);
        // A pet that was already shown keeps its place; only a newly shown one comes in from the
        // entrance.
        if (!wasShown && entrance) pet.Warp(*entrance);
        // Three pets get -0.5, 0 and 0.5 of the spread angle. A lone pet gets 0, which also avoids
        // dividing by zero.
        const float across = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f : 0;
        pet.FormationSlot = direction(FormationSpreadDeg * across) * FormationRadius;
    }
}

void Pet_Ingame_manager::Warp_ToUnits() {
    if (const Unit* lead = GetMainUnit())
        for (Pet* pet : Pets)
            if (pet->live()) pet->Warp(lead->position());
}

void Pet_Ingame_manager::survey() {
    const auto axis = Battlefield::roadAxis();
    forward_ = axis ? axis->up : Battlefield::isFlatMap() ? Vec2(0, 1) : direction(45);
    limits_.reset();
    const Unit_manager* squad = Unit_manager::instance;
    if (!axis || !squad) return;
    // A limit that is switched off becomes an infinity, which leaves that side open.
    limits_ = {*axis, squad->LimitRetreat ? squad->RetreatBaseMargin : -unlimited,
               squad->LimitAdvance ? squad->CurrentAdvanceLimitDistance() : unlimited};
}

std::optional<Vec2> Pet_Ingame_manager::baseAnchor() const {
    if (!limits_) return std::nullopt;
    // The manager is not checked here, because survey sets limits only when there is one.
    return limits_->axis.at(Unit_manager::instance->RetreatBaseMargin);
}

Vec2 Pet_Ingame_manager::slotAround(Vec2 anchor, const Pet& pet) const {
    const Vec2 slot = pet.FormationSlot;
    // On a flat map the slot's depth is rescaled so that a full FormationRadius becomes 0.8 below
    // the anchor, which leaves the pets almost in a row.
    if (Battlefield::isFlatMap())
        return anchor + Vec2(slot.y, -FlatMapBackDistance * slot.x / std::max(FormationRadius, 0.01f));
    const Vec2 place = anchor + Vec2(0, slot.y) - forward_ * slot.x;
    return limits_ ? limits_->clamp(place) : place;
}

void Pet_Ingame_manager::onFixedStep() {
    if (!Unit_manager::instance) return;
    survey();
    const Unit* lead = GetMainUnit();
    const bool celebrating = Unit_manager::instance->IsCelebrateWindow();
    const bool panicking = !celebrating && Battlefield::unitsPanicking();
    for (Pet* pet : onField()) panicking ? pet->PlayCower() : pet->StopCower();

    if (celebrating)
        celebrate(lead);
    else if (!panicking)
        lead ? followLead(*lead) : waitForSquad();
    // Stored after celebrate, which reads the previous step's value to recognise the first step of
    // a celebration.
    celebrating_ = celebrating;
    // Comes last, since followLead takes the lead's velocity from the position of the step before.
    if (lead) prevMainUnitPos_ = lead->rb->position();
}

void Pet_Ingame_manager::followLead(const Unit& lead) {
    const Vec2 velocity = (lead.rb->position() - prevMainUnitPos_) / Time::fixedDelta;
    // Moves 12% of the way each step: from 0, a lead at speed 10 counts as 1.2 after one step.
    smoothedUnitSpeed_ = lerp(smoothedUnitSpeed_, length(velocity), SpeedSmoothing);
    // Anything faster is a warp.
    anchorRetreating_ = length(velocity) < 3 * MaxSpeed && dot(velocity, forward_) < -RetreatDetectSpeed;
    hadUnit_ = true;
    RespawnAwaitingPets(lead);
    MovePets(lead.position(), true);
}

void Pet_Ingame_manager::waitForSquad() {
    // The exchange makes the loss count for one step only, so the pets are knocked out once. They
    // stay out until there is a lead again to respawn them.
    const bool justLost = std::exchange(hadUnit_, false);
    const auto anchor = baseAnchor();
    if (!anchor) {
        for (Pet* pet : onField()) pet->stand();
        return;
    }
    if (justLost)
        for (Pet* pet : onField())
            pet->KnockOut(Vec2(0, pet->FormationSlot.y >= 0 ? 0.35f : -0.35f) - forward_);
    // Lets a new unit's first velocity be measured from the base and not from where the last one
    // fell.
    prevMainUnitPos_ = *anchor;
    smoothedUnitSpeed_ *= 1 - SpeedSmoothing;
    MovePets(*anchor, false);
}

void Pet_Ingame_manager::MovePets(Vec2 anchor, bool anchorIsUnit) {
    const float pace = smoothedUnitSpeed_ * UnitSpeedMultiplier;
    for (Pet* pet : onField()) {
        const Vec2 way = slotAround(anchor, *pet) - pet->position();
        const float left = length(way);
        const bool forced = anchorIsUnit && mustKeepUp(*pet, anchor);
        // A resting pet starts beyond StartMoveDistance, and a moving one goes on until it is
        // within StopMoveDistance. With the first the larger, a pet near its slot does not flicker
        // between the two.
        pet->IsMoving = forced || (pet->IsMoving ? left >= StopMoveDistance : left > StartMoveDistance);

        const float far =
            smoothstep((left - StopMoveDistance) / std::max(FullSpeedDistance - StopMoveDistance, 0.01f));
        const float speed = std::max(lerp(MinSpeed, std::max(MaxSpeed, pace), far), forced ? pace : 0);
        // The push is added even for a resting pet, so crowded pets still move apart.
        pet->drive(velocityToward(way, pet->IsMoving ? speed : 0) + pushOn(*pet), 2 * MaxSpeed);
        if (limits_) limits_->hold(*pet->rb);
    }
}

bool Pet_Ingame_manager::mustKeepUp(const Pet& pet, Vec2 lead) const {
    if (anchorRetreating_) return true;
    if (dot(lead - pet.position(), forward_) >= BehindSlack) return false;
    if (!limits_) return true;
    // The pet need not fall back beyond the floor. With the lead at 5, a slack of 2 and a floor at
    // 4, the farthest back is 4: a pet at 4.5 must move, one at 4.05 need not.
    const float farthestBack = std::max(limits_->axis.progress(lead) - BehindSlack, limits_->floor);
    return limits_->axis.progress(pet.position()) > farthestBack + 0.1f;
}

Vec2 Pet_Ingame_manager::pushOn(const Pet& pet) const {
    Vec2 push{0};
    for (const Pet* other : onField())
        push += repulsion(pet.position() - other->position(), PetSeparationRadius, PetSeparationStrength);
    for (const Unit* unit : Unit::Alive)
        push += repulsion(pet.position() - unit->position(), UnitAvoidRadius, UnitAvoidStrength);
    return push;
}

void Pet_Ingame_manager::RespawnAwaitingPets(const Unit& lead) {
    for (Pet* pet : Pets)
        if (pet->IsAwaitingRespawn())
            pet->RespawnAt(slotAround(baseAnchor().value_or(lead.position()), *pet));
}

void Pet_Ingame_manager::celebrate(const Unit* lead) {
    if (lead) RespawnAwaitingPets(*lead);
    auto dancers = Unit_manager::instance->Unit_list |
                   std::views::filter([](const Unit* unit) { return unit->standing(); });
    const auto dancerCount = std::ranges::distance(dancers);

    for (int i = 0; i < std::ssize(Pets) && dancerCount > 0; ++i) {
        Pet& pet = *Pets[i];
        if (!pet.live() || pet.IsKnockedOut()) continue;
        // Shares the pets out in turn: with two dancers, pets 0 and 2 circle the first and pet 1
        // the second.
        const Vec2 center = (*std::ranges::next(dancers.begin(), i % dancerCount))->position();
        // On the first step a pet joins the orbit at the angle where it already is. One that
        // stands on the centre has no angle and gets one by index, such as 90 for pet 1 of 4.
        if (const Vec2 out = pet.position() - center; !celebrating_)
            pet.orbitAngle = lengthSquared(out) > 0.0001f ? angleOf(out) : 360.f * i / Pets.size();
        pet.orbitAngle += Time::fixedDelta * 360 / OrbitPeriod;
        // An ellipse that reaches 3.2 to the sides and 1.76 up and down.
        const Vec2 goal = center + direction(pet.orbitAngle) * Vec2(1, OrbitFlatten) * OrbitRadius;
        pet.IsMoving = true;
        pet.drive(velocityToward(goal - pet.position(), OrbitMaxSpeed), 2 * MaxSpeed);
    }
}

} // namespace qv
