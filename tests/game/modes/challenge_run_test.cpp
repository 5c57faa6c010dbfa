/*
 * Plays the challenge from the lobby popup and checks both its pay and the way its single boulder
 * rolls, cracks and slows. The run borrows the road's own Boulder_manager, so each full run must
 * also hand the road back to the main round. enter joins reachLobby and start; a test that has to
 * read the gems or change a round setting between those two calls them itself. The last test
 * checks the ladder lookup alone, with no game booted.
 */
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "game/ads/interstitial_system.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/challenge_round.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/economy/halvorn_balance_hook.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/page_mode_overlays.h"
#include "game/modes/speed_run_manager.h"
#include "game/modes/speed_run_screens.h"
#include "game/sound/sound_manager.h"
#include "game/tables/define.h"
#include "game/ui/page_router.h"
#include "support/sent_events.h"
#include "support/shop_test.h"

namespace qv {
namespace {

constexpr char RemoveAllAds[] = "quarvell_remove_all_ads";

class ChallengeRunTest : public ShopTest {
protected:
    static SpeedRun_manager& challenge() { return *SpeedRun_manager::instance(); }
    static Boulder_manager& road() { return *Boulder_manager::instance; }
    static PageModeOverlays& overlays() { return *PageModeOverlays::Get(); }

    // The payments below are for a bonus of four times the win, whatever the table ships.
    void reachLobby() {
        // Named in full because this method hides the base one; without the qualifier it would
        // call itself without end.
        ShopTest::reachLobby();
        Define::get().setCell("speedrun_ad_reward_mult", "value", "4");
        HalvornBalanceHook::Refresh();
    }

    // A fresh squad breaks the first boulder; one with no gun never does.
    void enter(bool armed = true) {
        reachLobby();
        start(armed);
    }

    void start(bool armed) {
        play(armed ? "wait 3" : "guns -1\n wait 3");
        play("lobby\n tap Challenge\n wait 1\n tap Enter\n wait 0.2");
        // The fight starts a little after the tap. Callers read the first boulder straight after
        // this, so the wait must come first.
        ASSERT_TRUE(player().waitUntil([] { return challenge().Playing(); }, 3));
    }

    // Here 1 is a win, 2 a run left early and 3 a boulder that reached the house.
    static std::vector<int> results() { return sentNumbers("m_dg_001", "result"); }

    static std::vector<int> paidGems() { return sentNumbers("m_get_gem", "usegem", "usetype", "1"); }

    // The challenge uses the same road, so the main page alone proves little: the mode switch must
    // be finished and the road's mode must be the main round again.
    static bool roadRunning() {
        return Gamemanager::is_gaming && PageRouter::CurrentType == UI_type::Main &&
               GameModeSystem::Ready() && road().Mode == RoundMode::Main;
    }

    // Not the same moment as the boulder breaking: Playing turns false first and the panel follows
    // 0.8 s of game time later.
    static bool won() { return overlays().SpeedRunWin->activeSelf(); }
};

TEST_F(ChallengeRunTest, AWinClimbsTheLadderPaysItsBaseAndItsBonusOnce) {
    reachLobby();
    const int gems = CurrencySystem::Dia();
    start(true);
    EXPECT_FALSE(ui().isOpen<PopupSpeedRunStart>()) << "the start popup closes on entry";
    EXPECT_TRUE(road().ChallengeMode());
    ASSERT_EQ(road().AliveCount(), 1);
    EXPECT_EQ(road().AliveAt(0)->enemy->Health_Max.ToString(),
              SpeedRun_manager::Challenge_TotalHealth(0).ToString())
        << "one boulder carries the whole stage";
    EXPECT_EQ(Sound_manager::instance->node().find("Music")->require<AudioSource>().clip.address(),
              "sound/contents_theme");
    // The overlay waits game time, not real time.
    Time::setScale(2);
    ASSERT_TRUE(player().waitUntil([] { return !challenge().Playing(); }, 60));
    const double broken = Time::time();
    ASSERT_TRUE(player().waitUntil(won, 5));
    // At scale 2 the 0.8 s of game time pass in 0.4 real seconds. A delay counted in real time
    // would read 1.6 here and miss the tolerance.
    EXPECT_NEAR(Time::time() - broken, 0.8, 0.05);
    Time::setScale(1);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 30);
    EXPECT_EQ(SpeedRun_manager::Stage_Now(), 1);
    EXPECT_EQ(InterstitialSystem::reserved(), InterstitialSystem::InterPlace::Challenge);
    // The whole sum with the bonus, 30 * 4 = 120. The 30 is already paid, so the bonus calls below
    // add 90, and only once.
    player().expect("120");
    player().expect("100%");
    const Node* offer = overlays().SpeedRunWin->find("Card/Body/RemoveAds");
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->activeInHierarchy()) << "the win offers ad removal";

