#include "game/boot/game_root.h"
#include "game/offline/offline_progress_simulator.h"
#include "game/offline/round_estimator.h"
#include "support/game_test.h"

namespace qv {
namespace {

using enum Upgrade_type;
constexpr float eightHours = 28800;

class OfflineSimulator : public GameTest {
protected:
    void SetUp() override {
        boot();
        play("guns 0");
    }

    static OfflineResult run(const OfflineInput& input, float seconds) {
        return OfflineProgressSimulator::Run(input, seconds);
    }
    static OfflineInput withBest(int stageValue, const Vexnum& money = 0) {
        OfflineInput input;
        input.Stage_Value_Max = stageValue;
        input.Money = money;
        return input;
    }
    static OfflineUpgrades upgradesOf(const OfflineResult& result) {
        return OfflineUpgrades({result.PowerLv, result.AtkSpeedLv, result.MoneyLv});
    }
};

TEST_F(OfflineSimulator, BuysPowerThenMoneyThenSpeed) {
    Vexnum money = 0;
    std::vector<int> expected(3);
    for (const Upgrade_type next : {Power, Money, AtkSpeed}) {
        money += UpgradeSystem::PriceAtLv(next, 0);
        expected[static_cast<size_t>(next)] = 1;
        const OfflineResult result = run(withBest(50, money), 0);
        EXPECT_EQ(upgradesOf(result), OfflineUpgrades(expected));
        EXPECT_EQ(result.MoneyGained, -money);
    }
}

TEST_F(OfflineSimulator, ASquadWithoutGunsEarnsNothing) {
    play("guns -1");
    const OfflineResult result = run(withBest(50), eightHours);
    EXPECT_EQ(result.MoneyAccumFinal, 0);
    EXPECT_EQ(result.StagesCleared, 0);
}

TEST_F(OfflineSimulator, StopsAtTheBestAndKeepsTheMoneyEarnedThere) {
    const OfflineResult shorter = run(withBest(12), eightHours / 2), longer = run(withBest(12), eightHours);
    EXPECT_EQ(longer.StageNow * 10 + longer.LevelNow, 12);
    EXPECT_EQ(longer.StagesCleared, 6);
    EXPECT_EQ(upgradesOf(longer), upgradesOf(shorter));
    EXPECT_GT(longer.MoneyFinal, shorter.MoneyFinal);

    const Vexnum spent = OfflineUpgrades::RefundBetween(OfflineUpgrades({}), upgradesOf(longer));
    EXPECT_NEAR(static_cast<double>((longer.MoneyFinal + spent) / longer.MoneyAccumFinal), 1, 1e-3);
}

TEST_F(OfflineSimulator, ASquadThatIsStuckFarmsForTheWholeTime) {
    OfflineInput input = withBest(900);
    input.Stage_Now = 12;
    Vexnum earned = 0;
    for (float seconds = 100; seconds <= eightHours; seconds *= 2) {
        const Vexnum more = run(input, seconds).MoneyAccumFinal;
        EXPECT_GT(more, earned * 1.5) << seconds;
        earned = more;
    }
}

TEST_F(OfflineSimulator, SlicingDoesNotChangeTheResult) {
    std::optional<OfflineResult> sliced;
    GameRoot::Instance().start(OfflineProgressSimulator::runSliced(
        withBest(50), 600, 600, [&](OfflineResult result) { sliced = result; }, 0));
    EXPECT_FALSE(sliced);
    ASSERT_TRUE(player().waitUntil([&] { return sliced.has_value(); }));
    EXPECT_EQ(sliced->MoneyFinal, run(withBest(50), 600).MoneyFinal);
}

} // namespace
} // namespace qv
