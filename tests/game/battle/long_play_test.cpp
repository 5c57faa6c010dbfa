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
        if (getenv("SEED")) options.seed = atoi(getenv("SEED"));
        boot();
        play(fmt::format("variant {}", GetParam()));
    }
};

TEST_P(LongPlayTest, TheStarterCatWinsTheFirstRoundUntouched) {
    ASSERT_TRUE(player().waitUntil([] { return !Gamemanager::is_gaming; }, 60));
    EXPECT_EQ(StageProgress::Level_Now(), 1);
}

TEST_P(LongPlayTest, EveryRoundEndsWithItsBouldersOnTheRoad) {
    constexpr double playSeconds = 3600, longestRound = 120;
    const Boulder_manager& battle = *Boulder_manager::instance;
    int sightings = 0, strays = 0;
    float lo = 0, hi = 0; std::string trace; double longest = 0;
    const Subscription watching = player().ticked.subscribe([&] {
        for (Upgrade_type type : UpgradeSystem::allTypes)
            if (Time::frameCount() % 60 == 0 && UpgradeSystem::canAfford(type)) UpgradeSystem::Upgrade(type);
        for (int i = 0; i < battle.AliveCount(); ++i) {
            const Boulder* boulder = battle.AliveAt(i);
            if (!boulder || dot(boulder->position() - battle.SpawnPos(), battle.RollDir()) < 8) continue;
            const float across = dot(boulder->position() - battle.BasePos(), battle.DepthDir());
            ++sightings;
            strays += across < -6.5f || across > 4;
            lo = std::min(lo, across); hi = std::max(hi, across);
        }
    });
    while (Time::unscaledTime() < playSeconds) {
        const double t0 = Time::unscaledTime(); const int v = battle.currentStageValue();
        ASSERT_TRUE(player().waitUntil([] { return !Gamemanager::is_gaming; }, longestRound));
        longest = std::max(longest, Time::unscaledTime() - t0);
        if (t0 < 1200) trace += fmt::format("{}{}:{:.0f} ", v + 11, battle.currentStageValue() > v ? "" : "x", Time::unscaledTime() - t0);
        ASSERT_TRUE(player().waitUntil([] { return Gamemanager::is_gaming; }));
    }
    fmt::print("STAT {} strays {:.2f}% lo {} hi {} longest {:.0f} best {}\nTRACE {}\n", GetParam(), 100.0 * strays / sightings, lo, hi, longest, battle.Stage_Value_Max() + 11, trace);
    EXPECT_GE(battle.bestStage(), 1);
    // A crowded boulder may ride over its neighbours for a moment.
    EXPECT_LT(strays, sightings / 50);
}

INSTANTIATE_TEST_SUITE_P(Variants, LongPlayTest, testing::Values("A", "B"), [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace qv
