/*
 * Plays mine runs, which spend a daily ticket, feed rocks and ores down the road in stages and pay
 * the gems broken out of them. reachMine replaces the shipped stages with one small known stage,
 * so the sums can be worked out by hand, and tests swap in other stages before enter, as the run
 * reads them from Round. A run pays when its stages, its clock or its squad run out, but not when
 * the player leaves. Plain tests at the end check the ore order and the texts without a game.
 */
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/ads/interstitial_system.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/mine_round.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/economy/halvorn_balance_hook.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/mine_manager.h"
#include "game/modes/mine_screens.h"
#include "game/modes/page_mode_overlays.h"
#include "game/progress/daily_reset_system.h"
#include "game/save/mission_data_model.h"
#include "game/save/progression_data_model.h"
#include "game/sound/sound_manager.h"
#include "game/tables/define.h"
#include "game/ui/page_router.h"
#include "support/sent_events.h"
#include "support/shop_test.h"

namespace qv {
namespace {

constexpr char RemoveAllAds[] = "quarvell_remove_all_ads";
constexpr char MinePack[] = "quarvell_mine_pack";

class MineRunTest : public ShopTest {
protected:
    static Mine_manager& mine() { return *Mine_manager::instance(); }
    static Boulder_manager& road() { return *Boulder_manager::instance; }
    static PageModeOverlays& overlays() { return *PageModeOverlays::Get(); }

    // Past the Mine's opening stage with a squad that breaks a small stage whole. Four rocks of a gem and
    // one ore of six make ten gems, and no catch-up.
    void reachMine() {
        reachLobby();
        // The payments below are for a bonus of four times the run, whatever the table ships.
        Define::get().setCell("mine_ad_reward_mult", "value", "4");
        HalvornBalanceHook::Refresh();
        play("stage 12 1\n squad 6\n guns 4 4 4 4 4 4\n wait 3\n lobby");
        // The first five numbers are rocks, ores, pieces fed per second, rock health and ore
        // health; the last is the gems in an ore.
        mine().Round.Stages = {{4, 1, 5, 1, 1, 1, 1, 6}};
        mine().Round.CatchupThreshold = 0;
        // The last stage waits for every rock, so that the whole stage is broken.
        mine().Round.StageBreakDrainTo = 0;
        mine().Round.StageBreakMax = 30;
    }

    // The result reserved an interstitial, which shows once the road is back.
    void backInLobby() {
        ASSERT_TRUE(player().waitUntil(roadRunning, 5));
        play("wait 5\n lobby");
    }

    void enter() {
        play("tap Mine\n wait 1\n tap Enter\n wait 0.2");
        ASSERT_TRUE(player().waitUntil([] { return mine().Playing(); }, 3));
    }

    // A run that reached its end sends 1, even with no gems or with its squad down; one left early
    // sends 2.
    static std::vector<int> results() { return sentNumbers("m_dg_002", "result"); }

    static std::vector<int> paidGems() { return sentNumbers("m_get_gem", "usegem", "usetype", "2"); }

    static bool roadRunning() {
        return Gamemanager::is_gaming && PageRouter::CurrentType == UI_type::Main &&
               GameModeSystem::Ready() && road().Mode == RoundMode::Main;
    }

