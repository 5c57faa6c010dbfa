/*
 * Plays whole boss runs from the lobby with scripted taps and waits, then checks the gems paid,
 * the panels shown, the interstitial held in reserve, the events sent and the road's return.
 * reachBoss prepares the table and the squad and ends in the lobby, from which enter opens the
 * run, so they come in that order. The run, the currency and the clock are shared state, so a
 * balance is read just before the part that should change it. Among the results, 1 is a win, 2 a
 * run left early and 3 a landed meteor.
 */
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "game/ads/interstitial_system.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/economy/halvorn_balance_hook.h"
#include "game/modes/boss_manager.h"
#include "game/modes/boss_meteor.h"
#include "game/modes/boss_screens.h"
#include "game/modes/page_mode_overlays.h"
#include "game/offline/popup_offline_reward.h"
#include "game/sound/sound_manager.h"
#include "game/tables/define.h"
#include "game/ui/page_router.h"
#include "game/ui/ui_system.h"
#include "support/sent_events.h"
#include "support/shop_test.h"

namespace qv {
namespace {

constexpr char RemoveAllAds[] = "quarvell_remove_all_ads";

class BossRunTest : public ShopTest {
protected:
    static Boss_manager& boss() { return *Boss_manager::instance(); }

    // Past the stage where the boss opens, with guns that break its meteor in a few seconds or none at all.
    void reachBoss(bool strong) {
        reachLobby();
        // The payments below are for a bonus of three times the win, whatever the table ships.
        Define::get().setCell("boss_ad_reward_mult", "value", "3");
        HalvornBalanceHook::Refresh();
        // The eight gun numbers match the squad of eight. With guns 0 the meteor is not broken, so
        // a run ends by its landing or by leaving.
        play(strong ? "stage 18 1\n catch-up\n squad 8\n guns 58 58 58 58 58 58 58 58\n wait 6\n lobby"
                    : "stage 18 1\n guns 0\n wait 6\n lobby");
    }

    void enter() {
        play("tap Boss\n wait 1\n tap Enter\n wait 0.2");
        ASSERT_TRUE(boss().InRun());
    }

    // Tests compare the whole vector, so a result sent twice fails as surely as a wrong one.
    static std::vector<int> results() { return sentNumbers("m_dg_003", "result"); }

    static std::vector<int> paidGems() { return sentNumbers("m_get_gem", "usegem", "usetype", "3"); }

    static std::string music() {
        return Sound_manager::instance->node().find("Music")->require<AudioSource>().clip.address();
    }

