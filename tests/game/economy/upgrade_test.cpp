/*
 * Checks the price and value curves of the money upgrades and the ways to buy them: a tap, a hold
 * that speeds up, and the automatic purchase. The fixture boots the game, replaces the balance
 * rows and refreshes the curves, so the numbers below follow from those rows. The first test needs
 * no boot, as it covers the curves without tables.
 */
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/ingame_hud_ui.h"
#include "game/economy/upgrade_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/squad/unit.h"
#include "game/tables/upgrade_tables.h"
#include "support/game_test.h"

namespace qv {
namespace {

using enum Upgrade_type;
using Levels = std::vector<int>;

class UpgradeTest : public GameTest {
protected:
    // Fixed rows, so that tuning the shipped ones moves no test.
    UpgradeTest() {
        boot();
        MainUpgradeInfo::get().DataList = {
            {0, 100, 1.1f, 500, 10, 1.5f}, {1, 100, 5, 8, 10, 1.5f}, {2, 100, 1.15f, 500, 10, 1.5f}};
        // The curves are computed from the rows here; without this call they would still follow
        // the shipped ones.
        UpgradeSystem::Sys()->RefreshBalance();
    }

    static Levels levels() {
        return {UpgradeSystem::Lv_return(Power), UpgradeSystem::Lv_return(AtkSpeed),
                UpgradeSystem::Lv_return(Money)};
    }
};

TEST(UpgradeBalance, CurvesAreNeutralOrBuiltInWithoutTheirTables) {
    UpgradeSystem upgrades;
    upgrades.RefreshBalance();
    EXPECT_EQ(upgrades.PowerAt(7), 100);
    EXPECT_EQ(upgrades.MoneyAt(7), 100);
    EXPECT_EQ(UpgradeSystem::AtkSpeedAt(7), 100);

    GameRoot root;
    RebirthSystem& rebirth = root.rebirthSystem();
    rebirth.RefreshBalance();
    // Each row is a level, the damage bonus at that level and the income price at that level.
    const int cases[][3] = {{0, 0, 3}, {1, 5, 9}, {2, 10, 17}, {5, 27, 52}, {10, 60, 139}};
    for (const auto& [lv, bonus, price] : cases) {
        EXPECT_EQ(rebirth.ValueAt(RebirthSystem::DamageNum, lv), bonus) << lv;
        EXPECT_EQ(rebirth.PriceAt(RebirthSystem::MoneyNum, lv), price) << lv;
    }
    EXPECT_EQ(rebirth.ValueAt(RebirthSystem::UnitNum, 50), 10);
}

// Values are cut to whole numbers at each step: 100, 110, 121, 133.1 to 133, then 146.3 to 146.
// Levels are held between 0 and the row's top, so 900 equals 500 for power, and attack speed ends
// at 100 + 8 * 5 = 140.
TEST_F(UpgradeTest, CurvesTruncateAtEveryLevel) {
    UpgradeSystem& upgrades = *UpgradeSystem::Sys();
    EXPECT_EQ(upgrades.PowerAt(4), 146);
    EXPECT_EQ(upgrades.MoneyAt(1), 114);
    EXPECT_EQ(upgrades.PowerAt(900), upgrades.PowerAt(500));
    EXPECT_EQ(upgrades.PowerAt(-3), 100);
    EXPECT_EQ(UpgradeSystem::AtkSpeedAt(900), 140);
    EXPECT_EQ(upgrades.PriceAt(Power, 2), 22);
    EXPECT_EQ(upgrades.PriceAt(Power, 20), 33200);
}

TEST_F(UpgradeTest, ATapBuysOneLevelAndTheSquadHitsHarder) {
    const Vexnum damage = Unit::Alive.at(0)->stats().Damage.amount;
    play("money 9\n tap UpgradePower");
    EXPECT_EQ(levels(), Levels({0, 0, 0}));
    // Released before the 0.4 at which a hold starts to buy, so this level comes from the release,
    // as with a tap.
    play("money 10\n hold UpgradePower 0.3");
    EXPECT_EQ(levels(), Levels({1, 0, 0}));
    EXPECT_EQ(CurrencySystem::Money(), 0);
    EXPECT_GT(Unit::Alive.at(0)->stats().Damage.amount, damage);
}

TEST_F(UpgradeTest, HoldingBuysFasterAndFasterUntilReleaseOrTheTop) {
    std::vector<double> times;
    // Declared after times, which its callback refers to, so it is destroyed first.
    const Subscription listening =
        UpgradeSystem::OnUpgraded().subscribe([&](int) { times.push_back(Time::unscaledTime()); });
    play("money 1e60\n wait 1");
    const double pressed = Time::unscaledTime();
    play("hold UpgradePower 2");
    const size_t bought = times.size();
    // Must stop the test on failure, because bought - 3 would wrap around below 3.
    ASSERT_GT(bought, 20);
    EXPECT_NEAR(times[0] - pressed, 0.4, 0.04);
    EXPECT_NEAR(times[1] - times[0], 0.1, 0.02);
    EXPECT_NEAR(times[bought - 2] - times[bought - 3], 0.035, 0.02);
    play("wait 1");
    EXPECT_EQ(times.size(), bought);

    play("hold UpgradeSpeed 2");
    EXPECT_EQ(UpgradeSystem::Lv_return(AtkSpeed), 8);
    EXPECT_TRUE(player().shows("Lv.8"));
}

TEST_F(UpgradeTest, AutoUpgradeBuysTheLowestLevelFirst) {
    UpgradeSystem::Firse_reload({5, 3, 3});
    UserDataSystem::Get<ShopDataModel>().BuyInAppIds.emplace_back(ShopDataModel::AutoUpgradeProductId);
    play("money 40\n wait 0.1");
    // A level 3 price is 10 * 1.5^3 = 33.75, cut to 33, so 40 buys one level, and the earlier of
    // two equal upgrades gets it. Then 83 pays for the level 3 upgrade and one at level 4.
    EXPECT_EQ(levels(), Levels({5, 4, 3}));
    play("money 83\n wait 0.1");
    EXPECT_EQ(levels(), Levels({5, 5, 4}));
}

TEST_F(UpgradeTest, TheTrayComesBackCurrentAndOverTheJoystick) {
    IngameHud_UI::SetShown(false);
    play("wait 1\n money 1e6");
    EXPECT_FALSE(player().canReach("UpgradePower"));
    // The level changes while the tray is hidden, so showing it has to redraw the label.
    UpgradeSystem::Firse_reload({17});
    IngameHud_UI::SetShown(true);
    play("expect Lv.17\n tap UpgradePower\n expect Lv.18");
}

} // namespace
} // namespace qv
