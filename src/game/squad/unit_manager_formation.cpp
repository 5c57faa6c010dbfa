/*
 * Places the squad and keeps its units apart. Warp() and Warp_SceneStart() move the units and then
 * reset the squad to idle, while Warp_Spread() lays the slotted units out in rows and stores each
 * one's FormationHome and the FormationCenter, from which UnitSquad works on flat maps.
 * ComputeSeparation() adds up the pushes between pairs of standing units in SeparationForce; it
 * does not move them itself.
 */
#include "game/squad/pet_ingame_manager.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"
#include "game/squad/unit_steering.h"
#include "game/ui/page_router.h"

namespace qv {
namespace {

// Clockwise: a cat that comes up the road behind another is sent to the far side, away from the near edge.
constexpr float sidestep = -0.25f;

int RowOf(const Unit& unit, int rows) {
    // Reverses the DepthSlot that assignSlot() dealt: with 3 rows, -1, 0 and 1 become rows 0, 1
    // and 2. The clamp keeps a value dealt for another row count inside the arrays of
    // Warp_Spread().
    return std::clamp(roundToInt((rows - 1) / 2.0 + unit.DepthSlot), 0, rows - 1);
}

} // namespace

float Unit_manager::CurrentAdvanceLimitDistance() const {
    const UI_type page = Battlefield::page();
    const float own = page == UI_type::SpeedRun ? AdvanceLimitDistance_SpeedRun
                      : page == UI_type::Mine   ? AdvanceLimitDistance_Mine
                                                : 0;
    if (own > 0) return own;
    // On a narrow screen the road leaves the view sooner: the squad stops short enough to fight in sight.
    const auto viewEnd = Battlefield::roadEndInView();
    if (!viewEnd || ViewReachMargin <= 0 || Unit_list.empty()) return AdvanceLimitDistance;
    // With the road in view up to 40, an Attack_Length of 10 and a margin of 2, a limit of 48
    // drops to 28.
    return std::min(AdvanceLimitDistance,
                    std::max(*viewEnd - Unit_list.front()->Attack_Length - ViewReachMargin, 0.f));
}

void Unit_manager::Warp(Vec2 position) {
    if (!instance) return;
    for (Unit* unit : instance->Unit_list) unit->steering->Warp(position);
    instance->Squad.SnapToIdle();
}

void Unit_manager::Warp_SceneStart() {
    if (!instance) return;
    for (Unit* unit : instance->Unit_list) unit->steering->WarpToSceneStart();
    instance->Squad.SnapToIdle();
    if (Pet_Ingame_manager::instance) Pet_Ingame_manager::instance->Warp_ToUnits();
}

void Unit_manager::Warp_Spread(Vec2 center, float maxWidth, float gap) {
    if (!instance || instance->unitBySlot_.empty()) return;
    const int rows = instance->EffectiveFormationRows();
    std::vector<float> inRow(rows), placed(rows);
    for (const Unit* unit : instance->unitBySlot_) ++inRow[RowOf(*unit, rows)];
    const float longest = std::ranges::max(inRow);
    // Five in the longest row, a maxWidth of 12 and a gap of 4 give a step of 3. A row of one has
    // no gaps to divide by.
    const float step = longest >= 2 ? std::min(gap, maxWidth / (longest - 1)) : gap;

    instance->FormationCenter = center;
    for (Unit* unit : instance->unitBySlot_) {
        const int row = RowOf(*unit, rows);
        // Each row is centred by itself: three units get columns -1, 0 and 1, two get -0.5 and
        // 0.5.
        const float column = placed[row]++ - (inRow[row] - 1) / 2;
        const Vec2 home =
            center + Vec2(step * column, std::max(instance->FormationRowGap, 0.f) * unit->DepthSlot);
        unit->steering->Warp(home);
        unit->FormationHome = home;
    }
}

Unit* Unit_manager::RallyLeader() const {
    return RallyOnJoystick && rallyLeader_ && rallyLeader_->live() ? rallyLeader_.get() : nullptr;
}

void Unit_manager::Set_RallyLeader(Unit& unit) {
    if (RallyOnJoystick) rallyLeader_ = &unit;
}

void Unit_manager::Clear_RallyLeader(const Unit& unit) {
    // A unit that lets go after another took the lead must not unseat it.
    if (rallyLeader_ == &unit) rallyLeader_ = nullptr;
}

void Unit_manager::ComputeSeparation() {
    // Cleared before the return, so that no old push remains when separation is off.
    for (Unit* unit : Unit_list) unit->SeparationForce = Vec2(0);
    if (SeparationStrength <= 0 || SeparationRadius <= 0) return;

    const Unit* leader = RallyLeader();
    const float bias = clamp01(LeaderSeparationBias);
    for (size_t i = 0; i < Unit_list.size(); ++i) {
        Unit& first = *Unit_list[i];
        if (!first.standing()) continue;
        for (size_t j = i + 1; j < Unit_list.size(); ++j) {
            Unit& second = *Unit_list[j];
            if (!second.standing()) continue;
            const bool withLeader = &first == leader || &second == leader;
            const float radius = std::max(SeparationRadius, withLeader ? LeaderSeparationRadius : 0);
            const Vec2 apart = first.position() - second.position();
            const float gap = length(apart);
            if (gap > radius) continue;

            // Turned a little to one side, so that two cats meeting head-on step past each other and do
            // not hold each other off for good.
            const Vec2 away = gap > 0.001f ? apart / gap : Vec2(-1, 0);
            const Vec2 push =
                (away + perpendicular(away) * sidestep) * (1 - gap / radius) * SeparationStrength;
            // With a bias of 0.8 the leader takes 0.2 of the push and the other unit 1.8: the
            // leader is hardly moved, and the sum stays the same.
            const float firstYields = !withLeader ? 0 : &first == leader ? -bias : bias;
            first.SeparationForce += push * (1 + firstYields);
            second.SeparationForce -= push * (1 - firstYields);
        }
    }
}

} // namespace qv
