/*
 * Plays the stage loop through the running game: spawning, winning, failing, restarting, rebirth,
 * skips and switches to another mode. Tests set up a round with play() or playRow(), end it by
 * kills or by direct calls such as Game_Win, and wait on game time for the restart. Rounds are
 * typed counting from 1 but read back counting from 0, and a stage value is ten times the stage
 * plus the level, so "stage 2 2" is round (1, 1) with value 11.
 */
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/battle/battle_test.h"
#include "game/boot/game_root.h"
#include "game/lobby/page_main.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/mine_manager.h"
#include "game/pets/pet_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/settings/setting_system.h"
#include "game/tables/collection_tables.h"
#include "game/ui/page_router.h"
#include "game/ui/ui_system.h"
#include "support/sent_events.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

// A mode whose entry takes a frame and can be made to fail, and which counts its starts so that a
// double entry shows.
struct TestMine : Component, IGameMode {
    ModeConfig Config() const override { return {.Page = UI_type::Mine, .HideIngameHud = true}; }
    Step Enter_Content() override {
        // The failure comes after a frame, so it is thrown while the switch is already under way
        // and not from the call to Enter.
        co_await nextFrame();
        if (broken) fail("no terrain");
    }
    void Start_Content() override { ++starts; }
    void Exit_Content() override {}

    bool broken = false;
    int starts = 0;
};

class StageFlowTest : public BattleTest {
protected:
    static bool loading() { return GameRoot::Instance().IsInGameLoadingVisible(); }
    // In place of the scene's own mine, which would be found first.
    TestMine& addMine() {
        Mine_manager::instance()->node().destroy();
        player().wait(0.05);
        return Scene::root().addChild("Mine").add<TestMine>();
    }

    void winUntilLoading() {
        // The fifth level is the last of a stage, so this win moves to a new stage, and that
        // restart shows the loading page. A win within a stage shows none.
        play("stage 1 5");
        winRound();
        ASSERT_TRUE(player().waitUntil(loading));
    }
    // Seconds from now at which the next boulders appear; each is taken off the road at once, or never.
    std::vector<double> spawnTimes(size_t count, bool clearAtOnce) {
        std::vector<double> times;
        const double start = Time::time();
        player().waitUntil(
            [&] {
                // When boulders are cleared, the road was empty before, so one alive is a new one.
                // Otherwise the count alive must exceed the times noted: the third time is taken
                // when a third boulder appears. That holds only while none dies or leaves.
                if (battle().AliveCount() > (clearAtOnce ? 0 : std::ssize(times)))
                    times.push_back(Time::time() - start);
                if (Boulder* boulder = battle().AliveAt(0); boulder && clearAtOnce)
                    battle().pool().forget(*boulder);
                return times.size() == count;
            },
            15);
        // On a time-out the list is too short, and Pointwise then fails on the differing sizes.
        return times;
    }
};

TEST_F(StageFlowTest, RoundsPastTheTableRepeatItsLastStage) {
    // The table counts stages from 1 and SpecFor from 0, hence the minus one.
    const int last = BoulderWaveInfo::get().DataList.back().stage - 1;
    EXPECT_EQ(BoulderWaveTable::SpecFor(last + 50, 2), BoulderWaveTable::SpecFor(last, 2));
    EXPECT_EQ(BoulderWaveTable::SpecFor(1, 7), BoulderWaveTable::SpecFor(1, 4));
    EXPECT_NE(BoulderWaveTable::SpecFor(last, 2), BoulderWaveTable::Fallback);
    for (int stage = 0; stage <= last + 1; ++stage) EXPECT_EQ(BoulderWaveTable::LevelCountOf(stage), 5);
}

TEST_F(StageFlowTest, WavesKeepTheirTimetable) {
    playRow(2, 600, "3", 150);
    // Three boulders come 1.5 s apart, and the next wave starts at 6 s, not 1.5 s after the third
    // boulder.
    EXPECT_THAT(spawnTimes(5, false), Pointwise(DoubleNear(0.05), {0.0, 1.5, 3.0, 6.0, 7.5}));
}

TEST_F(StageFlowTest, AnEmptyRoadPullsBouldersForwardAndRaisesTheTempo) {
    playRow(3, 900, "2", 300);
    EXPECT_THAT(spawnTimes(5, true), Pointwise(DoubleNear(0.15), {0.0, 0.37, 0.74, 1.11, 1.48}));
    EXPECT_EQ(battle().scheduler().perfSpeed(), 1.5f);
}

