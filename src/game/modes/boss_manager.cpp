/*
 * Runs one boss fight from the warning to the payout. The overridden run hooks place a meteor,
 * flash a warning while it already descends, and then start the run; from there the meteor's
 * callbacks decide the outcome. Breaking it leads to Game_Win, while a landing goes through the
 * whiteout step, which calls Game_Fail only if _failPending still holds. Both endings must first
 * get a true from SideResult::EndRun. The release hooks cancel a pending failure and take down the
 * warning, the meteor and the result panels.
 */
#include "game/modes/boss_manager.h"

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_balance.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/vibration_helper.h"
#include "game/economy/ad_reward_balance.h"
#include "game/economy/balance.h"
#include "game/modes/boss_meteor.h"
#include "game/modes/boss_screens.h"
#include "game/modes/page_mode_overlays.h"
#include "game/modes/start_popup.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/rank_system.h"
#include "game/progress/contents_open_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/ui/page_loading.h"
#include "game/ui/page_router.h"
#include "game/ui/screen_flash.h"
#include "game/ui/ui_order.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(Boss_manager)

namespace {

void shake(float amp, float time) {
    if (Boulder_manager* road = Boulder_manager::instance) road->Shake(amp, time);
}

} // namespace

void Boss_manager::onCreate() {
    Scene::setSingle(this);
    PageRouter::Register<PageBoss>(UI_type::Boss);
}

void Boss_manager::onDestroy() {
    // A manager that is no longer the registered one leaves the slot alone, so its late
    // destruction can't unregister its successor.
    if (instance() == this) Scene::setSingle<Boss_manager>(nullptr);
}

int Boss_manager::Stage_Now() {
    return GameRoot::LoadComplete() ? UserDataSystem::Get<ProgressionDataModel>().BossStage : 0;
}

void Boss_manager::setStage_Now(int stage) {
    if (GameRoot::LoadComplete()) UserDataSystem::Get<ProgressionDataModel>().BossStage = stage;
}

int Boss_manager::Clear_Dia_Total() {
    return Clear_Dia * AdRewardBalance::Boss;
}

// Without a table the current values stay. Healths already worked out are not touched here;
// Balance_Reload clears those as well.
void Boss_manager::RefreshBalanceFromTable() {
    const Define* table = Define::Resolve();
    if (!table) return;
    const auto values = readBalance<Balance::Boss>(*table);
    Health_Growth = values.Health_Growth;
    Clear_Dia = values.Clear_Dia;
    // A missing, zero or negative multiplier keeps the old one, so the table can't reduce the
    // range to nothing.
    if (values.UnitRangeMult.value_or(0) > 0) Attack_Range_Mult = static_cast<float>(*values.UnitRangeMult);
}

void Boss_manager::Balance_Reload() {
    RefreshBalanceFromTable();
    health_.Clear();
}

// The chain starts from a fifth of the health at the stage that opens this mode: an opening health
// of 1000 seeds 200. If that health can't be had, the ordinary stage base is the seed instead, and
// the flag beside it tells the two cases apart.
Vexnum Boss_manager::Health_return(int stage) {
    return health_.At(stage, Health_Growth, [] {
        Vexnum open;
        if (ContentsOpenSystem::TryGetOpenStageHealth(ContentsOpenType::Boss, open, HealthOpenStageOffset))
            return HealthChain::Seed{(open * Vexnum(std::max(0.0001f, HealthOpenScale))).ToPrecision(2),
                                     true};
        return HealthChain::Seed{Vexnum(StageBalance::StageHealthBase), false};
    });
}

// The window opens with the warning and closes on release. Within it, the meteor itself ends the
// panic once it has fallen far enough.
bool Boss_manager::UnitsPanicking() const {
    return _panicWindow && _meteor && !_meteor->IsPanicOver();
}

// With no meteor on screen the answer is infinity, so a test for being at or below some height
// fails without a separate null check.
float Boss_manager::MeteorBottomY() const {
    const BossMeteor* meteor = _meteor.get();
    return meteor && meteor->node().activeInHierarchy() ? meteor->BottomY()
                                                        : std::numeric_limits<float>::infinity();
}

void Boss_manager::OpenStartUI() {
    StartPopup::OpenOrReload<PopupBossStart>();
}

void Boss_manager::CloseStartUI() {
    StartPopup::Close<PopupBossStart>();
}

SideRun::Frame Boss_manager::frame() const {
    return {UI_type::Boss, 1, RewardType::Dia};
}

PageBoss* Boss_manager::page() const {
    return StartPopup::PageOf<PageBoss>();
}