    challenge().Bonus_Get();
    challenge().Bonus_Get();
    EXPECT_EQ(CurrencySystem::Dia(), gems + 120);
    EXPECT_FALSE(InterstitialSystem::reserved()) << "a watched bonus drops the interstitial";
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    EXPECT_EQ(paidGems(), (std::vector{30, 90}));
    EXPECT_EQ(results(), std::vector{1});
    EXPECT_FALSE(won());
    EXPECT_EQ(road().AliveCount() > 0, true) << "the main round rolls again";

    // Stage_Now counts from 0 and the popup from 1, so one win makes it show Stage 2.
    play("tap Challenge\n wait 1");
    player().expect("Stage 2");
}

TEST_F(ChallengeRunTest, AnOwnerIsPaidInFullAndLeavingDuringTheWinDelayKeepsTheOverlayAway) {
    reachLobby();
    ASSERT_TRUE(shop().ApplyPurchase(RemoveAllAds));
    const int gems = CurrencySystem::Dia();
    play("lobby\n tap Challenge\n wait 1\n tap Enter");
    ASSERT_TRUE(player().waitUntil([] { return challenge().Playing(); }, 3));
    ASSERT_TRUE(player().waitUntil([] { return !challenge().Playing(); }, 60));
    // An owner gets all of 30 * 4 = 120 when the boulder breaks, before the overlay is up, so
    // leaving during the delay loses nothing.
    EXPECT_EQ(CurrencySystem::Dia(), gems + 120);
    EXPECT_FALSE(challenge().result().bonusPending());
    EXPECT_FALSE(won()) << "the overlay waits";
    GameModeSystem::ExitToMain();
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    // Longer than the 0.8 s delay, so an overlay still waiting for its time would have appeared by
    // the check.
    play("wait 2");
    EXPECT_FALSE(won());
    challenge().Bonus_Get();
    EXPECT_TRUE(GameModeSystem::Ready()) << "a late bonus call leaves the main round alone";
    EXPECT_EQ(CurrencySystem::Dia(), gems + 120);
    EXPECT_EQ(results(), std::vector{1});
}

TEST_F(ChallengeRunTest, TheBoulderAtTheHouseFailsTheRunWhichLeavesTenRealSecondsLater) {
    enter(false);
    ASSERT_TRUE(player().waitUntil([] { return overlays().SpeedRunFail->activeSelf(); }, 120));
    EXPECT_FALSE(InterstitialSystem::reserved());
    EXPECT_EQ(SpeedRun_manager::Stage_Now(), 0);
    player().expect("0%");
    const PageSpeedRun* page = ui().GetUI<PageSpeedRun>();
    EXPECT_FLOAT_EQ(page->gameSlider->Value_Fill->fraction(), 0) << "no damage was done";
    Time::setScale(3);
    // 27 s of game time at this scale, yet the run must still be on; with the next wait 10.5 real
    // seconds have passed.
    play("wait 9");
    EXPECT_EQ(GameModeSystem::Current, UI_type::SpeedRun) << "ten real seconds have not passed yet";
    play("wait 1.5");
    Time::setScale(1);
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    EXPECT_TRUE(Scene::root().find("House/Intact")->activeSelf());
    EXPECT_EQ(results(), std::vector{3});
}

TEST_F(ChallengeRunTest, LeavingEarlyCountsOnceAndRestoresTheRoad) {
    enter();
    // The second tap falls into an exit already begun and must not send a second result.
    play("tap PageSpeedRun/Safe/Exit\n tap PageSpeedRun/Safe/Exit");
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    EXPECT_EQ(results(), std::vector{2});
    EXPECT_EQ(SpeedRun_manager::Stage_Now(), 0);
    EXPECT_FALSE(road().sideRound);
}

