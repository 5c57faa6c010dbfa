/*
 * Checks the arithmetic that rounds are built from: stage growth, balance values read from a
 * define table, boulder compositions, round totals and the sampling of a baked curve. The tests
 * call the calculating code directly and start no scene. StageBalance holds static values that
 * readBalance overwrites, so a test that depends on one loads its own rows first.
 */
#include "game/battle/damage_text/damage_text_animation.h"
#include "game/battle/round_plan.h"
#include "game/battle/stage_curve.h"
#include "game/tables/define.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Spec = BoulderWaveTable::Spec;

void readBalance(const std::vector<DefineData>& rows) {
    Define table;
    for (const auto& [key, value] : rows) {
        table.FirstKey.push_back("boulder_stage_" + key);
        table.DataList.push_back({table.FirstKey.back(), value});
    }
    table.Load();
    StageBalance::refreshFrom(table);
}

TEST(StageCurve, CutsToTwoDigitsAtEveryStage) {
    StageCurve curve(100, 1.5);
    int stage = 0;
    // The cut value is what gets multiplied on: 150 * 1.5 = 225 is cut to 220, then 330, then 495
    // is cut to 490. Cutting only the final product would give 500 at stage 4, since 100 * 1.5^4
    // is about 506.
    for (int expected : {100, 150, 220, 330, 490, 730, 1000, 1500, 2200})
        EXPECT_EQ(curve.at(stage++), Vexnum(expected));
    EXPECT_EQ(curve.at(-3), Vexnum(100));
}

TEST(StageCurve, CutsTheFactorItselfPastTheList) {
    StageCurve curve(100, 1.15);
    // Past the list, amounts come from the last listed one times a factor that is itself cut: 1.15
    // becomes 1.1, and 1.15 squared, 1.3225, becomes 1.3. Both lines therefore start from stage
    // 4999.
    EXPECT_EQ(curve.at(5000), roundAmount(curve.at(4999) * Vexnum::Parse("1.1")));
    EXPECT_EQ(curve.at(5001), roundAmount(curve.at(4999) * Vexnum::Parse("1.3")));
}

TEST(StageBalance, FallsBackForMissingAndMalformedValues) {
    readBalance({{"growth", "1.2"},
                 {"money_weight", "3"},
                 {"split_max_tier", "9"},
                 {"speed", "6; 5.5 ;5"},
                 {"scale", "2;;1"}});
    EXPECT_EQ(StageBalance::StageHealthWeight, 1.2);
    EXPECT_EQ(StageBalance::StageMoneyWeight, 3);
    EXPECT_EQ(StageBalance::MaxSplitTier, 4);
    EXPECT_EQ(StageBalance::SplitCount, 1);
    // An index past the list takes its last entry, and spaces around entries do not matter.
    EXPECT_EQ(StageBalance::TierSpeed(7), 5);
    // The empty middle entry discards the whole list, so tier 0 gets the default 1 and not the
    // readable 2.
    EXPECT_EQ(StageBalance::TierScale(0), 1);
}

TEST(StageBalance, TakesAbsurdValuesAsUnreadable) {
    readBalance({{"health_base", "Infinity"},
                 {"split_count", "2000000000"},
                 {"split_hpratio", "1e30"},
                 {"scale", "2;1e30"},
                 {"speed", "NaN"}});
    EXPECT_EQ(StageBalance::StageHealthBase, 0);
    EXPECT_EQ(StageBalance::SplitCount, 1);
    EXPECT_EQ(StageBalance::SplitHealthRatio, 0);
    EXPECT_EQ(StageBalance::TierSpeed(0), 4);
    EXPECT_EQ(StageBalance::TierScale(0), 1);

    constexpr int most = std::numeric_limits<int>::max();
    // The product of these counts, about 2.3e18, does not fit an int, so the kill count has to
    // stop at the largest int instead of wrapping round.
    for (bool splits : {true, false})
        EXPECT_EQ(RoundPlan({.Big = most / 2, .Wave = most}, {splits, 10, 4, 0.5f}).killsToWin(), most);
}

