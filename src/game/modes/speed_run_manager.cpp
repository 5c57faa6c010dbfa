/*
 * Runs one challenge from its batch of boulders to its result and the way back to the main road.
 * Start_Content creates the batch and starts barStep, which copies the road's readings to the page
 * every frame. Challenge_Destroyed and Challenge_Fail then decide the run, and playing_ together
 * with SideResult::EndRun keeps it from being decided twice. Both results freeze the road and stop
 * the bar loop before they touch the screen. Exit_Content has to undo whatever state the run was
 * left in, since the player can leave before, during or after a result.
 */
#include "game/modes/speed_run_manager.h"

#include "engine/ui/text.h"
#include "game/ads/ad_type.h"
#include "game/ads/admob.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_balance.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/ad_reward_balance.h"
#include "game/economy/balance.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/page_mode_overlays.h"
#include "game/modes/speed_run_screens.h"
#include "game/modes/start_popup.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/tables/localize.h"
#include "game/ui/page_router.h"

namespace qv {
namespace {

// Bal() returns a reference, so it needs an object that outlives the call when the scene has no
// manager. This one holds the struct's defaults: 30 gems and a factor of 1.11.
const ChallengeBalance balanceFallback;

} // namespace

REGISTER_COMPONENT(SpeedRun_manager)

void SpeedRun_manager::onCreate() {
    Scene::setSingle(this);
    PageRouter::Register<PageSpeedRun>(UI_type::SpeedRun);
}

void SpeedRun_manager::onDestroy() {
    // Clears the slot only if it still points here, so destroying an old manager late does not
    // unregister its successor.
    if (instance() == this) Scene::setSingle<SpeedRun_manager>(nullptr);
}

int SpeedRun_manager::Stage_Now() {
    return GameRoot::LoadComplete() ? UserDataSystem::Get<ProgressionDataModel>().SpeedrunStageNow : 0;
}

void SpeedRun_manager::setStage_Now(int stage) {
    if (GameRoot::LoadComplete()) UserDataSystem::Get<ProgressionDataModel>().SpeedrunStageNow = stage;
}

const ChallengeBalance& SpeedRun_manager::Bal() {
    return instance() ? instance()->Balance : balanceFallback;
}

int SpeedRun_manager::Clear_Dia_Total() {
    return Clear_Dia() * AdRewardBalance::SpeedRun;
}

float SpeedRun_manager::Pick(const std::vector<float>& list, int index, float fallback) {
    if (list.empty()) return fallback;
    // With the list {1.11} stage 7 is clamped to index 0 and gives 1.11, so a short list repeats
    // its last factor and does not compound it. A negative index reads the first entry.
    return std::max(0.0001f,
                    list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))]);
}

void SpeedRun_manager::RefreshBalanceFromTable() {
    // Without a table the earlier scales stay. If they were never filled, the list is empty and
    // BoulderScale gives its default of 4.
    if (const Define* table = Define::Resolve())
        boulderScales_ = StageBalance::BoundedFactors(readBalance<Balance::SpeedRun>(*table).BoulderScales);
}

// The money uses the same per-stage factor as the health.
Vexnum SpeedRun_manager::stageTotal(int stage, bool health) {
    // Multiplies the road's own figure for the stage by the matching total multiplier and by
    // BoulderHp, then rounds once at the end. Without a road there is nothing to multiply, and the
    // total is 1, not 0.
    Boulder_manager* road = Boulder_manager::instance;
    if (!road) return Vexnum(1);
    const StageTotals totals = road->TotalsFor(0, stage);
    const Vexnum value = health ? road->GetStageHealth(stage) : road->GetStageMoney(stage);
    return (value * Vexnum(health ? totals.HealthMult : totals.MoneyMult) * Vexnum(BoulderHp(stage)))
        .ToPrecision(2);
}

void SpeedRun_manager::OpenStartUI() {
    StartPopup::OpenOrReload<PopupSpeedRunStart>();
}

void SpeedRun_manager::CloseStartUI() {
    StartPopup::Close<PopupSpeedRunStart>();
}

void SpeedRun_manager::Game_Enter() {
    GameModeSystem::Enter(UI_type::SpeedRun);
}

