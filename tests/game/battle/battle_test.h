/*
 * Gives battle tests a running round with fixed splitting rules, and helpers to place, hit and
 * clear boulders. The balance is set before the map is reloaded, so that the round starts with it.
 * With two splits into two pieces each, a boulder of tier 0 takes 1 + 2 + 4 = 7 kills.
 */
#pragma once

#include "engine/physics/collider.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_kills.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/wave_scheduler.h"
#include "game/boot/gamemanager.h"
#include "game/squad/unit_manager.h"
#include "game/tables/battle_tables.h"
#include "support/game_test.h"

namespace qv {

// The real game with no squad on the road, so that a test deals every hit itself.
class BattleTest : public GameTest {
protected:
    void SetUp() override {
        boot();
        Unit_manager::instance->node().destroy();
        player().frame();
        StageBalance::SplitCount = StageBalance::MaxSplitTier = 2;
        StageBalance::SplitHealthRatio = 0.5f;
        StageBalance::TierScales = {2.2f, 1.5f, 1};
        StageBalance::TierSpeeds = {2, 2.5f, 3};
        battle().Reload_Map();
    }

    static Boulder_manager& battle() { return *Boulder_manager::instance; }
    static std::pair<int, int> roundNow() { return {battle().Stage_Now(), battle().Level_Now()}; }

    // Restarts the first round as this row.
    static void playRow(int waves, int duration, std::string count, int interval) {
        BoulderWaveInfo::get().DataList.at(0) = {1,        1,   waves, duration, std::move(count),
                                                 interval, 100, 100,   100};
        battle().Reload_Map();
    }
    static void emptyRoad() { battle().pool().DespawnAll(); }
    // The distance is measured back from the house, so a larger one lies farther up the road. The
    // pool must have a boulder free.
    static Boulder& place(int health, int money, float alongRoad, int tier = 0) {
        const Vec2 position = battle().BasePos() - battle().RollDir() * alongRoad;
        return *battle().pool().SpawnBoulder(health, money, position, tier, battle().ScaleOfTier(tier), 0.5f,
                                             nullptr);
    }
    static bool hit(Boulder& boulder, const Vexnum& damage) {
        return Gamemanager::Damage_Collider(*boulder.HitZoneColl(), damage, boulder.position(), false);
    }
    static int clearRoad() {
        int kills = 0;
        // Pieces of a broken boulder join the living and are counted too.
        for (; Gamemanager::is_gaming && battle().AliveCount() > 0; ++kills)
            battle().AliveAt(0)->enemy->Die();
        return kills;
    }
    // Returns the kills that it took.
    int winRound() {
        int kills = 0;
        // Each check first clears the road, then asks whether the round is over.
        EXPECT_TRUE(player().waitUntil([&] { return kills += clearRoad(), !Gamemanager::is_gaming; }, 120));
        return kills;
    }
    void awaitNextRound() {
        // ASSERT_TRUE returns from this helper only; the calling test goes on.
        ASSERT_TRUE(player().waitUntil([] { return Gamemanager::is_gaming; }));
    }
};

} // namespace qv