TEST(BoulderWaveTable, CountsMidBouldersInQuarters) {
    // The fraction times four, rounded, gives the mid boulders: 0.9 is 3.6, so 4. Ties go to the
    // even number, so 0.375 (1.5) gives 2 and 0.125 (0.5) gives 0. A result with no boulder at all
    // becomes one big one, as does unreadable text.
    const std::tuple<const char*, int, int> cases[] = {
        {"3", 3, 0},  {"2.5", 2, 2}, {"2.9", 2, 4}, {"0.5", 0, 2},  {"0.125", 1, 0}, {"0.375", 0, 2},
        {"-2", 1, 0}, {"x", 1, 0},   {"", 1, 0},    {"1e30", 1, 0}, {"NaN", 1, 0},
    };
    for (const auto& [text, expectedBig, expectedMid] : cases) {
        int big = -1, mid = -1;
        BoulderWaveTable::ParseComposition(text, big, mid);
        EXPECT_EQ(std::pair(big, mid), std::pair(expectedBig, expectedMid)) << text;
    }
}

TEST(RoundPlan, BothVariantsComeToTheSameRound) {
    readBalance({{"speed", "2;3"}});
    const Spec spec{.Big = 3, .Mid = 2, .Wave = 4, .Duration = 8, .HpMul = 2, .MoneyMul = 3};
    // Each boulder breaks in 2 down to the third size. Splitting gives 3 * 7 + 2 * 3 = 27 kills a
    // wave; the avalanche sends the same 3 + 8 + 16 at once. With health halved per size both
    // weigh 3 + 4 + 4 = 11 a wave.
    const RoundPlan splitting(spec, {true, 2, 2, 0.5f}), avalanche(spec, {false, 2, 2, 0.5f});
    EXPECT_EQ(splitting.tiers, (std::vector{3, 2, 0}));
    EXPECT_EQ(avalanche.tiers, (std::vector{3, 8, 16}));
    for (const RoundPlan& plan : {splitting, avalanche}) {
        const StageTotals totals = plan.totals(70, 2);
        EXPECT_EQ(totals.Events, 108);
        EXPECT_DOUBLE_EQ(totals.HealthMult, 11 * 4 * 2);
        EXPECT_DOUBLE_EQ(totals.MoneyMult, 11 * 4 * 3);
        EXPECT_DOUBLE_EQ(totals.TopBodyHealthMult, 2);
        EXPECT_FLOAT_EQ(totals.SpawnSpan, (4 + 8 * 3) / 2);
        EXPECT_FLOAT_EQ(totals.TravelTime, 35);
    }
}

TEST(RoundPlan, ReplaysTightenWithTheDistanceFromTheBest) {
    // The rush climbs from 1 to 2 over four stages below the best: 3 below gives 1 + 3/4. With a
    // best under four, the climb is as long as the best, so 1 of 2 gives 1.5.
    const std::tuple<int, int, float> cases[] = {{10, 10, 1}, {11, 10, 1},  {9, 10, 1.25f}, {7, 10, 1.75f},
                                                 {0, 10, 2},  {1, 2, 1.5f}, {0, 2, 2}};
    for (const auto& [stage, best, rush] : cases)
        EXPECT_FLOAT_EQ(RoundPlan::retreadRush(stage, best, 2, 4), rush) << stage << " of " << best;
}

TEST(DamageTextCurve, InterpolatesBetweenItsSamples) {
    DamageTextAnimationCurve::Baked samples{};
    samples[32] = 1;
    samples[64] = 7;
    EXPECT_EQ(DamageTextAnimationCurve::EvalBaked(samples, 0.5f), 1);
    // 0.5078125 * 64 is 32.5, halfway between sample 32, which is 1, and sample 33, which is 0.
    EXPECT_EQ(DamageTextAnimationCurve::EvalBaked(samples, 0.5078125f), 0.5f);
    EXPECT_EQ(DamageTextAnimationCurve::EvalBaked(samples, 3), 7);
}

} // namespace
} // namespace qv
