/*
 * Runs the Mine from ticket to payout. Game_Enter spends a ticket and asks for the mode switch,
 * which calls Enter_Content and then Start_Content; that launches roundStep, which feeds each
 * stage and lets drain empty the road before the next. Breaks and misses reported meanwhile build
 * the counters behind the gauge, the score and the catch-up multiplier. Game_End settles the gems
 * once and shows the result, and Exit_Content undoes the changes to road and sky. The is_gaming
 * flag and playing_ gate all of this, so a report that comes after the end changes nothing.
 */
#include "game/modes/mine_manager.h"

#include "base/format.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "game/ads/ad_type.h"
#include "game/ads/admob.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/ad_reward_balance.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/mine_screens.h"
#include "game/modes/page_mode_overlays.h"
#include "game/modes/start_popup.h"
#include "game/online/apps_flyer_init.h"
#include "game/progress/mission_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/tables/localize.h"
#include "game/ui/page_router.h"
#include "game/ui/popup_toast.h"

#include <cmath>

namespace qv {

REGISTER_COMPONENT(Mine_manager)

void Mine_manager::onCreate() {
    Scene::setSingle(this);
    PageRouter::Register<PageMine>(UI_type::Mine);
}

void Mine_manager::onDestroy() {
    // Clears the slot only while it still holds this object, so a manager registered since is not
    // wiped out.
    if (instance() == this) Scene::setSingle<Mine_manager>(nullptr);
}

std::vector<MineStageSettings> Mine_manager::SceneStages() {
    std::vector<MineStageSettings> stages = MineRoundSettings::DefaultStages();
    for (size_t i = 0; i < stages.size(); ++i)
        stages[i].RockHp = stages[i].OreHp = 3 * static_cast<float>(i + 1);
    return stages;
}

int Mine_manager::TicketUse_Count() {
    return GameRoot::LoadComplete() ? UserDataSystem::Get<ShopDataModel>().MineTicketUseCount : 0;
}

void Mine_manager::setTicketUse_Count(int used) {
    if (GameRoot::LoadComplete()) UserDataSystem::Get<ShopDataModel>().MineTicketUseCount = used;
}

int Mine_manager::Ticket_MaxCount_return() {
    return ShopSystem::Is_Mine_Pack() ? TicketMaxWithPack : TicketMax;
}

bool Mine_manager::ShouldAlert_return() {
    // The boot is tested here as well because TicketUse_Count reads 0 before it completes, which
    // would pass for unspent tickets.
    if (!instance() || !GameRoot::LoadComplete()) return false;
    return TicketUse_Count() < Ticket_MaxCount_return();
}

void Mine_manager::OnDailyReset() {
    setTicketUse_Count(0);
    ReloadStartUIIfOpen();
}

void Mine_manager::OpenStartUI() {
    StartPopup::OpenOrReload<PopupMineStart>();
}

void Mine_manager::CloseStartUI() {
    StartPopup::Close<PopupMineStart>();
}

void Mine_manager::ReloadStartUIIfOpen() {
    if (!UISystem::exists()) return;
    // GetUI may hand back a popup that is hidden, so being active is what counts as open.
    if (PopupMineStart* popup = ui().GetUI<PopupMineStart>(); popup && popup->node().activeInHierarchy())
        popup->Reload();
}

// A start that the mode switch would drop keeps its ticket: only a run spends one.
void Mine_manager::Game_Enter() {
    if (TicketUse_Count() >= Ticket_MaxCount_return()) {
        PopupToast::Alert(localize("Alarm_MaxTicket"));
        Sound_manager::PlaySfx(SfxType::Dont);
        return;
    }
    if (!GameModeSystem::Ready()) return;
    CloseStartUI();
    setTicketUse_Count(TicketUse_Count() + 1);
    MissionSystem::MissionValue_Increase(Mission_Type::PlayMine);
    GameModeSystem::Enter(UI_type::Mine);
}

void Mine_manager::Game_Exit() {
    GameModeSystem::ExitToMain();
}

ModeConfig Mine_manager::Config() const {
    return {.Page = UI_type::Mine, .HideIngameHud = true, .UseSceneStartSpawn = true};
}

Step Mine_manager::Enter_Content() {
    CloseStartUI();
    // Exit_Content shows the sky again and clears the terrain set here; the two must stay paired.
    setActive(Sky_obj.get(), false);
    if (Boulder_manager* road = Boulder_manager::instance) road->Round_SetTerrain(Map_BG, Spawn_trans.get());
    co_return;
}

const std::vector<MineStageSettings>& Mine_manager::StageList() const {
    if (!Round.Stages.empty()) return Round.Stages;
    // Built on first use and kept in a static, since callers hold the returned reference.
    if (_stageFallback.empty()) _stageFallback = MineRoundSettings::DefaultStages();
    return _stageFallback;
}

const MineStageSettings& Mine_manager::Stage_Now() const {
    const auto& stages = StageList();
    // The clamp keeps a stray index on a real stage, but it needs a list with at least one entry.
    return stages[static_cast<size_t>(std::clamp(_stageIndex, 0, static_cast<int>(stages.size()) - 1))];
}

// Negative counts weigh as 0: -1 rocks and 4 ores make 4, and a null stage makes 0.
int Mine_manager::Stage_TotalOf(const MineStageSettings* stage) {
    return stage ? std::max(stage->RockCount, 0) + std::max(stage->OreCount, 0) : 0;
}

int Mine_manager::Stage_TotalMax() const {
    int most = 0;
    for (const MineStageSettings& stage : StageList()) most = std::max(most, Stage_TotalOf(&stage));
    return most;
}

float Mine_manager::Stage_PoolRateMax() const {
    float most = 0;
    for (const MineStageSettings& stage : StageList())
        most = std::max(most, stage.Rate / std::max(stage.SpeedMult, 0.01f));
    return most;
}

// Gems and counts are floored separately, otherwise two negatives would multiply into a positive
// supply.
float Mine_manager::Stage_GemSupply(const MineStageSettings& stage) {
    return std::max(stage.RockGem, 0.f) * static_cast<float>(std::max(stage.RockCount, 0)) +
           std::max(stage.OreGem, 0.f) * static_cast<float>(std::max(stage.OreCount, 0));
}

float Mine_manager::Stage_HitsNeeded(const MineStageSettings& stage) {
    return std::max(stage.RockHp, 0.f) * static_cast<float>(std::max(stage.RockCount, 0)) +
           std::max(stage.OreHp, 0.f) * static_cast<float>(std::max(stage.OreCount, 0));
}

// Rate times the mean hits per piece. With 6 rocks of 3 hits and 2 ores of 6, 30 hits over 8
// pieces is 3.75, so a rate of 2 brings in 7.5.
float Mine_manager::Stage_InflowHp(const MineStageSettings& stage) {
    const int total = Stage_TotalOf(&stage);
    return total > 0 ? stage.Rate * Stage_HitsNeeded(stage) / static_cast<float>(total) : 0;
}

int Mine_manager::Round_Goal() const {
    int goal = 0;
    for (const MineStageSettings& stage : StageList()) goal += Stage_TotalOf(&stage);
    return goal;
}

float Mine_manager::Round_GemTotal() const {
    float gems = 0;
    for (const MineStageSettings& stage : StageList()) gems += Stage_GemSupply(stage);
    return gems;
}

float Mine_manager::Round_Progress() const {
    // Comes first so that the gauge fills after the last stage even if some pieces were counted
    // neither as broken nor as missed.
    if (Stage_Cleared >= Stage_Count()) return 1;
    const int goal = Round_Goal();
    if (goal <= 0) return 0;
    // Misses advance the round as breaks do: 9 broken and 3 missed of 20 give 0.6.
    return clamp01(static_cast<float>(Break_Count + Miss_Count) / static_cast<float>(goal));
}

float Mine_manager::Catch_Ratio() const {
    const int seen = Break_Count + Miss_Count;
    // With nothing seen yet the ratio is 1, so a round that ends early gets no catch-up.
    return seen > 0 ? static_cast<float>(Break_Count) / static_cast<float>(seen) : 1;
}

float Mine_manager::Catchup_Mult() const {
    const float threshold = Round.CatchupThreshold, most = Round.CatchupMaxMult;
    if (threshold <= 0 || most <= 0) return 1;
    // Grows linearly from 1 at the threshold to 1 + most when nothing is caught. With both
    // settings at 0.5, catching 0.4 gives 1 + 0.5 * 0.2 = 1.1. The early return above also keeps a
    // zero threshold out of the division.
    return 1 + most * clamp01((threshold - Catch_Ratio()) / threshold);
}

PageMine* Mine_manager::page() const {
    return StartPopup::PageOf<PageMine>();
}

void Mine_manager::Slider_Reload() const {
    const PageMine* shown = page();
    Mine_Slider* slider = shown ? shown->gameSlider.get() : nullptr;
    if (!slider) return;
    slider->Progress_Reload(Round_Progress());
    // During play the raw score is shown, afterwards the settled sum with the multiplier in it.
    slider->Dia_Reload(playing_ ? Dia_Score : _settledGem);
}

void Mine_manager::Start_Content() {
    InterstitialSystem::Cancel();
    Dia_Score = _settledGem = 0;
    Stage_Cleared = Stage_Break = _stagesFedBefore = _stageIndex = Break_Count = Miss_Count = Reward_Value =
        0;
    result_.Reset();
    Boulder_manager* road = Boulder_manager::instance;
    if (!road) return;
    road->Mine_Batch();
    // Set after the batch, so breaks reported while it is laid out do not count, and before the
    // step, whose gauge and ending depend on it.
    playing_ = true;
    restart(round_, roundStep());
}

bool Mine_manager::tick() {
    const float step = Time::delta();
    // A timed round counts down and stops at 0; an untimed one counts up without limit.
    GameTime_Now = Timed() ? std::max(0.f, GameTime_Now - step) : GameTime_Now + step;
    return Gamemanager::is_gaming && timeLeft();
}

Step Mine_manager::roundStep() {
    Boulder_manager* road = Boulder_manager::instance;
    GameTime_Now = Timed() ? GameTime_Max() : 0;
    Slider_Reload();
    const int count = Stage_Count();
    for (int i = 0; i < count; ++i) {
        // Moves on before Mine_Stage_Begin, because Stage_Now and Stage_Num answer from this
        // index.
        _stageIndex = i;
        const MineStageSettings& stage = Stage_Now();
        const int total = Stage_TotalOf(&stage);
        const float startTime = GameTime_Now, startGems = Dia_Score;
        Stage_Break = 0;
        road->Mine_Stage_Begin();
        while (Gamemanager::is_gaming && timeLeft() && road->Mine_FeedRemaining() > 0) {
            co_await nextFrame();
            // The result can be dropped here, since the loop tests the same conditions again.
            tick();
        }
        // Play was stopped from elsewhere, so the step leaves without settling. Running out of
        // time is this step's own ending, and it calls Game_End itself.
        if (!Gamemanager::is_gaming) co_return;
        if (!timeLeft()) {
            logInfo("[Mine_manager] the time ran out in stage {}", i + 1);
            co_return Game_End();
        }
        co_await drain(i == count - 1);
        if (!Gamemanager::is_gaming) co_return;
        // A stage whose feed ran dry counts as cleared even if the clock reaches 0 during the
        // drain.
        Stage_Cleared = i + 1;
        _stagesFedBefore += total;
        logInfo("{}",
                formatText("[Mine_manager] stage {0} of {1}: {2} of {3} broken, {4:0.###} gems, {5:F1} s",
                           i + 1, count, Stage_Break, total, Dia_Score - startGems,
                           std::abs(GameTime_Now - startTime)));
        Slider_Reload();
    }
    logInfo("[Mine_manager] every stage is done");
    Game_End();
}

// Waits in up to three parts: until few enough pieces are left or StageBreakMax has passed, then
// for StageBreakHold, then until the whole break has lasted StageBreakMin. If clearing takes 1 s,
// the hold is 1 s and the minimum is 3 s, the last part adds 1 s. The loops end early when play
// stops or time runs out.
Step Mine_manager::drain(bool last) {
    Boulder_manager* road = Boulder_manager::instance;
    road->Mine_StopFeed();
    float spent = 0, phase = 0;
    const int target = std::max(Round.StageBreakDrainTo, 0);
    const auto wait = [&]() -> bool {
        if (!tick()) return false;
        // spent measures the whole break, while phase starts again at 0 for the hold.
        spent += Time::delta();
        phase += Time::delta();
        return true;
    };
    while (phase < Round.StageBreakMax && Gamemanager::is_gaming && timeLeft() &&
           road->AliveCount() > target) {
        co_await nextFrame();
        if (!wait()) co_return;
    }
    phase = 0;
    while (phase < Round.StageBreakHold && Gamemanager::is_gaming && timeLeft()) {
        co_await nextFrame();
        if (!wait()) co_return;
    }
    // No stage follows, so the minimum length is not padded out before the result.
    if (last) co_return;
    while (spent < Round.StageBreakMin && Gamemanager::is_gaming && timeLeft()) {
        co_await nextFrame();
        if (!wait()) co_return;
    }
}

void Mine_manager::Mine_Destroyed(float gemValue) {
    if (!Gamemanager::is_gaming || !playing_) return;
    ++Break_Count;
    ++Stage_Break;
    // A negative value adds no gems, though the break itself still counts.
    Dia_Score += std::max(gemValue, 0.f);
    Slider_Reload();
}

// A miss lowers Catch_Ratio, so it can raise the final multiplier.
void Mine_manager::Mine_Missed() {
    if (!Gamemanager::is_gaming || !playing_) return;
    ++Miss_Count;
}

void Mine_manager::Mine_AllUnitsDown() {
    if (!Gamemanager::is_gaming || !playing_) return;
    logInfo("[Mine_manager] the whole squad is down in stage {}", Stage_Num());
    Game_End();
}

void Mine_manager::Game_End() {
    // playing_ is tested first, so a second call for the same round neither reaches EndRun nor
    // pays again.
    if (!playing_ || !SideResult::EndRun()) return;
    if (Boulder_manager* road = Boulder_manager::instance) road->Mine_Freeze();
    const float mult = Catchup_Mult();
    // Settled before playing_ drops, because the gauge reload below then switches to this value.
    _settledGem = mult * Dia_Score;
    playing_ = false;
    Slider_Reload();
    Sound_manager::PlaySfx(SfxType::Win);
    logInfo(
        "{}",
        formatText("[Mine_manager] the round is over: {0} broken, {1} missed, {2:F2} gems x{3:F2} = {4:F2}",
                   Break_Count, Miss_Count, Dia_Score, mult, _settledGem));

    PageModeOverlays* overlays = PageModeOverlays::Get();
    // Floors 12.9 gems to 12; the upper clamp keeps the conversion within int.
    Reward_Value = static_cast<int>(std::floor(std::clamp(_settledGem, 0.f, 1e9f)));
    // The floor lets even a small or empty result offer a bonus: with a multiplier of 2, a reward
    // of 3 and a floor of 5, the bonus is 5, not 3.
    const int bonus = std::max(Reward_Value * (AdRewardBalance::Mine - 1), Round.AdBonusFloor);
    const int paid = result_.PayResult(
        {RewardType::Dia, Reward_Value, bonus, 2, "g", InterstitialSystem::InterPlace::Mine, false});
    // With no panel to wait on, the run leaves at once, and the leave must not be the event it sends.
    if (!overlays || !overlays->MineEnd) {
        SendDgResult(1);
        return Game_Exit();
    }
    fillResult(paid, bonus);
    setActive(overlays->MineEnd.get(), true);
    SendDgResult(1);
}

// Needs the overlays to exist, which Game_End checks before calling.
void Mine_manager::fillResult(int paidNow, int bonus) {
    PageModeOverlays& overlays = *PageModeOverlays::Get();
    const bool owner = SideResult::Owner(), offered = bonus >= 1;
    const int mult = AdRewardBalance::Mine;
    SideResult::Fill({overlays.MineEndReward.get(), overlays.MineEndBonus_txt.get(),
                      overlays.MineEndBonusMult_txt.get(), nullptr, nullptr, nullptr, nullptr, nullptr},
                     paidNow, Reward_Value + bonus, mult, bonus);
    if (Text* extra = overlays.MineEndNoAds_txt) extra->setText(formatText("+{0}", bonus));
    setActive(overlays.MineEndBonus.get(), !owner && offered);
    setActive(overlays.MineEndNoAds.get(), owner && offered);
    // The plain exit is hidden only for an owner with a bonus, whose MineEndNoAds is shown
    // instead.
    setActive(overlays.MineEndExitBtn.get(), !owner || !offered);
    // The multiplier is shown only when it is true: a bonus raised by the floor no longer equals
    // the reward times mult - 1.
    setActive(overlays.MineEndBonusMult.get(), bonus == Reward_Value * (mult - 1));
}

void Mine_manager::OnClick_Bonus() {
    if (Admob* ads = Admob::instance) ads->ShowRewardAd(AD_Type::Mine_Bonus);
}

void Mine_manager::Bonus_Get() {
    if (result_.ClaimBonus()) logInfo("[Mine_manager] the result's bonus is paid");
    // Leaves even when there was no bonus to claim, so the player is not held on the result panel.
    Game_Exit();
}

void Mine_manager::SendDgResult(int result) {
    if (!result_.TakeResultEvent()) return;
    // Anything but a finished round scores 0, which cannot lower the saved best.
    const int score = result == 1 ? Reward_Value : 0;
    int best = score;
    if (GameRoot::LoadComplete()) {
        int& saved = UserDataSystem::Get<ProgressionDataModel>().MineBestReward;
        saved = std::max(saved, score);
        best = saved;
    }
    try {
        AppsFlyerInit::SendLog_DgMineResult(result, score, best);
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] m_dg_002 log failed: {0}", error.what());
    }
}

void Mine_manager::Exit_Content() {
    // Sent first, as a run left midway has reported nothing yet. Such a run is not settled here,
    // so its gathered gems are not paid.
    SendDgResult(2);
    playing_ = false;
    if (PageModeOverlays* overlays = PageModeOverlays::Get()) setActive(overlays->MineEnd.get(), false);
    // Stopped before the road is torn down, so the round's step cannot go on feeding it.
    round_.stop();
    if (Boulder_manager* road = Boulder_manager::instance) {
        road->Mine_Exit();
        Unit_manager::Revive_All();
        road->Round_ClearTerrain();
    }
    setActive(Sky_obj.get(), true);
}

} // namespace qv