void Boss_manager::resetRun() {
    _playedStage = Stage_Now();
    _failPending = false;
}

void Boss_manager::spawnMeteor() {
    if (!MeteorPrefab || !Map_obj) return;
    // The instance is kept between runs: Despawn only hides it, and Spawn makes it ready again.
    if (!_meteor) _meteor = &instantiate<BossMeteor>(MeteorPrefab.address, *Map_obj);
    _meteor->OnDestroyed = [this] { Boss_Destroyed(); };
    _meteor->OnVanished = [this] { Boss_Vanished(); };
    _meteor->OnReachedFloor = [this] { Boss_ReachedFloor(); };
    const int stage = Stage_Now();
    std::optional<Sprite> skin;
    std::optional<Color> rubble;
    // The stage wraps around the list, so with 3 sprites stage 4 shows index 1. An empty list
    // passes no skin, and the meteor keeps the sprite it has.
    if (!MeteorSprites.empty()) skin = MeteorSprites[static_cast<size_t>(stage) % MeteorSprites.size()];
    if (!MeteorRubbleColors.empty())
        rubble = MeteorRubbleColors[static_cast<size_t>(stage) % MeteorRubbleColors.size()];
    _meteor->Spawn(Health_return(stage), skin, rubble);
}

void Boss_manager::refreshGauge() {
    PageBoss* boss = page();
    if (!boss || !boss->gameSlider) return;
    // The gauge reads full, 1 of 1, while no meteor is active.
    if (const BossMeteor* meteor = _meteor.get(); meteor && meteor->node().activeInHierarchy())
        boss->gameSlider->Progress_Reload(meteor->Health_Now(), meteor->Health_Max());
    else
        boss->gameSlider->Progress_Reload(Vexnum(1), Vexnum(1));
}

Step Boss_manager::runStart() {
    refreshGauge();
    PageLoading::HideGlobal();
    Sound_manager::BGM_Change_Boss();
    // The run starts only after the last flash, though the meteor is already moving by then.
    co_await warning();
    StartRun();
}

// Each flash rises for half of Warning_FlashTime and fades for the other half. By default that is
// 8 flashes of 0.45 s, about 3.6 s in real time, and the first 3 also shake, sound and vibrate.
Step Boss_manager::warning() {
    _panicWindow = true;
    if (_meteor) _meteor->Set_WarningDescent(true);
    PageBoss* boss = page();
    Ref<Image> image = boss ? boss->Warning_img : nullptr;
    if (boss) setActive(boss->Warning_obj.get(), true);
    const auto setAlpha = [&image](float alpha) {
        // Tested on each write, since the page can go away while the step waits for a frame.
        if (Image* shown = image) shown->color.a = alpha;
    };
    // The floor keeps the divisions by `half` below away from zero.
    const float half = std::max(0.02f, Warning_FlashTime * 0.5f);
    for (int flash = 0; flash < std::max(1, Warning_FlashCount); ++flash) {
        if (flash < Warning_ImpactCount) {
            Sound_manager::PlaySfx(SfxType::Dont);
            shake(Warning_ShakeAmp, Warning_ShakeTime);
            VibrationHelper::VibrateShort(30);
        }
        for (float t = 0; t < half; t += Time::unscaledDelta()) {
            setAlpha(clamp01(t / half) * Warning_MaxAlpha);
            co_await nextFrame();
        }
        for (float t = 0; t < half; t += Time::unscaledDelta()) {
            setAlpha(Warning_MaxAlpha * (1 - clamp01(t / half)));
            co_await nextFrame();
        }
    }
    hideWarning();
}

// Also called on release, because a run left in mid-warning never reaches the end of warning().
// The meteor comes first so that its descent is switched off even without a page.
void Boss_manager::hideWarning() const {
    if (_meteor) _meteor->Set_WarningDescent(false);
    PageBoss* boss = page();
    if (!boss) return;
    if (Image* image = boss->Warning_img) image->color.a = 0;
    setActive(boss->Warning_obj.get(), false);
}

// The squad cheers as the stone disappears; the win itself waits for the rest of the explosion.
void Boss_manager::Boss_Vanished() {
    if (Gamemanager::is_gaming) Unit_manager::Celebrate_All();
}

void Boss_manager::Boss_Destroyed() {
    if (Gamemanager::is_gaming) Game_Win();
}