TEST_F(StageFlowTest, EachVariantTakesThePredictedKillsAndAdvances) {
    for (const char* variant : {"variant A", "variant B"}) {
        play("stage 3 5");
        play(variant);
        // TotalsFor takes the level before the stage, unlike BoulderWaveTable::SpecFor: (4, 2) is
        // the round typed as "stage 3 5".
        EXPECT_EQ(winRound(), battle().TotalsFor(4, 2).Events) << variant;
        EXPECT_EQ(roundNow(), std::pair(3, 0));
        EXPECT_EQ(battle().Stage_Value_Max(), 30);
        awaitNextRound();
        player().wait(0.3);
        EXPECT_FALSE(loading());
    }
}

TEST_F(StageFlowTest, ARoundEndsThoughTheSplitSettingsChangeInIt) {
    // The plan is read before the settings change, since the running round must keep to it. The
    // changed settings show in the next round, which is an avalanche.
    const int planned = battle().kills().StageCount_Max;
    StageBalance::SplitEnabled = false;
    StageBalance::SplitCount = StageBalance::MaxSplitTier = 1;
    EXPECT_EQ(winRound(), planned);
    awaitNextRound();
    EXPECT_TRUE(battle().Avalanche());
}

TEST_F(StageFlowTest, EachTenthOfAFirstRoundIsRecordedOnce) {
    // A reference to the live list, so the entries added below show up in it.
    const auto& sent = UserDataSystem::Get<ProgressionDataModel>().SentWaveRatios;
    playRow(3, 100, "1", 100);
    while (battle().kills().StageCount_Now > 3) battle().Stage_Destroyed();
    // Reloading starts the round over, so the win passes tenths that were already recorded.
    // Recording them again would give more than ten entries.
    battle().Reload_Map();
    winRound();
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent.front(), "0_0_10");
    EXPECT_EQ(sent.back(), "0_0_100");
}

TEST_F(StageFlowTest, ABoulderAtTheHouseCostsALevelButNeverAStage) {
    play("stage 2 2");
    // The first loss drops level 1 to level 0; the second, already at level 0, stays there instead
    // of falling back to the stage before.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(player().waitUntil([] { return !Gamemanager::is_gaming; }, 40));
        EXPECT_EQ(roundNow(), std::pair(1, 0));
        EXPECT_FALSE(Scene::root().find("House/Intact")->activeSelf());
        awaitNextRound();
        EXPECT_TRUE(Scene::root().find("House/Intact")->activeSelf());
    }
    EXPECT_EQ(battle().Stage_Value_Max(), 11);
}

TEST_F(StageFlowTest, OnlyAFailFromTheRebirthStageOnCountsAsTheFirst) {
    const bool& failed = UserDataSystem::Get<SystemDataModel>().FirstStageFailed;
    battle().Game_Fail();
    EXPECT_FALSE(failed);
    play("stage 30 1");
    battle().Game_Fail();
    EXPECT_TRUE(failed);
}

TEST_F(StageFlowTest, AfterARebirthTheOldStagesAreQuickReplays) {
    play("stage 9 3");
    battle().Rebirth_Reset();
    EXPECT_EQ(battle().Stage_Value_Max(), 82);
    // The best stage outlives the rebirth, so the first round is far below it and runs in half its
    // table time.
    EXPECT_EQ(battle().plan().spec.Duration, battle().SpecFor(0, 0).Duration / 2);
    winRound();
    EXPECT_EQ(battle().Rebirth_Stage_Value_Max(), 1);
    EXPECT_TRUE(player().waitUntil([] { return Gamemanager::is_gaming; }, 0.8));
}

