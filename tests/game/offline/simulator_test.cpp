/*
 * Runs the offline progress simulation inside a booted game and checks what a squad earns, buys
 * and clears while nobody plays. Most tests fill an input, run it for a number of seconds and read
 * the result; two also ask the round estimator directly, to compare its figures with each other or
 * with the simulated income. Stage values pack a zero-based stage and level as stage * 10 + level,
 * so 51 is round 6-2. The last test runs the same simulation in slices through the game loop.
 */
#include "game/battle/boulder_manager.h"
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
        // Every test starts from this squad. The one about a squad without guns replaces it with
        // "guns -1" before it runs.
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
    // The levels are listed in the order power, attack speed, money. Code that indexes by
    // Upgrade_type relies on the same order.
    static OfflineUpgrades upgradesOf(const OfflineResult& result) {
        return OfflineUpgrades({result.PowerLv, result.AtkSpeedLv, result.MoneyLv});
    }
};

TEST_F(OfflineSimulator, BuysPowerThenMoneyThenSpeed) {
    Vexnum money = 0;
    std::vector<int> expected(3);
    for (const Upgrade_type next : {Power, Money, AtkSpeed}) {
        // The purse grows by exactly the first-level price of the next upgrade, so it pays for the
        // upgrades so far and nothing else. A run of 0 seconds earns nothing, and the whole purse
        // shows up as a negative gain.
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
    // 12 is stage 1, level 2 counted from zero: the squad ends on its best round and goes no
    // further, however long it is away.
    EXPECT_EQ(longer.StageNow * 10 + longer.LevelNow, 12);
    EXPECT_EQ(longer.StagesCleared, 6);
    EXPECT_EQ(upgradesOf(longer), upgradesOf(shorter));
    EXPECT_GT(longer.MoneyFinal, shorter.MoneyFinal);

    // The run starts with no money, so what is left plus what the upgrades cost must equal all
    // that was earned. The sum is compared as a ratio, because the amounts can be large and are
    // not exact.
    const Vexnum spent = OfflineUpgrades::RefundBetween(OfflineUpgrades({}), upgradesOf(longer));
    EXPECT_NEAR(static_cast<double>((longer.MoneyFinal + spent) / longer.MoneyAccumFinal), 1, 1e-3);
}

TEST_F(OfflineSimulator, ASquadThatIsStuckFarmsForTheWholeTime) {
    OfflineInput input = withBest(900);
    input.Stage_Now = 12;
    Vexnum earned = 0;
    // The time doubles from 100 to 25600 seconds. Income that dried up part of the way would fail
    // to grow by half from one run to the next.
    for (float seconds = 100; seconds <= eightHours; seconds *= 2) {
        const Vexnum more = run(input, seconds).MoneyAccumFinal;
        EXPECT_GT(more, earned * 1.5) << seconds;
        earned = more;
    }
}

TEST_F(OfflineSimulator, EstimatesARoundAsTheGamePlaysIt) {
    const OfflineUpgrades strong({40, 40, 40});
    const float speed = Boulder_manager::instance->replaySpeed();
    ASSERT_GT(speed, 1);
    // Round 2-2: as the best, below the best of its own stage, and four stages below the best.
    const ClearInfo fresh = RoundEstimator(11).estimate(1, 1, strong).clear;
    const ClearInfo laterInTheStage = RoundEstimator(14).estimate(1, 1, strong).clear;
    const ClearInfo replay = RoundEstimator(51).estimate(1, 1, strong).clear;
    ASSERT_TRUE(std::isfinite(fresh.CombatTime));
    EXPECT_EQ(laterInTheStage.CombatTime, fresh.CombatTime);
    EXPECT_EQ(laterInTheStage.RegularKillRate, fresh.RegularKillRate);
    // A replayed round runs faster by replaySpeed, so kills per second rise by that factor and the
    // fight takes at most the matching fraction of the time. Being later in the best stage does
    // not count as a replay, as the two checks before this show.
    EXPECT_LE(replay.CombatTime, fresh.CombatTime / speed);
    EXPECT_NEAR(replay.RegularKillRate, fresh.RegularKillRate * speed, 1e-9);
}

TEST_F(OfflineSimulator, AtTheCapItGoesOnToTheBestRoundAndLosesThere) {
    // This squad clears 6-1 but not 6-2, the best. Each win at 6-1 leads on to a loss at 6-2, and back.
    OfflineInput input = withBest(51);
    input.Stage_Now = 5;
    input.Upgrade_Lv = {58, 58, 58};
    const OfflineUpgrades levels(input.Upgrade_Lv);
    const RoundEstimate cap = RoundEstimator(51).estimate(5, 0, levels),
                        best = RoundEstimator(51).estimate(5, 1, levels);
    // A round the squad cannot clear has an infinite combat time. Both conditions must hold before
    // the sums below mean anything: a win at 6-1 and a loss at 6-2.
    ASSERT_TRUE(std::isfinite(cap.clear.CombatTime));
    ASSERT_FALSE(std::isfinite(best.clear.CombatTime));

    const double capSeconds = cap.clear.CombatTime * OfflineProgressSimulator::OfflineClearTimeScale +
                              RoundEstimator::StageClearDelay;
    const double bestSeconds = best.clear.LostRoundTime + RoundEstimator::StageClearDelay;
    const Vexnum both = cap.moneyPerStage + best.farmMoneyPerSec * bestSeconds;
    // One cycle is a win plus a loss. Its money over its duration, times 3600, is the steady
    // income of an hour; the run may stop in the middle of a cycle, hence the 10 percent margin.
    const double expected = static_cast<double>(both) * 3600 / (capSeconds + bestSeconds);
    const OfflineResult result = run(input, 3600);
    EXPECT_NEAR(static_cast<double>(result.MoneyAccumFinal) / expected, 1, 0.1);
    EXPECT_EQ(result.StageNow * 10 + result.LevelNow, 51);
}

TEST_F(OfflineSimulator, SlicingDoesNotChangeTheResult) {
    std::optional<OfflineResult> sliced;
    GameRoot::Instance().start(OfflineProgressSimulator::runSliced(
        withBest(50), 600, 600, [&](OfflineResult result) { sliced = result; }, 0));
    // Nothing may be delivered yet: the work is spread over later frames, and waitUntil below
    // keeps the game running until the callback has filled the local variable it refers to.
    EXPECT_FALSE(sliced);
    ASSERT_TRUE(player().waitUntil([&] { return sliced.has_value(); }));
    EXPECT_EQ(sliced->MoneyFinal, run(withBest(50), 600).MoneyFinal);
}

} // namespace
} // namespace qv