TEST_F(ChallengeRunTest, AHeavyHitCracksOnceToTheLowestMarkAndPaysItsShare) {
    enter(false);
    Boulder* boulder = road().AliveAt(0);
    ASSERT_TRUE(boulder);
    EXPECT_FLOAT_EQ(boulder->node().scale().x, 4);
    const Vexnum money = boulder->SpawnMoney();
    const Vexnum before = CurrencySystem::Money();
    // Set directly, so the next tick sees one big drop. With 40% left the boulder is below the
    // mark at 0.5 and cracks there, paying half of SpawnMoney rather than the 60% of health that
    // is gone.
    boulder->enemy->Health_Now = boulder->enemy->Health_Max * Vexnum(0.4f);
    play("wait 0.1");
    EXPECT_FLOAT_EQ(boulder->NextCrackRatio, 0.5f);
    EXPECT_EQ((CurrencySystem::Money() - before).ToString(),
              (money * Vexnum(0.5f)).ToPrecision(3).ToString());
    // The size takes time to settle. One crack takes it from 4 to 2.8, past the step between.
    play("wait 1");
    EXPECT_NEAR(boulder->node().scale().x, 2.8f, 0.01f) << "two steps of the scale list";
}

TEST_F(ChallengeRunTest, HitsSlowTheBoulderAndTheResistanceFadesWhenTheFireStops) {
    enter(false);
    ChallengeRound& round = road().challenge();
    const float run = round.RoadRun();
    // Without resistance the road takes 25 s to cross; at full resistance it takes 100, a quarter
    // of the speed.
    EXPECT_NEAR(round.TargetSpeed(), run / 25, 1e-4);
    // A hit of 1/90 is enough to fill the resistance to 1. After 0.46 s without another, about
    // half of it is left.
    round.boulderDamaged(*road().AliveAt(0), 1.f / 90);
    EXPECT_FLOAT_EQ(round.resistance(), 1);
    EXPECT_NEAR(round.TargetSpeed(), run / 100, 1e-4);
    play("wait 0.46");
    EXPECT_NEAR(round.resistance(), 0.5f, 0.03f);
}

TEST_F(ChallengeRunTest, WithTheSlowTimeBelowTheFastOneTheBoulderIsOnlyCapped) {
    reachLobby();
    // Below the fast time of 25, so slowing by hits has no range to work in. Set before start, so
    // that the run begins with it.
    challenge().Round.TravelTimeSlow = 10;
    start(false);
    Boulder* boulder = road().AliveAt(0);
    ASSERT_TRUE(boulder);
    road().challenge().boulderDamaged(*boulder, 1);
    EXPECT_FLOAT_EQ(road().challenge().resistance(), 0) << "hits add no resistance";
    play("wait 3");
    EXPECT_FLOAT_EQ(boulder->KnockbackImpulseMult, 1);
    EXPECT_FLOAT_EQ(boulder->DriveAccelOverride, 0) << "the normal drive";
    // SpeedMult works on MinRollSpeed, so the two multiplied give the cap of 0.75.
    EXPECT_FLOAT_EQ(boulder->SpeedMult, 0.75f / boulder->MinRollSpeed) << "cruising at the cap";
}

// The road slopes, and the boulder's speeds are horizontal: unhit, it must still take the fast crossing time.
TEST_F(ChallengeRunTest, AnUnhitBoulderCrossesTheRoadInTheFastTime) {
    enter(false);
    const double start = Time::time();
    ASSERT_TRUE(player().waitUntil([] { return road().Challenge_DangerRatio() >= 0.8f; }, 60));
    // Four fifths of the road at 25 s for the whole is 20 s, so 18 to 22 passes. The squad has no
    // gun, since hits would slow the boulder.
    EXPECT_NEAR(Time::time() - start, 0.8 * 25, 2);
}

TEST(ChallengeBalance, PickRepeatsTheLastEntryAndFloorsTinyOnes) {
    const std::vector<float> ladder{1.0f, 1.2f};
    EXPECT_FLOAT_EQ(SpeedRun_manager::Pick(ladder, 0, 1.11f), 1.0f);
    // Index 7 is past the end of two entries, so the last one, 1.2, repeats. The third argument
    // serves just for an empty list, and an entry of 0 is raised to 0.0001 so that the result
    // stays above zero.
    EXPECT_FLOAT_EQ(SpeedRun_manager::Pick(ladder, 7, 1.11f), 1.2f);
    EXPECT_FLOAT_EQ(SpeedRun_manager::Pick({}, 3, 1.11f), 1.11f);
    EXPECT_FLOAT_EQ(SpeedRun_manager::Pick({0}, 0, 1.11f), 0.0001f);
}

} // namespace
} // namespace qv
