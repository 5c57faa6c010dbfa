/*
 * Keeps units matched to the deploy slots of the gun inventory. onUpdate() has Sync() compare the
 * slots' guns with the last roster and, when they differ, deal units to the slots: spares from
 * Unit_list first, then new ones up to MaxUnits. slotGuns_ and unitBySlot_ share the slot as
 * index, but unitBySlot_ can be the shorter. A unit that loses its slot is switched off and stays
 * in Unit_list as a spare.
 */
#include "game/squad/unit_manager.h"

#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/guns/gun_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/squad/gun_assets.h"
#include "game/squad/unit.h"
#include "game/squad/unit_bumps.h"
#include "game/squad/unit_look.h"
#include "game/squad/unit_steering.h"

namespace qv {

REGISTER_COMPONENT(Unit_manager)

void Unit_manager::onCreate() {
    instance = this;
    // UnitSquad reads its ranges from Unit_list.front() without a check, so the list must not be
    // empty.
    makeUnit();
}

void Unit_manager::onUpdate() {
    if (GameRoot::LoadComplete()) Sync(false);
    Squad.Tick();
    ComputeSeparation();
}

void Unit_manager::Balance_Reload() {
    if (instance && GameRoot::LoadComplete()) instance->Sync(true);
}

void Unit_manager::Skin_Reload() {
    if (!instance || !GameRoot::LoadComplete()) return;
    for (Unit* unit : instance->Unit_list) unit->look->Skin_Reload();
}

float Unit_manager::CrowdScale(int count) const {
    const int full = std::max(MaxUnits, 1);
    if (count <= CrowdFrom || CrowdFrom >= full) return 1;
    // With CrowdFrom 8, MaxUnits 19 and CrowdScaleAtMax 0.6, a squad of 13 has a share of 5 / 11
    // and a scale of about 0.82. The return above also keeps the divisor from being zero.
    const float share =
        static_cast<float>(std::min(count, full) - CrowdFrom) / static_cast<float>(full - CrowdFrom);
    return lerp(1.f, std::clamp(CrowdScaleAtMax, 0.1f, 1.f), share);
}

int Unit_manager::EffectiveMaxUnits() {
    const int cap = std::max(1, instance ? instance->MaxUnits : defaultMaxUnits);
    if (instance && instance->unitCountOverride_ > 0) return std::min(instance->unitCountOverride_, cap);
    return GameRoot::LoadComplete() ? std::clamp(RebirthSystem::UnitCount_return(), 1, cap) : cap;
}

bool Unit_manager::FillEmptyDeploySlots() {
    return unitCountOverride_ == 0 && GameRoot::LoadComplete() &&
           GameRoot::Instance().gunSystem().PromoteReserveIntoDeployZone(EffectiveMaxUnits());
}

Unit* Unit_manager::UnitAtSlot(int slot) const {
    return slot >= 0 && slot < std::ssize(unitBySlot_) ? unitBySlot_[slot].get() : nullptr;
}

int Unit_manager::GunAtSlot(int slot) const {
    return slot >= 0 && slot < std::ssize(slotGuns_) ? slotGuns_[slot] : -1;
}

Unit* Unit_manager::FirstUnarmedUnit() const {
    for (Unit* unit : unitBySlot_)
        if (unit->IsUnarmed() && unit->live()) return unit;
    return nullptr;
}

int Unit_manager::DeployedAliveCount() const {
    return static_cast<int>(std::ranges::count_if(unitBySlot_, [](Unit* unit) { return unit->standing(); }));
}

bool Unit_manager::holdsSlot(const Unit* unit) const {
    return std::ranges::any_of(unitBySlot_, [&](const Unit* held) { return held == unit; });
}

bool Unit_manager::BuildGunRoster() {
    const GunAssets* assets = GunAssets::Instance();
    const int gunCount = assets ? static_cast<int>(assets->Gun_list.size()) : 0;
    const int slotCount = gunCount > 0 ? EffectiveMaxUnits() : 0;
    bool changed = slotCount != std::ssize(slotGuns_);
    slotGuns_.resize(slotCount, -1);

    GunSystem& guns = GameRoot::Instance().gunSystem();
    const auto& owned = guns.Owned_Gun_list();
    for (int slot = 0; slot < slotCount; ++slot) {
        int gun = slot < std::ssize(owned) ? owned[slot] : -1;
        if (gun < 0 || gun >= gunCount || guns.Is_AdRewardSlot(slot)) gun = -1;
        // The gun is stored even when a change was already found, because |= does not
        // short-circuit.
        changed |= std::exchange(slotGuns_[slot], gun) != gun;
    }
    return changed;
}

void Unit_manager::Sync(bool refreshStats) {
    // Boulder_manager is tested first because BuildGunRoster() records the new roster: if it ran
    // and Sync() then left, the next call would see no change. It stands before refreshStats so
    // that a forced refresh rebuilds the roster too.
    if (!Boulder_manager::instance || !(BuildGunRoster() || refreshStats)) return;

    unitBySlot_.resize(std::min(unitBySlot_.size(), slotGuns_.size()));
    for (int slot = 0; slot < std::ssize(slotGuns_); ++slot) {
        const bool isNew = slot == std::ssize(unitBySlot_);
        Unit* unit = isNew ? AcquireUnit() : unitBySlot_[slot].get();
        if (!unit) break;
        // Entered before the next slot's turn, or AcquireUnit() would take this unit for a spare
        // and hand it out again.
        if (isNew) unitBySlot_.emplace_back(unit);
        assignSlot(*unit, slot);
        if (isNew) unit->steering->Warp(StartAnchor());
    }
    for (Unit* unit : Unit_list)
        if (!holdsSlot(unit)) unit->node().setActive(false);
}

void Unit_manager::assignSlot(Unit& unit, int slot) {
    const int rows = EffectiveFormationRows();
    unit.ManualControl = slot == 0 && JoystickControlsUnit0;
    unit.IdleIndex = slot;
    unit.IdleCount = static_cast<int>(slotGuns_.size());
    // With 3 rows, slots 0, 1 and 2 get -1, 0 and 1, and slot 3 starts over at -1; with 2 rows the
    // values are -0.5 and 0.5.
    unit.DepthSlot = static_cast<float>(slot % rows) - static_cast<float>(rows - 1) / 2;
    unit.SceneStartPos = StartAnchor();
    unit.SetCrowdScale(CrowdScale());
    // One that is knocked out stays as it is until bringBack() switches it on.
    if (!isDown(unit)) unit.node().setActive(true);

    if (const int gun = slotGuns_[slot]; gun >= 0)
        unit.Balance_Reload(gun, GunAssets::Instance()->Gun_list[gun]);
    else
        unit.Balance_Reload_Unarmed();
}

Unit* Unit_manager::AcquireUnit() {
    const auto spare = std::ranges::find_if(Unit_list, [&](const Unit* unit) { return !holdsSlot(unit); });
    // Null once MaxUnits units exist and all hold slots; Sync() then leaves the remaining slots
    // without a unit.
    if (spare == Unit_list.end() && std::ssize(Unit_list) >= MaxUnits) return nullptr;
    Unit& unit = spare != Unit_list.end() ? **spare : makeUnit();
    unit.bumps->ClearBumps();
    unit.bumps->SetBumpsVisible(!bumpsHidden_);
    unit.look->Skin_Reload();
    return &unit;
}

// From the prefab, never from a live unit, which may be in mid-hop or knocked out.
Unit& Unit_manager::makeUnit() {
    Unit& unit = instantiateInactive(UnitPrefab.address, node()).require<Unit>();
    if (!Unit_list.empty()) unit.node().setName(fmt::format("Unit ({})", Unit_list.size()));
    Unit_list.emplace_back(&unit);
    unit.assemble(*this);
    unit.node().setActive(true);
    return unit;
}

} // namespace qv
