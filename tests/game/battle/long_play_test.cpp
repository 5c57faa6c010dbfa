/*
 * Plays the real game for each variant, once through the first round and once for at least fifteen
 * minutes with upgrades bought along the way. The long test counts from the player's ticks how
 * often a boulder strays off the road, while its main loop follows rounds ending and starting.
 */
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/gamemanager.h"
#include "game/economy/upgrade_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

class LongPlayTest : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        boot();
        play(fmt::format("variant {}", GetParam()));
    }
};

TEST_P(LongPlayTest, TheStarterCatWinsTheFirstRoundUntouched) {
    ASSERT_TRUE(player().waitUntil([] { return !Gamemanager::is_gaming; }, 60));
    EXPECT_EQ(StageProgress::Level_Now(), 1);
}

TEST_P(LongPlayTest, EveryRoundEndsWithItsBouldersOnTheRoad) {
    constexpr double playSeconds = 900, longestRound = 120;
    const Boulder_manager& battle = *Boulder_manager::instance;
    // Fewer than 1 in 100 sightings may be strays: 30,000 allow 299. Below 100 sightings the limit
    // is 0 and the test fails, so it also proves that boulders were seen.
    int sightings = 0, strays = 0;
    const Subscription watching = player().ticked.subscribe([&] {
        for (Upgrade_type type : UpgradeSystem::allTypes)
            if (Time::frameCount() % 60 == 0 && UpgradeSystem::canAfford(type)) UpgradeSystem::Upgrade(type);
        for (int i = 0; i < battle.AliveCount(); ++i) {
            const Boulder* boulder = battle.AliveAt(i);
            // Boulders less than 8 along the road from the spawn point are not judged yet.
            if (!boulder || dot(boulder->position() - battle.SpawnPos(), battle.RollDir()) < 8) continue;
            const float across = dot(boulder->position() - battle.BasePos(), battle.DepthDir());
            ++sightings;
            strays += across < -6.5f || across > 4;
        }
    });
    while (Time::unscaledTime() < playSeconds) {
        ASSERT_TRUE(player().waitUntil([] { return !Gamemanager::is_gaming; }, longestRound));
        ASSERT_TRUE(player().waitUntil([] { return Gamemanager::is_gaming; }));
    }
    EXPECT_GE(battle.bestStage(), 1);
    // A crowded boulder may ride over its neighbours for a moment.
    EXPECT_LT(strays, sightings / 100);
}

INSTANTIATE_TEST_SUITE_P(Variants, LongPlayTest, testing::Values("A", "B"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace qv
