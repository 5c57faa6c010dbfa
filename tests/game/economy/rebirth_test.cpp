/*
 * Plays rebirths through the real popup and checks what they take, pay and leave behind. The
 * fixture saves a run in an earlier launch, boots from that save and opens the popup, so a test
 * starts one tap away from a rebirth. A rebirth begins with a plain tap, a watched ad or a paid
 * boost, runs an animation that halts the battle, and then raises the rebirth count, which the
 * tests wait for before they read the wallet. Upgrade tests swap table rows or set the rubies
 * first and then buy through the same popup.
 */
#include "engine/ui/button.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/guns/gun_system.h"
#include "game/progress/contents_open_system.h"
#include "game/rebirth/popup_rebirth.h"
#include "game/save/progression_data_model.h"
#include "game/squad/unit.h"
#include "game/tables/define.h"
#include "game/tables/upgrade_tables.h"
#include "game/ui/ui_system.h"
#include "support/ads_test.h"

namespace qv {
namespace {

class RebirthTest : public AdsTest {
protected:
    // The stage value of "stage 12 1" in the earlier launch: values count from 0 with ten levels
    // to a stage, so (12 - 1) * 10 + (1 - 1) = 110.
    static constexpr int reached = 110;

    // The order matters: the earlier launch has to leave its save before boot() loads it, and the
    // Rebirth button can be tapped only in the booted game.
    RebirthTest() {
        playEarlierLaunch("stage 12 1\n money 5000\n tap UpgradePower");
        boot();
        play("wait 1\n tap Rebirth\n wait 0.5");
    }