    static bool ended() { return overlays().MineEnd->activeSelf(); }
};

TEST_F(MineRunTest, ARunSpendsATicketPaysItsGemsAndItsBonusOnceAndKeepsTheBest) {
    reachMine();
    const int gems = CurrencySystem::Dia();
    enter();
    EXPECT_FALSE(ui().isOpen<PopupMineStart>());
    // The ticket is spent on entry, so leaving early doesn't bring it back.
    EXPECT_EQ(Mine_manager::TicketUse_Count(), 1);
    EXPECT_EQ(UserDataSystem::Get<MissionDataModel>().PlayMineValue, 1);
    EXPECT_TRUE(road().MineMode());
    EXPECT_FALSE(Scene::root().find("House/Intact")->activeSelf()) << "the house is hidden";
    EXPECT_EQ(Sound_manager::instance->node().find("Music")->require<AudioSource>().clip.address(),
              "sound/contents_theme");
    ASSERT_TRUE(player().waitUntil(ended, 30));
    EXPECT_EQ(mine().Break_Count, 5);
    // 4 rocks of 1 and 1 ore of 6.
    EXPECT_EQ(CurrencySystem::Dia(), gems + 10);
    EXPECT_EQ(InterstitialSystem::reserved(), InterstitialSystem::InterPlace::Mine);
    EXPECT_EQ(UserDataSystem::Get<ProgressionDataModel>().MineBestReward, 10);
    player().expect("40");
    EXPECT_TRUE(overlays().MineEndBonusMult->activeSelf());

    mine().Bonus_Get();
    mine().Bonus_Get();
    EXPECT_EQ(CurrencySystem::Dia(), gems + 40);
    backInLobby();
    // The full sum is 10 * 4 = 40, paid as the base of 10 and the remaining 30.
    EXPECT_EQ(paidGems(), (std::vector{10, 30}));
    EXPECT_EQ(results(), std::vector{1});
    EXPECT_TRUE(Scene::root().find("House/Intact")->activeSelf());
    EXPECT_FALSE(road().sideRound);

    // A poorer run keeps the best.
    mine().Round.Stages = {{1, 0, 5, 1, 1, 1, 1, 6}};
    enter();
    ASSERT_TRUE(player().waitUntil(ended, 30));
    // This run has one rock and so earns 1 gem. Its event carries both numbers, the run's own
    // score and the best that still stands.
    EXPECT_EQ(UserDataSystem::Get<ProgressionDataModel>().MineBestReward, 10);
    const SentParameters last = sentEvents("m_dg_002").back();
    EXPECT_EQ(last["score"], "1");
    EXPECT_EQ(last["best_score"], "10");
}

TEST_F(MineRunTest, TicketsRunOutReturnAtTheDailyResetAndThePackRaisesThemAtOnce) {
    reachMine();
    // A start that the mode switch would drop keeps its ticket.
    GameModeSystem::IsTransitioning = true;
    // Called directly, since the case is a start that arrives while a switch is under way. Neither
    // the ticket nor the mission count may move, and the flag is cleared so that the runs below
    // can start.
    mine().Game_Enter();
    GameModeSystem::IsTransitioning = false;
    EXPECT_EQ(Mine_manager::TicketUse_Count(), 0);
    EXPECT_EQ(UserDataSystem::Get<MissionDataModel>().PlayMineValue, 0);
    // Two runs use up both daily tickets.
    for (int run = 0; run < 2; ++run) {
        enter();
        play("wait 0.5\n tap PageMine/Safe/Exit");
        ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    }
    play("lobby\n tap Mine\n wait 1");
    player().expect("0/2");
    EXPECT_EQ(ui().GetUI<PopupMineStart>()->TicketCount_txt->color, Color::rgb(0xff4f6d));
    play("tap Enter\n wait 0.5");
    player().expect("No tickets left");
    EXPECT_EQ(GameModeSystem::Current, UI_type::Main);
    EXPECT_EQ(Mine_manager::TicketUse_Count(), 2);

    // The pack raises the daily limit from 2 to 6 and leaves the used count at 2, which gives 4/6.
    // The daily reset then clears the used count: 6/6.
    ASSERT_TRUE(shop().ApplyPurchase(MinePack));
    play("wait 0.2");
    // The open popup follows the pack.
    player().expect("4/6");
    EXPECT_TRUE(Mine_manager::ShouldAlert_return());

    DailyResetSystem::OnDailyReset();
    play("wait 0.2");
    player().expect("6/6");
    EXPECT_EQ(Mine_manager::TicketUse_Count(), 0);
    EXPECT_EQ(results(), (std::vector{2, 2}));
}

TEST_F(MineRunTest, AnOwnerIsPaidTheBonusAtOnceAndNothingStaysPending) {
    reachMine();
    ASSERT_TRUE(shop().ApplyPurchase(RemoveAllAds));
    const int gems = CurrencySystem::Dia();
    enter();
    ASSERT_TRUE(player().waitUntil(ended, 30));
    EXPECT_EQ(CurrencySystem::Dia(), gems + 40);
    EXPECT_EQ(mine().BonusPending(), 0);
    // For an owner this one button replaces both the bonus and the plain exit, so it has to be the
    // way out.
    EXPECT_TRUE(overlays().MineEndNoAds->activeSelf());
    EXPECT_FALSE(overlays().MineEndBonus->activeSelf());
    EXPECT_FALSE(overlays().MineEndExitBtn->activeSelf());
    play("tap MineEnd/Card/Body/NoAds");
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    mine().Bonus_Get();
    EXPECT_EQ(CurrencySystem::Dia(), gems + 40);
    // One payment of 10 * 4, not a base of 10 and a bonus of 30.
    EXPECT_EQ(paidGems(), std::vector{40});
}

TEST_F(MineRunTest, ARunWithNoGemsOffersNoBonusAndLeavingEarlyPaysNothing) {
    reachMine();
    const int gems = CurrencySystem::Dia();
    // A stage with no rocks and no ores has nothing to break, so the run ends normally with a
    // reward of 0.
    mine().Round.Stages = {{0, 0, 5, 1, 1, 1, 1, 6}};
    enter();
    ASSERT_TRUE(player().waitUntil(ended, 30));
    // The last stage ends after its hold, with no least drain time.
    EXPECT_NEAR(mine().GameTime_Now, mine().Round.StageBreakHold, 0.1);
    EXPECT_FALSE(overlays().MineEndBonus->activeSelf());
    EXPECT_FALSE(overlays().MineEndNoAds->activeSelf());
    EXPECT_TRUE(overlays().MineEndExitBtn->activeSelf());
    play("tap MineEnd/Card/Body/Exit");
    backInLobby();

    mine().Round.Stages = MineRoundSettings::DefaultStages();
    Mine_manager::setTicketUse_Count(0);
    enter();
    // Waits until there are gems to lose; otherwise the unchanged balance below would prove
    // nothing about leaving early.
    ASSERT_TRUE(player().waitUntil([] { return mine().Dia_Score > 0; }, 10));
    play("tap PageMine/Safe/Exit");
    // A second exit on top of the tap. The results below hold a single 2 for this run.
    mine().Game_Exit();
    ASSERT_TRUE(player().waitUntil(roadRunning, 5));
    EXPECT_EQ(CurrencySystem::Dia(), gems);
    EXPECT_TRUE(paidGems().empty());
    EXPECT_EQ(results(), (std::vector{1, 2}));
    EXPECT_EQ(road().AliveCount() > 0, true) << "the main round rolls again";
}

TEST_F(MineRunTest, ASquadDownInTheSecondStageEndsTheRunWithItsGemsFloored) {
    reachMine();
    // An empty first stage drains by its clock alone; the second never runs out.
    mine().Round.Stages = {{0, 0, 5, 1, 1, 1, 1, 6}, {100, 0, 5, 1000, 1000, 1, 0.01f, 6}};
    // reachMine switched the catch-up off; these two values bring it back for the table at the end
    // of the test.
    mine().Round.CatchupThreshold = 0.5f;
    mine().Round.CatchupMaxMult = 1;
    const int gems = CurrencySystem::Dia();
    enter();
    ASSERT_TRUE(player().waitUntil([] { return mine().Stage_Num() == 2; }, 10));
    EXPECT_EQ(mine().Stage_Cleared, 1);
    EXPECT_GE(mine().GameTime_Now, 5) << "a stage before the last drains for its least time";
    // A tie to one place rounds away from zero.
    mine().Dia_Score = 12.25f;
    // Ends the run at once, within this call, so the panel and the pay are checked without a wait.
    // The payment drops the fraction: 12.25 gives 12.
    mine().Mine_AllUnitsDown();
    EXPECT_TRUE(ended());
    EXPECT_EQ(mine().Reward_Value, 12);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 12);
    // 12.25 is exact in binary and so a true tie. The text shows 12.3, where rounding ties to even
    // would show 12.2.
    EXPECT_EQ(ui().GetUI<PageMine>()->gameSlider->Dia_txt->value(), "12.3");
    EXPECT_EQ(sentEvents("m_dg_002").back()["score"], "12");
    // Late reports change nothing.
    mine().Mine_AllUnitsDown();
    mine().Mine_Destroyed(6);
    mine().Mine_Missed();
    // The run is over, so neither the destroyed rock nor the missed one is counted.
    EXPECT_EQ(mine().Break_Count + mine().Miss_Count, 0);
    EXPECT_EQ(results(), std::vector{1});