    static bool roadRunning() {
        return Gamemanager::is_gaming && PageRouter::CurrentType == UI_type::Main && !boss().Busy();
    }
};

TEST_F(BossRunTest, AWinPaysItsBaseAtOnceAndItsBonusOnceAfterAnAd) {
    reachBoss(true);
    const int gems = CurrencySystem::Dia();
    enter();
    ASSERT_TRUE(player().waitUntil([] { return PageModeOverlays::Get()->BossWin->activeSelf(); }, 40));
    EXPECT_EQ(CurrencySystem::Dia(), gems + 150);
    EXPECT_EQ(Boss_manager::Stage_Now(), 1);
    EXPECT_EQ(InterstitialSystem::reserved(), InterstitialSystem::InterPlace::Boss);
    // The panel names the full sum, 150 * 3 = 450, though only 300 of it is still to come.
    player().expect("450");
    EXPECT_TRUE(PageModeOverlays::Get()->BossWinBonus->activeSelf());
    EXPECT_FALSE(PageModeOverlays::Get()->BossWinNoAds->activeSelf());

    play("tap BossWin/Card/Body/Bonus\n wait 6\n tap Choice0\n wait 0.5");
    EXPECT_EQ(CurrencySystem::Dia(), gems + 450);
    EXPECT_FALSE(InterstitialSystem::reserved()) << "a watched bonus drops the interstitial";
    boss().Bonus_Get();
    EXPECT_EQ(CurrencySystem::Dia(), gems + 450) << "a late second grant pays nothing";
    EXPECT_TRUE(player().waitUntil(roadRunning, 5));
    // Base and bonus are separate payments: 150 at the win, then 450 - 150 = 300.
    EXPECT_EQ(paidGems(), (std::vector{150, 300}));
    EXPECT_EQ(results(), std::vector{1});
    EXPECT_FALSE(PageModeOverlays::Get()->BossWin->activeSelf());
}

TEST_F(BossRunTest, AWatchedBonusThatComesToNothingStillDropsTheInterstitial) {
    reachBoss(true);
    // With a base of 0, both the win and its bonus are worth nothing. The value is static and
    // outlives the test.
    const int clearDia = std::exchange(Boss_manager::Clear_Dia, 0);
    enter();
    const bool won = player().waitUntil([] { return PageModeOverlays::Get()->BossWin->activeSelf(); }, 40);
    // Put back before the assertions, since a failed ASSERT returns at once and would leave 0 for
    // the tests that follow.
    Boss_manager::Clear_Dia = clearDia;
    ASSERT_TRUE(won);
    ASSERT_EQ(InterstitialSystem::reserved(), InterstitialSystem::InterPlace::Boss);
    Boss_manager::Clear_Dia = 0;
    boss().Bonus_Get();
    Boss_manager::Clear_Dia = clearDia;
    EXPECT_FALSE(InterstitialSystem::reserved()) << "no interstitial right after a rewarded ad";
    EXPECT_TRUE(paidGems().empty());
    EXPECT_TRUE(player().waitUntil(roadRunning, 5));
}

TEST_F(BossRunTest, AnOwnerOfAdRemovalIsPaidInFullAndNothingStaysPending) {
    reachBoss(true);
    ASSERT_TRUE(shop().ApplyPurchase(RemoveAllAds));
    // Read after the purchase, so that anything the purchase itself adds is not counted as the
    // run's pay.
    const int gems = CurrencySystem::Dia();
    enter();
    ASSERT_TRUE(player().waitUntil([] { return PageModeOverlays::Get()->BossWin->activeSelf(); }, 40));
    EXPECT_EQ(CurrencySystem::Dia(), gems + 450);
    EXPECT_FALSE(boss().result().bonusPending());
    EXPECT_FALSE(PageModeOverlays::Get()->BossWinBonus->activeSelf());
    EXPECT_TRUE(PageModeOverlays::Get()->BossWinNoAds->activeSelf());
    // With nothing pending this adds no gems, but the player still gets back to the road.
    boss().Bonus_Get();
    EXPECT_EQ(CurrencySystem::Dia(), gems + 450);
    EXPECT_TRUE(player().waitUntil(roadRunning, 5));
}

TEST_F(BossRunTest, LeavingDuringTheWarningEndsItAndASecondExitDoesNothing) {
    reachBoss(false);
    enter();
    play("wait 2");
    PageBoss* page = ui().GetUI<PageBoss>();
    ASSERT_TRUE(page && page->Warning_obj->activeSelf());
    boss().Game_Exit();
    // This call comes while the first exit is under way, and the one further down after the road
    // is back. The single 2 at the end shows that just one of the three counted.
    boss().Game_Exit();
    EXPECT_FALSE(page->Warning_obj->activeSelf());
    EXPECT_FALSE(boss().meteor()->node().activeSelf());
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    const size_t roundsStarted = sentEvents("m_stage_start").size();
    boss().Game_Exit();
    play("wait 8");
    EXPECT_EQ(sentEvents("m_stage_start").size(), roundsStarted) << "no second restart of the road";
    EXPECT_TRUE(roadRunning()) << "the stopped warning never started the fight";
    EXPECT_EQ(results(), std::vector{2});
}

TEST_F(BossRunTest, ALandedMeteorFailsTheRunWhichLeavesByItselfInRealTime) {
    reachBoss(false);
    enter();
    play("wait 3");
    EXPECT_EQ(music(), "sound/boss_theme");
    ASSERT_TRUE(player().waitUntil([] { return PageModeOverlays::Get()->BossFail->activeSelf(); }, 80));
    EXPECT_FALSE(boss().result().bonusPending());
    EXPECT_FALSE(InterstitialSystem::reserved());
    EXPECT_EQ(Boss_manager::Stage_Now(), 0);
    Time::setScale(3);
    // At triple speed these 9 real seconds are 27 of game time, so a countdown on the game clock
    // would be over by now. The next wait brings the real time to 10.5 seconds.
    play("wait 9");
    EXPECT_TRUE(boss().InRun()) << "ten real seconds have not passed yet";
    play("wait 1.5");
    EXPECT_FALSE(boss().InRun());
    EXPECT_TRUE(player().waitUntil(roadRunning, 10));
    EXPECT_EQ(results(), std::vector{3});
    EXPECT_EQ(music(), "sound/main_theme");
}

TEST_F(BossRunTest, LeavingDuringTheWhiteoutDropsTheFail) {
    reachBoss(false);
    enter();
    // The whiteout is the gap between the landing and the fail panel: the meteor is still shown
    // but no longer runs.
    ASSERT_TRUE(player().waitUntil(
        [] { return boss().meteor()->node().activeSelf() && !boss().meteor()->running(); }, 80));
    boss().Game_Exit();
    play("wait 4");
    EXPECT_FALSE(PageModeOverlays::Get()->BossFail->activeSelf());
    EXPECT_TRUE(roadRunning());
    EXPECT_EQ(results(), std::vector{2});
}

TEST_F(BossRunTest, TimeAwayDuringARunIsPaidOnlyOnceTheRoadIsBack) {
    reachBoss(false);
    enter();
    play("away 900\n wait 3");
    EXPECT_FALSE(ui().isOpen<PopupOfflineReward>()) << "not over the arena";
    boss().Game_Exit();
    play("wait 1");
    EXPECT_FALSE(ui().isOpen<PopupOfflineReward>()) << "not behind the loading page";
    EXPECT_TRUE(player().waitUntil([] { return ui().isOpen<PopupOfflineReward>(); }, 5));
}

TEST_F(BossRunTest, ARunPlaysAtNormalSpeedAfterAFasterReplayedStage) {
    reachLobby();
    // Going back from stage 20 makes 18 a replayed stage, which raises the scale above 1 before
    // the run starts.
    play("stage 20 1\n wait 1\n stage 18 1\n guns 0\n wait 6\n lobby");
    ASSERT_GT(Time::scale(), 1) << "a replayed stage runs faster";
    enter();
    play("wait 3");
    EXPECT_FLOAT_EQ(Time::scale(), 1);
    boss().Game_Exit();
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    EXPECT_GT(Time::scale(), 1) << "the road's own start sets it again";
}

} // namespace
} // namespace qv
