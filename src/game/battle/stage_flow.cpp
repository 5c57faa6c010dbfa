/*
 * Turns the end of one round into the start of the next. A win or a fail freezes the road, writes
 * the new position to the save and starts restart_, which pauses and then calls beginRound; that
 * round reads its position back from the save. A house that is hit first plays its fall, and a
 * timer then leads to the fail. is_gaming lets a round end only once, while baseFailPending_
 * covers the time between the hit and the fail.
 */
#include "game/battle/stage_flow.h"

#include "base/random.h"
#include "game/adventure/relic_system.h"
#include "game/battle/battle_effects.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_kills.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/game_slider.h"
#include "game/battle/house.h"
#include "game/battle/side_round.h"
#include "game/battle/wave_scheduler.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/lobby/page_main.h"
#include "game/modes/game_mode_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/rank_system.h"
#include "game/online/review_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/rebirth_fx.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/ui/page_loading.h"
#include "game/ui/page_router.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

using Progress = StageProgress;

// Levels count from 0, so clearing the fifth level is also logged as clearing the stage.
constexpr int stageClearLevel = 4;

PageMain* mainPage() {
    return UISystem::exists() ? ui().GetUI<PageMain>() : nullptr;
}

// Without a main page this does nothing, so the round logic can call it at any time.
void show(Ref<Node> PageMain::*widget, bool shown) {
    if (PageMain* page = mainPage()) setActive(page->*widget, shown);
}

void hideBanners() {
    show(&PageMain::GameWin_obj, false);
    show(&PageMain::GameFail_obj, false);
}

// The rebirth's animation keeps the battle stopped, and ends by starting a round of its own.
Wait untilNoRebirthPlays() {
    return until([] { return !Rebirth_FX::IsPlaying(); });
}

} // namespace

REGISTER_COMPONENT(StageFlow)

GameSlider* StageFlow::gauge() {
    const PageMain* page = mainPage();
    return page ? page->gameSlider.get() : nullptr;
}

// A restart that is still waiting must be ended here, or it would begin a second round over this
// one when its pause runs out.
void StageFlow::Game_Start() {
    if (restart_.running()) {
        Unit_manager::StopCelebrate_All();
        endRestart();
    }
    beginRound();
}

void StageFlow::beginRound() {
    Gamemanager::is_gaming = true;
    PageRouter::Go(UI_type::Main);
    GameModeSystem::MarkCurrent(UI_type::Main);
    Unit_manager::Balance_Reload();
    Unit_manager::Warp_SceneStart();
    Start_Content();
}

void StageFlow::Start_Content() {
    const int value = Progress::currentStageValue();
    // Counts tries in a row at the same stage value. After a fail at value 43 the player retreats
    // to 42 and the count begins at 1; a fail at 40 stays at 40, so the next round there is try 2.
    // The initial -1 matches no real value.
    stageTryCount_ = std::exchange(trackingStageValue_, value) == value ? stageTryCount_ + 1 : 1;
    AppsFlyerInit::SendLog_StageStart();

    BoulderKills& kills = round().kills();
    kills.StageCount_Max = kills.StageCount_Now = round().Batch();
    Unit_manager::Reset_GunDrawn_All();
    if (GameSlider* slider = gauge()) {
        slider->Stage_Reload(Progress::Stage_Now(), Progress::Level_Now(), Progress::Stage_Value_Max());
        slider->Time_Reload(1);
    }
    kills.Gauge_Reset();
    show(&PageMain::SpeedBuff_obj, Progress::isReplay());
    round().ApplyRoundSpeed();
    // The badge plays when it is switched on, and one skip may follow another.
    show(&PageMain::GameSkip_obj, false);
    show(&PageMain::GameSkip_obj, std::exchange(pendingGameSkipUI_, false));
    // Raised by Game_Win and consumed here, so the panel is tried once, when the following round
    // has begun.
    if (std::exchange(pendingReview_, false)) ReviewSystem::TryOpenPanel();
}

// The common end of a won or lost round. Once is_gaming is down, the scheduler's loops end at
// their next check and a second win or fail returns at once.
void StageFlow::freezeRound(float gaugeValue) {
    Gamemanager::is_gaming = false;
    round().pool().FreezeAll();
    round().effects().ClearRoundSpeed();
    round().kills().Gauge_Reload(gaugeValue);
}