void Boss_manager::Game_Win() {
    // A run that has already ended stops here, before the stage moves on or gems are paid.
    if (!SideResult::EndRun()) return;
    SendDgResult(1);
    setStage_Now(Stage_Now() + 1);
    // The base reward and the remainder up to the full total go in separately. With 150 gems and a
    // multiplier of 3 they would be 150 and 300.
    const int paid = result().PayResult({RewardType::Dia, Clear_Dia, Clear_Dia_Total() - Clear_Dia, 3, "g",
                                         InterstitialSystem::InterPlace::Boss});
    PageModeOverlays* overlays = PageModeOverlays::Get();
    if (overlays)
        SideResult::Fill({overlays->BossWinReward.get(), overlays->BossWinBonus_txt.get(),
                          overlays->BossWinBonusMult_txt.get(), nullptr, overlays->BossWinBonus.get(),
                          overlays->BossWinNoAds.get(), overlays->BossWinExitBtn.get(), nullptr},
                         paid, Clear_Dia_Total(), AdRewardBalance::Boss, 0);
    Sound_manager::PlaySfx(SfxType::Win);
    // Read after the advance, so beating 0-based stage 4 submits 5, the number of stages cleared.
    RankSystem::SubmitBossScore(Stage_Now());
    Unit_manager::Celebrate_All();
    if (overlays) setActive(overlays->BossWin.get(), true);
}

// Leaves the run whether or not there was a bonus to claim.
void Boss_manager::Bonus_Get() {
    if (result().ClaimBonus()) logInfo("[Boss] the win's bonus is paid");
    Game_Exit();
}

void Boss_manager::Boss_ReachedFloor() {
    shake(Whiteout_ShakeAmp, Whiteout_ShakeTime);
    VibrationHelper::VibrateShort(30);
    if (_meteor) Unit_manager::Eliminate_All(_meteor->node().worldPosition());
    // Must be set before the step starts: with a zero delay, whiteout() reaches its first check
    // without waiting.
    _failPending = true;
    restart(whiteout_, whiteout());
}

Step Boss_manager::whiteout() {
    if (Whiteout_Delay > 0) co_await realSeconds(Whiteout_Delay);
    if (!_failPending) co_return;
    // The burst's origin as a fraction of the screen: x = 540 on a screen 1080 wide starting at 0
    // gives 0.5. It stays at the centre when there is no camera or meteor.
    Vec2 impact{0.5f};
    if (const Camera* camera = Camera::main(); camera && _meteor) {
        const Rect screen = camera->screenRect();
        const Vec2 point = camera->worldToScreen({_meteor->node().worldPosition().x, _meteor->BottomY()});
        impact = (point - screen.min) / screen.size();
    }
    ScreenFlash::BurstWhite(impact, Whiteout_InTime, Whiteout_HoldTime, Whiteout_OutTime, Whiteout_RingCount,
                            Whiteout_RingAlpha, Whiteout_RingStagger, Whiteout_MaxAlpha,
                            UIOrder::SideRunFlash);
    // Waits until the white covers the screen, so the fail panel appears behind it.
    co_await realSeconds(
        ScreenFlash::BurstCoverTime(Whiteout_InTime, Whiteout_RingCount, Whiteout_RingStagger));
    // Clears the flag as it reads it. If the release has cleared it meanwhile, the failure is
    // dropped.
    if (std::exchange(_failPending, false)) Game_Fail();
}

void Boss_manager::Game_Fail() {
    if (!SideResult::EndRun()) return;
    SendDgResult(3);
    PageModeOverlays* overlays = PageModeOverlays::Get();
    // With no panel to show, the run is left at once; otherwise the player would have nothing to
    // close.
    if (!overlays || !overlays->BossFail) return Game_Exit();
    setActive(overlays->BossFail.get(), true);
    Sound_manager::PlaySfx(SfxType::Fail);
    result().DropBonus();
    StopRunStep();
    Start_FailAutoExit();
}

// A failing log is reduced to a warning, so analytics can't interrupt the ending that sent it.
void Boss_manager::sendResult(int result) {
    try {
        AppsFlyerInit::SendLog_DgBossResult(_playedStage, result);
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] m_dg_003 log failed: {0}", error.what());
    }
}

// Clearing the flag and stopping the step both keep a whiteout under way from failing a run that
// is being left.
void Boss_manager::beforeRelease() {
    _failPending = false;
    whiteout_.stop();
    ScreenFlash::Clear();
}

void Boss_manager::afterRelease() {
    _panicWindow = false;
    hideWarning();
    if (_meteor) _meteor->Despawn();
    if (PageModeOverlays* overlays = PageModeOverlays::Get()) {
        setActive(overlays->BossWin.get(), false);
        setActive(overlays->BossFail.get(), false);
    }
}

} // namespace qv
