/*
 * Checks the arithmetic that turns a gun and the player's bonuses into damage, critical damage and
 * cooldown. No game runs here: the gun, the bonuses and the page all go in as arguments, and the
 * expected numbers can be worked out by hand.
 */
#include "game/squad/gun_assets.h"
#include "game/squad/unit_stats.h"
#include "game/ui/page_router.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const Gun_Info pistol{.Damage = 10, .AtkSpeed = 1};

TEST(UnitStats, DamageFollowsThePage) {
    const StatBonuses bonuses{.power = 150, .rebirthDamage = 200, .fishCriChance = 5};
    const struct {
        UI_type page;
        // Bonuses are percentages. On the main page 10 * 1.5 * 2 = 30, and a critical hit 30 *
        // 1.25 = 37.5, cut to 37. The boss and monster pages leave out power: 10 * 2 = 20.
        const char *damage, *critical;
        float chance;
    } cases[] = {{UI_type::Main, "30", "37", 0.05f},
                 {UI_type::SpeedRun, "30", "37", 0.05f},
                 {UI_type::Boss, "20", "25", 0.05f},
                 {UI_type::Monster, "20", "25", 0.05f},
                 {UI_type::Mine, "1", "-", 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(enumName(expected.page));
        const UnitStats stats = UnitStats::armed(pistol, bonuses, expected.page);
        EXPECT_EQ(stats.Damage.text, expected.damage);
        EXPECT_EQ(stats.CriDmg.text, expected.critical);
        EXPECT_FLOAT_EQ(stats.CriPer, expected.chance);
    }
}

TEST(UnitStats, TheFractionIsCutOnceAndBeforeTheBuff) {
    StatBonuses bonuses{.power = 115,
                        .relicDamage = 120,
                        .relicCriDamage = 200,
                        .skinDamage = 115,
                        .fishDamage = 10,
                        .fishCriValue = 25};
    // 17.457; cut at every step it would be 15.
    EXPECT_EQ(hitDamage(10, bonuses, true), Vexnum(17));
    bonuses.powerBuff = true;
    // The buff triples the 17 already cut; tripling 17.457 first would give 52.
    EXPECT_EQ(hitDamage(10, bonuses, true), Vexnum(51));
    // The fish adds its 25 to the basic 125 percent and the relic doubles that: 51 * 1.5 * 2 =
    // 153.
    EXPECT_EQ(criticalDamage(51, bonuses), Vexnum(153));
}

TEST(UnitStats, CooldownStaysBetweenItsFloorAndTheGunsOwn) {
    const auto cooldown = [](float base, int stage, int upgrade, UI_type page) {
        const StatBonuses bonuses{
            .attackSpeed = upgrade, .skinSpeed = 130, .stage = stage, .speedStagePenalty = 4};
        return UnitStats::armed({.AtkSpeed = base}, bonuses, page).AtkCool_Max;
    };
    // Upgrade and skin add up by what exceeds 100: 250 + 30 = 280 percent.
    EXPECT_FLOAT_EQ(cooldown(1, 0, 250, UI_type::Main), 100 / 280.f);
    // Stage 50 takes off 50 * 4 = 200, which leaves 80 percent, but a cooldown never grows past
    // the gun's own.
    EXPECT_FLOAT_EQ(cooldown(1, 50, 250, UI_type::Main), 1);
    EXPECT_FLOAT_EQ(cooldown(1, 50, 250, UI_type::SpeedRun), 100 / 280.f);
    EXPECT_FLOAT_EQ(cooldown(1, 50, 250, UI_type::Boss), 100 / 130.f);
    // 3 / 1.3 is about 2.31, which is held to 2.
    EXPECT_FLOAT_EQ(cooldown(3, 0, 100, UI_type::Main), 2);
    EXPECT_FLOAT_EQ(cooldown(1, 0, std::numeric_limits<int>::max(), UI_type::Main), 0.05f);
}

} // namespace
} // namespace qv