void StageFlow::Game_Win() {
    // Once the house is falling the round is lost, even if the road is cleared before the effect
    // ends.
    if (!Gamemanager::is_gaming || baseFailPending_) return;
    freezeRound(1);
    // Kept before advanceProgress moves the saved position, because the logs, the review and the
    // loading page all depend on the round that was just cleared.
    const int stage = Progress::Stage_Now(), level = Progress::Level_Now();
    advanceProgress();
    // The position has already advanced, so the best is the next round to play, not the one
    // cleared. Equality counts too: winning back a level lost to a fail records the same best
    // again.
    if (Progress::currentStageValue() >= Progress::Stage_Value_Max()) recordBest(stage, level);
    if (stage == ReviewStage && level == ReviewWave &&
        UserDataSystem::Get<ProgressionDataModel>().RebirthCount > 0)
        pendingReview_ = true;

    Sound_manager::PlaySfx(SfxType::Win);
    MissionSystem::MissionValue_Increase(Mission_Type::StageClear);
    show(&PageMain::GameWin_obj, true);
    Unit_manager::Celebrate_All();
    Unit_manager::ClearBumps_All();
    // The loading page is shown only when the stage has changed, not between levels of one stage.
    restart(restart_, Loading_Then_Start(stage != Progress::Stage_Now()));
}

// One level on, and with luck another; a skip never reaches the best.
void StageFlow::advanceProgress() {
    int stage = Progress::Stage_Now(), level = Progress::Level_Now();
    Progress::StageAdvance(stage, level);
    // Both chances are percentages and simply add up.
    const float skipChance = static_cast<float>(RelicSystem::Skip_Value()) + PetSystem::Pet_Skip_Accum();
    if (skipChance > 0 && Random::value() * 100 < skipChance) {
        int nextStage = stage, nextLevel = level;
        Progress::StageAdvance(nextStage, nextLevel);
        // With a best of 43 and enough levels in stage 4, a win at 40 moves to 41 and may skip to
        // 42. A win at 41 moves to 42 and stays there, since 43 is not below the best.
        if (Progress::stageValue(nextStage, nextLevel) < Progress::Stage_Value_Max()) {
            stage = nextStage;
            level = nextLevel;
            pendingGameSkipUI_ = true;
        }
    }
    Progress::setStage_Now(stage);
    Progress::setLevel_Now(level);
    // Has to follow the two setters, because the value reached is worked out from the saved
    // position.
    Progress::setRebirth_Stage_Value_Max(Progress::Rebirth_Stage_Value_Reached());
}

void StageFlow::recordBest(int clearedStage, int clearedLevel) const {
    Progress::setStage_Value_Max(Progress::currentStageValue());
    RankSystem::SubmitScore(true);
    Boulder_manager::Contents_Lock_Reload();
    AppsFlyerInit::SendLog_WaveClear(clearedStage, clearedLevel);
    if (clearedLevel == stageClearLevel)
        AppsFlyerInit::SendLog_StageClear(clearedStage, clearedLevel, stageTryCount_);
}

void StageFlow::Base_Hit(Boulder* boulder) {
    if (!Gamemanager::is_gaming) return;
    // Outside mine mode a single hit brings the house down. With no boulder given, the blow comes
    // from the house's own position.
    if (!round().MineMode()) return Base_Destroy_Fail(boulder ? boulder->position() : round().BasePos());
    if (boulder) round().pool().forget(*boulder);
    if (round().sideRound) round().sideRound->houseReached();
}

void StageFlow::Base_Destroy_Fail(Vec2 hitSource) {
    if (baseFailPending_) return;
    Unit_manager::Eliminate_All(hitSource);
    if (BaseDestroyFx) BaseDestroyFx->Play();
    // With no effect to wait for, the round fails within this call and baseFailPending_ is never
    // raised.
    if (!BaseDestroyFx || BaseDestroyFx->Duration <= 0) return Base_Fail_Now();
    // is_gaming stays up during the fall, because Game_Fail would otherwise return without doing
    // anything when the timer ends. The pending flag turns away wins and further hits meanwhile,
    // and the scheduler must be stopped explicitly since its loops watch only is_gaming.
    baseFailPending_ = true;
    round().scheduler().stop();
    round().pool().FreezeAll();
    round().Shake(BaseDestroyFx->ShakeAmp, BaseDestroyFx->ShakeTime);
    houseFalling_ = afterReal(BaseDestroyFx->Duration, [this] { Base_Fail_Now(); });
}