// Only from the challenge: a late call from the road would restart the main round.
void SpeedRun_manager::Game_Exit() {
    if (GameModeSystem::Current == UI_type::SpeedRun) GameModeSystem::ExitToMain();
}

ModeConfig SpeedRun_manager::Config() const {
    return {.Page = UI_type::SpeedRun, .UseSceneStartSpawn = true};
}

// The start popup closes here, so that its enter button cannot start a second switch.
Step SpeedRun_manager::Enter_Content() {
    CloseStartUI();
    if (Boulder_manager* road = Boulder_manager::instance)
        road->Round_SetTerrain(Boulder_manager::StageBackground(Stage_Now()), Spawn_trans.get());
    co_return;
}

PageSpeedRun* SpeedRun_manager::page() const {
    return StartPopup::PageOf<PageSpeedRun>();
}

// An empty optional leaves its bar as it is, while 0 is a real reading. That lets a win fill only
// the damage bar and a failure only the danger bar, the other keeping its last value.
void SpeedRun_manager::reloadBars(std::optional<float> value, std::optional<float> danger) const {
    const PageSpeedRun* shown = page();
    SpeedRun_Slider* bars = shown ? shown->gameSlider.get() : nullptr;
    if (!bars) return;
    if (value) bars->Value_Reload(*value);
    if (danger) bars->Danger_Reload(*danger);
}

void SpeedRun_manager::Start_Content() {
    // Has to come before the new run can end, because the result still holds what the previous run
    // paid and reported.
    result_.Reset();
    InterstitialSystem::Cancel();
    // Kept apart from the saved stage, which Game_Win moves on: the totals, the title and the
    // logged result all refer to the stage that was started.
    _playedStage = Stage_Now();
    Boulder_manager* road = Boulder_manager::instance;
    // Returning here leaves playing_ false, so Challenge_Destroyed and Challenge_Fail ignore calls
    // for a run that has no boulders.
    if (!road) return;
    StageCount_Now = StageCount_Max = road->Challenge_Batch(
        Challenge_TotalHealth(_playedStage), Challenge_TotalMoney(_playedStage), BoulderScale(0));
    playing_ = true;
    // Stages count from 0 in the save and from 1 on the screen: stage 0 is shown as 1.
    if (const PageSpeedRun* shown = page(); shown && shown->Stage_txt)
        shown->Stage_txt->setText(localize("Challenge_Stage", _playedStage + 1));
    reloadBars(0, 0);
    restart(bars_, barStep());
}

// Turns the road's health ratio into damage done: a ratio of 0.25 shows as 0.75. The loop ends
// with the game, but both results and the exit also stop it through bars_.
Step SpeedRun_manager::barStep() {
    while (Gamemanager::is_gaming) {
        // A boulder that has left the road at the house took no damage: the bars keep their last reading.
        if (const Boulder_manager* road = Boulder_manager::instance;
            road && road->NearestAliveBoulder(Vec2(0)))
            reloadBars(1 - road->Challenge_HealthRatio(), road->Challenge_DangerRatio());
        co_await nextFrame();
    }
}

void SpeedRun_manager::Challenge_Destroyed() {
    if (!Gamemanager::is_gaming || !playing_) return;
    // Only the last boulder wins: with a batch of 3, the third call brings the count to 0.
    if (--StageCount_Now <= 0) Game_Win();
}

