/*
 * Checks the arithmetic behind three side modes without booting a game: boss health that grows
 * step by step, the falling meteor's flinches, speed and glow, and the monster squad's rows, path
 * and gaps. Except for the health chain, the functions under test are static and get all they need
 * as arguments. The chain keeps a cache between calls, so its tests depend on the order of the
 * calls made on one object.
 */
#include "game/modes/boss_meteor.h"
#include "game/modes/health_chain.h"
#include "game/modes/monster_manager.h"
#include "game/modes/monster_snake.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

HealthChain::Seed base(double value, bool final) {
    return {Vexnum(value), final};
}

// The cut to two digits happens at each step, not once at the end: 25000 * 5 = 125000 becomes
// 120000, and the next step grows from that to 600000. Cutting only the final value would give
// 620000.
TEST(HealthChainTest, EachStepGrowsAndKeepsTwoDigits) {
    HealthChain chain;
    const auto seed = [] { return base(1000, true); };
    const std::pair<int, double> expected[] = {{0, 1000}, {1, 5000}, {2, 25000}, {3, 120000}, {4, 600000}};
    for (const auto& [step, health] : expected)
        EXPECT_EQ(chain.At(step, 5, seed), Vexnum(health)) << "step " << step;
}

TEST(HealthChainTest, AnEarlierStepOrAProvisionalSeedStartsAgainFromTheSeed) {
    HealthChain chain;
    int seeds = 0;
    const auto counted = [&seeds] { return ++seeds, base(100, true); };
    chain.At(5, 2, counted);
    chain.At(6, 2, counted);
    EXPECT_EQ(seeds, 1) << "the next step continues from the cache";
    // Step 3 lies behind the cached step 6, so the chain asks for the seed again and doubles it
    // three times: 100, 200, 400, 800.
    EXPECT_EQ(chain.At(3, 2, counted), Vexnum(800));
    EXPECT_EQ(seeds, 2);

    HealthChain provisional;
    bool known = false;
    // The second field of the seed says whether it is final. A result built on a seed that is not
    // final must not be served from the cache, or the second call would still return 2000 instead
    // of 300 * 2.
    const auto later = [&known] { return known ? base(300, true) : base(1000, false); };
    EXPECT_EQ(provisional.At(1, 2, later), Vexnum(2000));
    known = true;
    EXPECT_EQ(provisional.At(1, 2, later), Vexnum(600)) << "the real seed replaces the stand-in at once";
}

TEST(HealthChainTest, GrowthBelowTheCutStallsInsteadOfClimbing) {
    HealthChain chain;
    // 10 * 1.04 = 10.4 is cut back to 10, so ten steps later nothing has changed. Without the cut
    // the value would have passed 14.
    EXPECT_EQ(chain.At(10, 1.04, [] { return base(10, true); }), Vexnum(10));
}

TEST(BossMeteorRulesTest, AHitAcrossSeveralSharesFlinchesOnceForTheLastOne) {
    const std::vector<float> shares{0.8f, 0.6f, 0.4f, 0.2f};
    EXPECT_EQ(BossMeteor::CrossThresholds(shares, 0, 0.9f), 0);
    // The second argument is how many shares were crossed before, and the result is the new total.
    // Falling to 0.35 passes 0.8, 0.6 and 0.4 in one hit, hence 3; asking again with 3 adds
    // nothing, so no second flinch follows.
    EXPECT_EQ(BossMeteor::CrossThresholds(shares, 0, 0.35f), 3);
    EXPECT_EQ(BossMeteor::CrossThresholds(shares, 3, 0.35f), 3);
    EXPECT_EQ(BossMeteor::CrossThresholds(shares, 3, 0), 4);
}