// A challenge passes the loss to its side round, and the saved level is left alone.
void StageFlow::Base_Fail_Now() {
    if (!round().ChallengeMode())
        Game_Fail();
    else if (round().sideRound)
        round().sideRound->houseReached();
}

void StageFlow::Base_Destroy_Reset() {
    // The timer goes first, or a fail still pending would strike after the house has been rebuilt.
    houseFalling_.stop();
    baseFailPending_ = false;
    if (BaseDestroyFx) BaseDestroyFx->ResetLook();
    Unit_manager::Revive_All();
}

void StageFlow::Game_Fail() {
    if (!Gamemanager::is_gaming) return;
    freezeRound(round().kills().shareDone());
    show(&PageMain::GameFail_obj, true);
    Sound_manager::PlaySfx(SfxType::Fail);
    Unit_manager::AddBump_All();
    const int level = std::max(0, Progress::Level_Now());
    // The retreat stays within the stage: by default level 3 goes to 2 and level 0 stays at 0. A
    // negative setting counts as 0.
    Progress::setLevel_Now(level - std::clamp(FailRetreatLevels, 0, level));
    noteFirstFail();
    restart(restart_, Loading_Then_Start(false));
}

// Rebirth is offered only to a player who has been beaten.
void StageFlow::noteFirstFail() const {
    if (!GameRoot::LoadComplete()) return;
    bool& failed = UserDataSystem::Get<SystemDataModel>().FirstStageFailed;
    // Fails before the best has reached the opening value of rebirth are ignored; the first one
    // after that sets the flag for good.
    if (failed || Progress::Stage_Value_Max() < ContentsOpenSystem::GetOpenStage(ContentsOpenType::Rebirth))
        return;
    failed = true;
    Boulder_manager::Contents_Lock_Reload();
}

Step StageFlow::Loading_Then_Start(bool showLoading) {
    const bool replay = Progress::isReplay();
    // A normal pause is 2 s and then 0.5 s. A replay at the default scale of 0.4 waits 0.4 s and
    // then 0.12 s.
    const float pace = replay ? std::clamp(ClearedStageTransitionScale, 0.1f, 1.f) : 1;
    co_await seconds(pace * (replay ? 1 : 2));
    co_await untilNoRebirthPlays();
    if (showLoading) {
        restartShowsLoading_ = true;
        PageLoading::ShowGlobal();
    }
    co_await seconds(pace * (replay ? 0.3f : 0.5f));
    // Checked again because a rebirth may have started during the second pause.
    co_await untilNoRebirthPlays();
    Unit_manager::StopCelebrate_All();
    // Not Game_Start, which would find restart_ running and end this very step.
    beginRound();
    co_await seconds(0.2f);
    // This stops restart_, the step that is running here, so nothing may follow it.
    endRestart();
}

// A running mode switch has put the loading page up for itself, and takes it down again.
void StageFlow::endRestart() {
    restart_.stop();
    hideBanners();
    // The exchange stands first so that the flag is cleared even when a mode switch keeps the page
    // up.
    if (std::exchange(restartShowsLoading_, false) && !GameModeSystem::IsTransitioning)
        PageLoading::HideGlobal();
}

void StageFlow::Game_Exit() {
    round().effects().ClearRoundSpeed();
    round().pool().DespawnAll();
    Base_Destroy_Reset();
    endRestart();
    Unit_manager::StopCelebrate_All();
    show(&PageMain::GameSkip_obj, false);
}

// The position is zeroed before Game_Start reads it. Stage_Value_Max is kept, so the stages below
// the best are now played as replays.
void StageFlow::Rebirth_Reset() {
    Progress::setStage_Now(0);
    Progress::setLevel_Now(0);
    Unit_manager::ClearBumps_All();
    Progress::setRebirth_Stage_Value_Max(0);
    Game_Exit();
    Game_Start();
}

void StageFlow::Reload_Map() {
    Gamemanager::is_gaming = false;
    Game_Start();
    // Game_Start hides the banners only if a restart was pending, so they are hidden here in any
    // case.
    hideBanners();
}

} // namespace qv