    // The catch-up multiplier of a poor catch.
    struct Catch {
        int broken, missed;
        float mult;
    };
    // Below a threshold of 0.5 the multiplier grows with the shortfall, up to 1 extra. 1 of 4
    // caught is 0.25, half the way down, so 1 + 0.5 = 1.5; none of 4 gives 2. At or above half it
    // stays 1, and so it does with nothing counted, where there is no ratio to take.
    for (const Catch& c :
         {Catch{0, 0, 1}, Catch{1, 3, 1.5f}, Catch{0, 4, 2}, Catch{2, 2, 1}, Catch{3, 1, 1}}) {
        mine().Break_Count = c.broken;
        mine().Miss_Count = c.missed;
        EXPECT_FLOAT_EQ(mine().Catchup_Mult(), c.mult) << c.broken << " of " << c.broken + c.missed;
    }
}

TEST_F(MineRunTest, RocksPayNoMoneyAndOneAtTheHouseIsAMissThatEndsNothing) {
    reachMine();
    mine().Round.Stages = {{30, 0, 30, 1000, 1000, 1, 0.01f, 6}};
    const Vexnum money = CurrencySystem::Money();
    enter();
    ASSERT_TRUE(player().waitUntil([] { return road().AliveCount() > 0; }, 3));
    Boulder* rock = road().AliveAt(0);
    EXPECT_TRUE(rock->enemy->is_MoneyDontDrop);
    EXPECT_EQ(rock->enemy->Health_Max.ToString(), Vexnum(1000).ToString());
    const int alive = road().AliveCount();
    // In the main round a boulder at the house matters to the round; here the rock just leaves the
    // road and adds one miss while the run plays on.
    road().Base_Hit(rock);
    EXPECT_EQ(road().AliveCount(), alive - 1);
    EXPECT_EQ(mine().Miss_Count, 1);
    EXPECT_TRUE(mine().Playing());
    rock->enemy->Health_Now = Vexnum(1);
    play("wait 2");
    EXPECT_EQ(CurrencySystem::Money().ToString(), money.ToString());
}

TEST_F(MineRunTest, TheFeedComesAtTheStageRateAndDespawningStopsIt) {
    reachMine();
    mine().Round.Stages = {{100, 0, 5, 1000, 1000, 1, 0.01f, 6}};
    enter();
    play("wait 1");
    // At 5 a second about 95 of the 100 are left after one second; the tolerance covers the moment
    // the feed began.
    EXPECT_NEAR(100 - road().Mine_FeedRemaining(), 5, 1);
    // Clearing the pool must stop the feed as well, or new rocks would follow the ones taken away.
    road().pool().DespawnAll();
    const int left = road().Mine_FeedRemaining();
    play("wait 1");
    EXPECT_EQ(road().Mine_FeedRemaining(), left);
    EXPECT_EQ(road().AliveCount(), 0);
}

TEST_F(MineRunTest, ATimedRoundEndsWhenItsClockRunsOutAndHitsAreWhole) {
    reachMine();
    mine().Round.Stages = {{100, 0, 5, 2.5f, 0.3f, 1, 0.01f, 6}};
    // Both read the stage set just above. Health is whole and at least 1: 2.5 becomes 2 and 0.3
    // becomes 1.
    EXPECT_EQ(MineRound::Mine_RockHp(), 2);
    EXPECT_EQ(MineRound::Mine_OreHp(), 1);
    // Until now the runs ended by their stages. With a duration the clock ends the run: still
    // playing after 1.2 s, over after 1.8. The stage doesn't count as cleared and no drain
    // follows.
    mine().Round.Duration = 1.5f;
    enter();
    play("wait 1.2");
    EXPECT_TRUE(mine().Playing());
    play("wait 0.6");
    EXPECT_FALSE(mine().Playing());
    EXPECT_TRUE(ended());
    EXPECT_EQ(mine().Stage_Cleared, 0) << "no drain";
    EXPECT_EQ(mine().GameTime_Now, 0);
}

TEST(MineRules, OresSpreadEvenlyThroughAStage) {
    int rocks = 20, ores = 5;
    // Carries the running share from one pick to the next, while PickOre also lowers the count it
    // took from; without that the loop would not end.
    float acc = 0;
    std::string order;
    while (rocks + ores > 0) order += MineRound::PickOre(rocks, ores, acc) ? 'O' : 'r';
    // The order fits adding the ore share of what is left at each pick and taking an ore when the
    // sum reaches 1: 5/25, 5/24, 5/23, 5/22 and 5/21 make 1.09, so the fifth is an ore and 0.09
    // carries over.
    EXPECT_EQ(order, "rrrrOrrrrOrrrOrrrrOrrrOrr");
}

TEST(MineRules, GemAndPercentTexts) {
    EXPECT_EQ(MineRound::GemText(6), "+6");
    EXPECT_EQ(MineRound::GemText(1.5f), "+1.5");
    // One decimal, with the tie rounded up, and none at all for a whole number.
    EXPECT_EQ(MineRound::GemText(0.75f), "+0.8");
    // Percentages are cut off, not rounded, so 100% appears only when the bar is full, and more
    // than full still reads 100%.
    EXPECT_EQ(Mine_Slider::PercentText(0.999f), "99%");
    EXPECT_EQ(Mine_Slider::PercentText(1.4f), "100%");
    float gems = 0;
    // Keeps the gems of all shipped stages together at 200, so a change to one stage has to be
    // made up in another.
    for (const MineStageSettings& stage : MineRoundSettings::DefaultStages())
        gems += Mine_manager::Stage_GemSupply(stage);
    EXPECT_FLOAT_EQ(gems, 200);
}

} // namespace
} // namespace qv