TEST(BossMeteorRulesTest, ItEntersFastEasesToItsSpeedAndHeatsLate) {
    EXPECT_FLOAT_EQ(BossMeteor::SpeedFactor(55, 55, 35, 3), 3);
    // Height 45 is halfway from the start at 55 to the line at 35, so half of the extra speed is
    // left: 1 + (3 - 1) * 0.5 = 2.
    EXPECT_FLOAT_EQ(BossMeteor::SpeedFactor(45, 55, 35, 3), 2);
    EXPECT_FLOAT_EQ(BossMeteor::SpeedFactor(30, 55, 35, 3), 1);
    EXPECT_FLOAT_EQ(BossMeteor::SpeedFactor(50, 55, 35, 1), 1) << "no entry boost at all";
    // Start and line coincide here, so there is no distance to interpolate over, and the factor
    // must come out as plain 1.
    EXPECT_FLOAT_EQ(BossMeteor::SpeedFactor(34, 34, 34, 3), 1) << "a slow-down line at the start";

    const auto glow = [](float y) { return BossMeteor::GlowAlpha(y, 55, -9.2f, 0.15f, 0.3f, 2.2f); };
    EXPECT_FLOAT_EQ(glow(55), 0);
    // The whole fall is 55 + 9.2 = 64.2 long and the first 0.15 of it stays dark, which puts the
    // first glow near height 45.37. Rounding may land just past that point, hence the tolerance.
    EXPECT_NEAR(glow(55 - 0.15f * 64.2f), 0, 1e-6f);
    EXPECT_GT(glow(20), 0);
    EXPECT_FLOAT_EQ(glow(-9.2f), 0.3f);
    EXPECT_FLOAT_EQ(glow(-20), 0.3f);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST(MonsterRulesTest, TheSquadTakesAsManyRowsAsTheArenaNeeds) {
    // 19 monsters at eight to a row need 19 / 8 rounded up, which is 3 rows. 40 would need 5 and
    // are held to the cap of 3.
    EXPECT_EQ(Monster_manager::RowsFor(19, 19, 3), 3) << "eight to a row";
    EXPECT_EQ(Monster_manager::RowsFor(8, 19, 3), 1);
    EXPECT_EQ(Monster_manager::RowsFor(5, 19, 3), 1);
    EXPECT_EQ(Monster_manager::RowsFor(40, 19, 3), 3) << "never more than the cap";
    EXPECT_EQ(Monster_manager::RowsFor(3, 1, 3), 2) << "at least two to a row";
    EXPECT_EQ(Monster_manager::RowsFor(3, 1, 0), 1) << "a cap of none still leaves one row";
}

TEST(MonsterRulesTest, ThePathSweepsDownRowByRowAndDropsAtTheCentre) {
    const std::vector<Vec2> fromLeft = MonsterSnake::PathPoints(15.5f, 7, 19.2f, -11.095f, 2.4f, false);
    // Two points for the entry, two for each of the four rows, then three for the last row and the
    // drop make 13.
    ASSERT_EQ(fromLeft.size(), 13u);
    EXPECT_EQ(fromLeft[0], Vec2(-27.5f, 19.2f)) << "it starts outside the screen";
    EXPECT_EQ(fromLeft[1], Vec2(15.5f, 19.2f));
    // Each row lies 7 below the one before, from 19.2 down. A fifth would be at -15.8, below the
    // floor of -11.095, so the path ends on the floor instead.
    const float rows[] = {12.2f, 5.2f, -1.8f, -8.8f};
    for (size_t row = 0; row < 4; ++row) {
        EXPECT_NEAR(fromLeft[2 + row * 2].y, rows[row], 1e-4f);
        EXPECT_EQ(std::abs(fromLeft[2 + row * 2].x), 15.5f);
        EXPECT_EQ(fromLeft[3 + row * 2].x, -fromLeft[2 + row * 2].x) << "each row crosses the arena";
    }
    EXPECT_EQ(fromLeft[10], Vec2(15.5f, -11.095f));
    EXPECT_EQ(fromLeft[11], Vec2(0, -11.095f));
    EXPECT_NEAR(fromLeft[12].y, -15.495f, 1e-4f);
    EXPECT_EQ(MonsterSnake::PathPoints(15.5f, 7, 19.2f, -11.095f, 2.4f, true)[0], Vec2(27.5f, 19.2f));
}

TEST(MonsterRulesTest, AGapClosesFromBothSidesAsFarAsTheBodyHasTravelled) {
    // Each case holds the travelled distance and the gap, then the part closed from the back and
    // the part left over. The two parts add up to the gap: after 10 travelled, 2.4 is closed and 0
    // remains, never a negative rest.
    const std::pair<float, float> cases[][2] = {
        {{1.2f, 2.4f}, {1.2f, 1.2f}}, {{0, 2.4f}, {0, 2.4f}}, {{10, 2.4f}, {2.4f, 0}}};
    for (const auto& [given, expected] : cases) {
        const auto [back, rest] = MonsterSnake::GapClose(given.first, given.second);
        EXPECT_FLOAT_EQ(back, expected.first) << "travelled " << given.first;
        EXPECT_FLOAT_EQ(rest, expected.second) << "travelled " << given.first;
    }
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST(BossMeteorRulesTest, EachFlameTakesAStablePhaseFromItsInstanceNumber) {
    // Worked through in 32-bit unsigned arithmetic, where the product wraps.
    const std::pair<std::uint32_t, float> cases[] = {
        {0, 0}, {1, 0xCAFB / 65535.f * 31}, {0x10000, 0x5F1D / 65535.f * 31}};
    for (const auto& [id, offset] : cases) EXPECT_FLOAT_EQ(MeteorFireSpriteSetup::OffsetOf(id), offset) << id;
    // The largest id makes the product wrap, yet the phase must stay within 0 to 31. For
    // comparison, id 1 lands at about 24.58 and 0x10000 at about 11.52.
    for (std::uint32_t id : {7u, 123456u, 0xFFFFFFFFu}) {
        EXPECT_GE(MeteorFireSpriteSetup::OffsetOf(id), 0);
        EXPECT_LE(MeteorFireSpriteSetup::OffsetOf(id), 31);
    }
}

} // namespace
} // namespace qv