void SpeedRun_manager::Game_Win() {
    // A refusal leaves everything untouched, so the stage does not climb and no gems are paid.
    if (!SideResult::EndRun()) return;
    playing_ = false;
    if (Boulder_manager* road = Boulder_manager::instance) road->Challenge_Freeze();
    // Stopped before the full bar is written, or a later frame could replace that 1 with a reading
    // from the road.
    bars_.stop();
    reloadBars(1, std::nullopt);
    SendDgResult(1);
    setStage_Now(Stage_Now() + 1);
    // The total is split into the plain reward and the rest, which is the bonus. With 30 gems and
    // a multiplier of 3, the total would be 90: 30 as the reward and 60 as the bonus.
    const int paid = result_.PayResult({RewardType::Dia, Clear_Dia(), Clear_Dia_Total() - Clear_Dia(), 1, "g",
                                        InterstitialSystem::InterPlace::Challenge});
    if (PageModeOverlays* overlays = PageModeOverlays::Get()) {
        SideResult::Fill({overlays->SpeedRunWinReward.get(), overlays->SpeedRunWinBonus_txt.get(),
                          overlays->SpeedRunWinBonusMult_txt.get(), nullptr, overlays->SpeedRunWinBonus.get(),
                          overlays->SpeedRunWinNoAds.get(), overlays->SpeedRunWinExitBtn.get(), nullptr},
                         paid, Clear_Dia_Total(), AdRewardBalance::SpeedRun, 0);
        if (Text* badge = overlays->SpeedRunWinBonusMult_txt) setActive(&badge->node(), true);
        setActive(overlays->SpeedRunWinBonusAdIcon.get(), true);
    }
    Unit_manager::Celebrate_All();
    // The delayed overlay hangs on its own handle so that Exit_Content can cancel it while it is
    // still waiting.
    restart(winDelay_, showWin());
}

Step SpeedRun_manager::showWin() {
    if (Round.WinDelay > 0) co_await seconds(Round.WinDelay);
    PageModeOverlays* overlays = PageModeOverlays::Get();
    // Without the overlay there would be no exit button to press, so the mode is left at once.
    if (!overlays || !overlays->SpeedRunWin) co_return Game_Exit();
    Sound_manager::PlaySfx(SfxType::Win);
    setActive(overlays->SpeedRunWin.get(), true);
    PageModeOverlays::SetRemoveAdsBanner(overlays->SpeedRunWin.get(), true);
}

void SpeedRun_manager::OnClick_Bonus() {
    // Only asks for the ad; the bonus is claimed in Bonus_Get.
    if (Admob* ads = Admob::instance) ads->ShowRewardAd(AD_Type::SpeedRun_Bonus);
}

void SpeedRun_manager::Bonus_Get() {
    if (result_.ClaimBonus()) logInfo("[SpeedRun] the win's bonus is paid");
    // Leaves whether or not there was a bonus to claim, so the player is not kept on the win
    // overlay.
    Game_Exit();
}

void SpeedRun_manager::Challenge_Fail() {
    // playing_ is tested first, so a failure that arrives after a win never reaches EndRun.
    if (!playing_ || !SideResult::EndRun()) return;
    playing_ = false;
    if (Boulder_manager* road = Boulder_manager::instance) road->Challenge_Freeze();
    bars_.stop();
    reloadBars(std::nullopt, 1);
    PageModeOverlays* overlays = PageModeOverlays::Get();
    if (!overlays || !overlays->SpeedRunFail) return Game_Exit();
    SendDgResult(3);
    setActive(overlays->SpeedRunFail.get(), true);
    Sound_manager::PlaySfx(SfxType::Fail);
    result_.DropBonus();
    // The delayed exit calls the mode system directly, without the mode check in Game_Exit.
    // Exit_Content must therefore stop it, or it could fire after the player has already left.
    result_.StartAutoExit(*this, [] { GameModeSystem::ExitToMain(); });
}

// Codes: 1 for a win, 2 for leaving, 3 for a failure. TakeResultEvent decides whether the run may
// still report, which is why Exit_Content can send 2 without checking how the run ended.
void SpeedRun_manager::SendDgResult(int result) {
    if (!result_.TakeResultEvent()) return;
    // Game_Win sends before it raises the stage and pays, so an exception let through here would
    // cost the player both.
    try {
        AppsFlyerInit::SendLog_DgSpeedRunResult(_playedStage, result);
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] m_dg_001 log failed: {0}", error.what());
    }
}

void SpeedRun_manager::Exit_Content() {
    // Comes first, while _playedStage and the result still describe the run being left.
    SendDgResult(2);
    playing_ = false;
    if (PageModeOverlays* overlays = PageModeOverlays::Get()) {
        setActive(overlays->SpeedRunWin.get(), false);
        setActive(overlays->SpeedRunFail.get(), false);
    }
    bars_.stop();
    // A win's overlay must never come up over the road.
    winDelay_.stop();
    result_.StopAutoExit();
    if (Boulder_manager* road = Boulder_manager::instance) {
        road->Challenge_Exit();
        road->Round_ClearTerrain();
    }
}

} // namespace qv