    static RebirthSystem& rebirth() { return GameRoot::Instance().rebirthSystem(); }
    // Waits for the exact count, so a test that has already been reborn once must ask for 2 the
    // next time.
    bool reborn(int times = 1) {
        return player().waitUntil([=] { return RebirthSystem::Rebirth_Count() == times; }, 60);
    }
};

TEST(RebirthReward, GrowsWithTheRoundsReached) {
    EXPECT_EQ(RebirthSystem::rewardAt(0), 0);
    EXPECT_EQ(RebirthSystem::rewardAt(3), Vexnum::Parse("15.588"));
    EXPECT_EQ(RebirthSystem::rewardAt(23), Vexnum::Parse("576.88"));
    EXPECT_EQ(RebirthSystem::rewardAt(100), 17677);
}

// Pressing back twice during the animation must not cancel it: the battle stays halted until the
// rebirth has happened. Money, upgrade levels and the current stage go back to 0, while the
// highest stage reached stays at 110.
TEST_F(RebirthTest, TradesTheRunForRubiesAndCannotBeClosedHalfWay) {
    play("tap PlainRebirth\n tap StartRebirth");
    EXPECT_FALSE(Gamemanager::is_gaming);
    play("back\n wait 0.5\n back");
    ASSERT_TRUE(reborn());

    EXPECT_EQ(CurrencySystem::Ruby(), RebirthSystem::rewardAt(reached));
    EXPECT_EQ(CurrencySystem::Money(), 0);
    EXPECT_EQ(UpgradeSystem::Lv_return(Upgrade_type::Power), 0);
    EXPECT_EQ(StageProgress::currentStageValue(), 0);
    EXPECT_EQ(StageProgress::Stage_Value_Max(), reached);
    EXPECT_TRUE(player().waitUntil([] { return Gamemanager::is_gaming; }));

    const Text& purse = player().visible("Purse/Balance").require<Text>();
    // The wallet already holds the rubies while the purse on screen still reads 0, so the final
    // text is waited for.
    EXPECT_EQ(purse.value(), "0");
    EXPECT_TRUE(player().waitUntil([&] { return purse.value() == CurrencySystem::Ruby().Vexnum_change(); }));

    // Nothing to gain yet: the ways to start are greyed, say where a rebirth begins, and ask nothing.
    play("wait 1\n expect From stage 5\n tap PlainRebirth\n wait 0.5\n expect-hidden Confirmation\n tap "
         "AdBoost");
    EXPECT_FALSE(player().visible("PlainRebirth").require<Button>().accepts());
    EXPECT_EQ(RebirthSystem::Rebirth_Count(), 1);
    // Stage 6 1 lies past the stage 5 named in the hint, so the hint goes away and the same two
    // taps now lead to a second rebirth.
    play("stage 6 1\n wait 1\n expect-no From stage\n tap PlainRebirth\n tap StartRebirth");
    EXPECT_TRUE(reborn(2));
}

// The round is won while the confirmation is still open, so the next round is already due when the
// rebirth starts.
TEST_F(RebirthTest, ARebirthBetweenRoundsHoldsBackTheNextRoundAndItsLoadingPage) {
    play("stage 12 5\n tap PlainRebirth");
    Boulder_manager::instance->Game_Win();
    play("wait 1\n tap StartRebirth");
    ASSERT_TRUE(Rebirth_FX::IsPlaying());
    // Checks frame by frame, since a round or loading page that appeared for a single frame of the
    // animation would be missed by one check at its end.
    for (; Rebirth_FX::IsPlaying(); player().frame()) {
        ASSERT_FALSE(Gamemanager::is_gaming);
        ASSERT_FALSE(GameRoot::Instance().IsInGameLoadingVisible());
    }
    player().wait(3);
    EXPECT_TRUE(Gamemanager::is_gaming);
    EXPECT_EQ(StageProgress::currentStageValue(), 0);
}

// The rebirth is started just after its popup was told to close. The halted battle must run again
// within a second, and opening the popup anew must neither resume the animation nor count a
// rebirth.
TEST_F(RebirthTest, AnAnimationCutShortByAClosingPopupResumesTheBattle) {
    ui().CloseUI<PopupRebirth>();
    PopupRebirth::UpgradeRebirth_Start_By_Ad();
    ASSERT_FALSE(Gamemanager::is_gaming);
    play("wait 1");
    EXPECT_TRUE(Gamemanager::is_gaming);
    play("tap Rebirth\n wait 4");
    EXPECT_FALSE(Rebirth_FX::IsPlaying());
    EXPECT_EQ(RebirthSystem::Rebirth_Count(), 0);
}

TEST_F(RebirthTest, RubyUpgradesReachTheSquadAndTheWalletAndAnEndlessPriceIsNotFree) {
    RebirthUpgradeInfo::get().DataList = {{0, 0, 2, 9, 10, 2000}, {1, 0, 2, 9, 10, 1}, {2, 1, 1, 9, 10, 1}};
    rebirth().RefreshBalance();
    // Read after the refresh, so that damage and income are measured against the swapped rows.
    const Vexnum damage = Unit::Alive.at(0)->stats().Damage.amount;
    const Vexnum income = CurrencySystem::MoneyValue_return(100);
    play("rubies 1000\n hold RubyPower/Buy 1\n tap RubyIncome/Buy");
    // Holding the button for a second still buys a single power level: 10 rubies for it and 10 for
    // the income level leave 980 of 1000.
    EXPECT_EQ(CurrencySystem::Ruby(), 980);
    EXPECT_EQ(Unit::Alive.at(0)->stats().Damage.amount, damage * 2);
    EXPECT_EQ(CurrencySystem::MoneyValue_return(100), income * 2);
}

TEST_F(RebirthTest, TheFirstRebirthPaysForAnArmedSecondCatAndTheSquadStopsAtNineteen) {
    EXPECT_GE(RebirthSystem::rewardAt(ContentsOpenSystem::GetOpenStage(ContentsOpenType::Rebirth)),
              rebirth().GetPrice(RebirthSystem::UnitNum));
    // Exactly the price of one squad member, so the RubyPower tap that follows finds no rubies
    // left and the damage stays at its neutral 100.
    CurrencySystem::setRuby(rebirth().GetPrice(RebirthSystem::UnitNum));
    play("tap RubySquad/Buy\n tap RubyPower/Buy");
    EXPECT_EQ(CurrencySystem::Ruby(), 0);
    EXPECT_EQ(RebirthSystem::Damage_return(), 100);
    EXPECT_EQ(Unit::Alive.size(), 2);
    EXPECT_GE(GameRoot::Instance().gunSystem().Owned_Gun_list()[1], 0);

    play("rubies 1e15\n hold RubySquad/Buy 3\n expect top level");
    EXPECT_EQ(RebirthSystem::UnitCount_return(), 19);
    EXPECT_EQ(Unit::Alive.size(), 19);
}

// The tap alone starts no animation; the rebirth follows once the ad has been watched to its end.
// It pays the multiplied reward, uses one of the day's boosts and clears its flag, so that a later
// plain rebirth is not multiplied.
TEST_F(RebirthTest, AnAdMultipliesTheRubiesAndUsesUpADailyBoost) {
    const int boosts = rebirth().UpgradeRebirth_Remain_return();
    play("tap AdBoost");
    EXPECT_FALSE(Rebirth_FX::IsPlaying());
    watchToTheEnd();

    ASSERT_TRUE(reborn());
    EXPECT_EQ(CurrencySystem::Ruby(),
              RebirthSystem::rewardAt(reached) * RebirthSystem::UpgradeRebirth_Multiplier());
    EXPECT_EQ(rebirth().UpgradeRebirth_Remain_return(), boosts - 1);
    EXPECT_FALSE(rebirth().is_UpgradeRebirth);
}

TEST_F(RebirthTest, ThePaidBoostFollowsTheAdsAndIsHonouredWithThePopupClosed) {
    // With this cell at 0, the two looks at PaidBoost below differ by nothing but the number of ad
    // boosts used.
    Define::get().setCell("rebirth_iap_unlock_stage", "value", "0");
    rebirth().RefreshBalance();
    Rebirth_Panel_UI& panel = ui().GetUI<PopupRebirth>()->Panel();
    panel.Reload();
    EXPECT_FALSE(player().canReach("PaidBoost"));
    RebirthSystem::Data().UpgradeRebirthUseCount = RebirthSystem::UpgradeRebirth_DailyLimit_return();
    panel.Reload();
    EXPECT_TRUE(player().canReach("PaidBoost"));

    play("check-text\n back\n wait 0.5");
    // The popup is closed by now, so this start has to reach the rebirth without a panel to run
    // it.
    rebirth().UpgradeRebirth_Start_By_IAP();
    ASSERT_TRUE(reborn());
    EXPECT_EQ(CurrencySystem::Ruby(),
              RebirthSystem::rewardAt(reached) * RebirthSystem::UpgradeRebirth_Multiplier());
    play("expect Tomorrow\n check-text");
    rebirth().OnDailyReset();
    EXPECT_TRUE(rebirth().UpgradeRebirth_Able_return() && rebirth().UpgradeRebirth_IAP_Able_return());
}

TEST_F(RebirthTest, ThePaidBoostShowsItsPriceAndIsBoughtInTheStore) {
    RebirthSystem::Data().UpgradeRebirthUseCount = RebirthSystem::UpgradeRebirth_DailyLimit_return();
    // Closes and reopens the popup so that it is drawn with the ad boosts used up, which is when
    // the paid button takes their place.
    play("back\n wait 0.5\n tap Rebirth\n wait 0.5\n expect $1.99\n check-text");
    play("tap PaidBoost\n wait 0.6\n expect nothing is charged\n tap Choice0");
    ASSERT_TRUE(reborn());
    EXPECT_EQ(CurrencySystem::Ruby(),
              RebirthSystem::rewardAt(reached) * RebirthSystem::UpgradeRebirth_Multiplier());
    // The purchase is recorded as owed until it is honoured; a flag left set here would mean a
    // boost paid for but still due.
    EXPECT_FALSE(RebirthSystem::Data().UpgradeRebirthIapOwed);
    EXPECT_EQ(rebirth().UpgradeRebirth_IAP_Remain_return(), 0);
}

// The dot needs both enough rubies and a rebirth since the popup was last seen. The fixture has
// opened the popup, so a million rubies alone do not light it, and after the rebirth an empty
// purse puts it out again.
TEST_F(RebirthTest, TheRedDotRestsOnceSeenUntilTheNextRebirth) {
    play("rubies 1e6");
    EXPECT_FALSE(rebirth().ShouldAlert_return());
    rebirth().Rebirth();
    EXPECT_TRUE(rebirth().ShouldAlert_return());
    play("rubies 0");
    EXPECT_FALSE(rebirth().ShouldAlert_return());
}

} // namespace
} // namespace qv