TEST_F(StageFlowTest, EachSkipShowsItsBadgeAndNoneReachesTheBest) {
    for (PetInfoData& pet : PetInfo::get().DataList) pet.skip = 100;
    // The skip values were changed in the table itself, so the pet system has to take them in
    // again.
    GameRoot::Instance().petSystem().RefreshBalance();
    play("stock equipped 0");
    StageProgress::setStage_Value_Max(11);
    const Node& badge = *ui().GetUI<PageMain>()->GameSkip_obj;
    // Wins lead from 0 to 2 and from 2 to 4, each passing over one level. From 4 the next round is
    // 10; a skip there would land on 11, the best, so none is made.
    for (const auto& [reached, skipped] : {std::pair(2, true), std::pair(4, true), std::pair(10, false)}) {
        battle().Game_Win();
        EXPECT_EQ(battle().currentStageValue(), reached);
        awaitNextRound();
        player().wait(0.4);
        EXPECT_EQ(badge.activeSelf() && badge.get<CanvasGroup>()->alpha > 0.5f, skipped) << reached;
        // Gives the badge time to fade, so that the next check does not see the one from this
        // round.
        player().wait(3);
    }
}

TEST_F(StageFlowTest, OnlyAWinAtTheBestIsReported) {
    play("stage 2 5");
    battle().Game_Fail();
    // The fail costs a level, so the first win clears a wave and only the second also finishes the
    // stage. That is why the stage event trails by one.
    for (size_t clears : {1, 2}) {
        awaitNextRound();
        battle().Game_Win();
        EXPECT_EQ(sentEvents("m_wave_clear").size(), clears);
        EXPECT_EQ(sentEvents("m_stage_clear_2").size(), clears - 1);
    }
    play("stage 1 1");
    battle().Game_Win();
    EXPECT_EQ(sentEvents("m_wave_clear").size(), 2u);
}

TEST_F(StageFlowTest, AWinWhileTheHouseFallsIsDropped) {
    battle().Base_Hit(nullptr);
    // The house falls for a while after the hit. A win in that time must neither advance the round
    // nor cancel the loss.
    battle().Game_Win();
    player().wait(1.5);
    EXPECT_FALSE(Gamemanager::is_gaming);
    EXPECT_EQ(roundNow(), std::pair(0, 0));
}

TEST_F(StageFlowTest, LeavingDuringTheRestartTakesItsLoadingPageDown) {
    winUntilLoading();
    battle().Game_Exit();
    EXPECT_FALSE(loading());
    // Long enough for the pending restart to have run, had leaving not cancelled it.
    player().wait(3);
    EXPECT_FALSE(Gamemanager::is_gaming);
}

TEST_F(StageFlowTest, AnOutsideStartIsNotThrownAwayByThePendingRestart) {
    winUntilLoading();
    battle().Game_Start();
    EXPECT_FALSE(loading());
    // One kill marks this round. If the pending restart still ran, it would set the count back to
    // its maximum.
    battle().Stage_Destroyed();
    player().wait(3);
    EXPECT_EQ(battle().kills().StageCount_Now, battle().kills().StageCount_Max - 1);
}

TEST_F(StageFlowTest, ASwitchHoldsTheLoadingPageAndComesBackToEcoMode) {
    const TestMine& mine = addMine();
    winUntilLoading();
    SettingSystem::EcoMode_Set(true);
    GameModeSystem::Enter(UI_type::Mine);
    // The second request arrives while the first is still being carried out and must not start the
    // mine twice.
    GameModeSystem::Enter(UI_type::Mine);
    EXPECT_TRUE(loading());
    EXPECT_FALSE(SettingSystem::is_eco);
    player().wait(2);
    EXPECT_FALSE(loading());
    EXPECT_EQ(mine.starts, 1);
    EXPECT_EQ(battle().AliveCount(), 0);

    GameModeSystem::ExitToMain();
    player().wait(1);
    // Eco mode was switched off for the change of mode, and the return to the road brings it back.
    EXPECT_TRUE(SettingSystem::is_eco);
    EXPECT_EQ(GameModeSystem::Current, UI_type::Main);
    EXPECT_GT(battle().AliveCount(), 0);
}

TEST_F(StageFlowTest, AFailedSwitchGoesBackToTheRoad) {
    addMine().broken = true;
    GameModeSystem::Enter(UI_type::Mine);
    player().wait(1);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("no terrain")));
    EXPECT_FALSE(loading());
    EXPECT_TRUE(GameModeSystem::Ready());
    EXPECT_TRUE(Gamemanager::is_gaming);
    EXPECT_EQ(PageRouter::CurrentType, UI_type::Main);
    EXPECT_GT(battle().AliveCount(), 0);
}

} // namespace
} // namespace qv
