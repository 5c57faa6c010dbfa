/*
 * Handles what happens to the units: knock-outs and returns, celebration and bumps. respawning_
 * lists the units that are down; while one is listed, assignSlot() does not switch it on. It
 * leaves the list when respawnLater() ends its wait or Revive_All() empties it, and both pass it
 * to bringBack().
 */
#include "game/modes/mine_manager.h"
#include "game/squad/unit.h"
#include "game/squad/unit_bumps.h"
#include "game/squad/unit_manager.h"
#include "game/squad/unit_steering.h"
#include "game/squad/unit_weapon.h"
#include "game/ui/page_router.h"

namespace qv {

bool Unit_manager::isDown(const Unit& unit) const {
    return std::ranges::any_of(respawning_, [&](const Casualty& down) { return down.unit == &unit; });
}

void Unit_manager::Unit_Eliminated(Unit* unit, Vec2 hitSource) {
    if (!unit || !unit->standing()) return;
    const bool staysDown = Battlefield::inMineRound() || Battlefield::page() == UI_type::Monster;
    respawning_.push_back({unit, staysDown ? StepHandle() : start(respawnLater(unit))});
    unit->PlayKnockOut(hitSource);
    // Counted after the knock-out, so that the last unit to fall is no longer among those
    // standing.
    if (Battlefield::inMineRound() && DeployedAliveCount() == 0 && Mine_manager::instance())
        Mine_manager::instance()->Mine_AllUnitsDown();
}

Step Unit_manager::respawnLater(Ref<Unit> unit) {
    co_await seconds(UnitRespawnDelay);
    // Erased even if the unit has lost its slot meanwhile; otherwise isDown() would keep it
    // switched off when it is dealt a slot again.
    std::erase_if(respawning_, [&](const Casualty& down) { return down.unit == unit; });
    if (!bringBack(unit)) co_return;
    if (Battlefield::inPlay()) AddBump(unit);
    if (celebrateWindow_) unit->PlayCelebrate();
}

bool Unit_manager::bringBack(Unit* unit) {
    if (!holdsSlot(unit)) return false;
    unit->RestoreFromKnockOut();
    unit->node().setActive(true);
    unit->steering->WarpToSceneStart();
    return true;
}

void Unit_manager::Eliminate_All(Vec2 hitSource) {
    if (!instance) return;
    // The waits end but the entries stay, so Revive_All() brings these units back as well.
    for (const Casualty& down : instance->respawning_) down.respawn.stop();
    for (Unit* unit : instance->unitBySlot_) {
        if (!unit->standing()) continue;
        instance->respawning_.push_back({unit, {}});
        unit->PlayKnockOut(hitSource);
    }
}

void Unit_manager::Revive_All() {
    if (!instance) return;
    // The member is emptied first, so the loop runs over a list of its own and isDown() is already
    // false for the units brought back.
    for (const Casualty& down : std::exchange(instance->respawning_, {})) {
        down.respawn.stop();
        instance->bringBack(down.unit);
    }
}

void Unit_manager::Celebrate_All() {
    if (!instance) return;
    // Read by respawnLater(), so that a unit that returns in this window joins in.
    instance->celebrateWindow_ = true;
    for (Unit* unit : instance->unitBySlot_) unit->PlayCelebrate();
}

void Unit_manager::StopCelebrate_All() {
    if (!instance) return;
    instance->celebrateWindow_ = false;
    for (Unit* unit : instance->unitBySlot_) unit->StopCelebrate();
}

void Unit_manager::AddBump(Unit* unit) {
    if (unit) unit->bumps->AddBump();
}

void Unit_manager::AddBump_All() {
    if (!instance) return;
    for (Unit* unit : instance->unitBySlot_) instance->AddBump(unit);
}

void Unit_manager::ClearBumps_All() {
    if (!instance) return;
    for (Unit* unit : instance->Unit_list) unit->bumps->ClearBumps();
}

void Unit_manager::ShowBumps_All(bool visible) {
    if (!instance) return;
    // Kept for units that AcquireUnit() hands out later.
    instance->bumpsHidden_ = !visible;
    for (Unit* unit : instance->Unit_list) unit->bumps->SetBumpsVisible(visible);
}

void Unit_manager::Reset_GunDrawn_All() {
    if (!instance) return;
    for (Unit* unit : instance->Unit_list) unit->weapon->Reset_GunDrawn();
}

} // namespace qv
