/*
 * Carries the player from one mode to another in a single step: the old mode is left, the screen
 * and squad are set for the new one, its content is prepared behind the loading page, and then
 * play starts. Current names the mode to leave, and the transition flag turns away requests made
 * while a step runs. An exception anywhere in the switch leads to a recovery that rebuilds the
 * main screen and starts the road again.
 */
#include "game/modes/game_mode_system.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/ads/admob.h"
#include "game/ads/interstitial_system.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/ingame_hud_ui.h"
#include "game/economy/reward_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/settings/setting_system.h"
#include "game/shop/popup_ads_remove_forced.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/ui/page_loading.h"
#include "game/ui/page_router.h"

namespace qv {

REGISTER_COMPONENT(GameModeSystem)

void GameModeSystem::Enter(UI_type type) {
    if (Ready()) instance()->start(instance()->switchOrRecover(type));
}

void GameModeSystem::ExitToMain() {
    Enter(UI_type::Main);
}

// The first mode whose Config names the page wins, so no two modes may share one.
IGameMode* GameModeSystem::Resolve(UI_type type) {
    for (IGameMode* mode : Scene::root().allInChildren<IGameMode>())
        if (mode->Config().Page == type) return mode;
    return nullptr;
}

// A switch that fails puts the player back on the road, not behind the loading page for ever.
Step GameModeSystem::switchOrRecover(UI_type to) {
    IGameMode* target = Resolve(to);
    if (!target) co_return;
    // Declared outside the try, so the recovery below is covered by it too.
    const TransitionFlag transitioning;
    try {
        co_await switchTo(to, *target);
    } catch (const std::exception& error) {
        logError("[GameModeSystem] the switch failed: {}", error.what());
        PageLoading::HideGlobal();
        Boulder_manager& mainMode = *Boulder_manager::instance;
        guarded("[GameModeSystem] leaving the failed mode", [&] {
            // Current is the target if the failure came after switchTo set it, otherwise the old
            // mode. An Exit_Content must therefore cope with an Enter_Content that never finished
            // and a Start_Content that never ran.
            if (IGameMode* mode = Resolve(Current)) mode->Exit_Content();
        });
        guarded("[GameModeSystem] restoring the main screen", [&] {
            setUpScreen(mainMode.Config());
            Unit_manager::ShowBumps_All(true);
            restoreMainSurroundings();
        });
        mainMode.Game_Start();
    }
}

Step GameModeSystem::switchTo(UI_type to, IGameMode& target) {
    const bool toMain = to == UI_type::Main;
    leaveCurrentMode(toMain);
    const ModeConfig config = target.Config();
    // Set only after leaveCurrentMode, which finds the mode to exit through the old value.
    Current = to;
    setUpScreen(config);
    Unit_manager::Balance_Reload();
    if (config.UseSceneStartSpawn)
        Unit_manager::Warp_SceneStart();
    else
        Unit_manager::Warp(config.UnitSpawnPos);
    co_await target.Enter_Content();
    co_await realSeconds(TransitionDelay);

    PageLoading::HideGlobal();
    if (toMain)
        restoreMainSurroundings();
    else
        Sound_manager::BGM_Change_Contents();
    // Must precede Start_Content: a mode's loop may test is_gaming, as the Mine's does, and would
    // stop at once on false.
    Gamemanager::is_gaming = true;
    target.Start_Content();
    co_await realSeconds(SettleDelay);
}

void GameModeSystem::leaveCurrentMode(bool toMain) {
    Gamemanager::is_gaming = false;
    if (!toMain) Sound_manager::PlaySfx(SfxType::Enter);
    PageLoading::ShowGlobal();
    Unit_manager::StopCelebrate_All();
    Unit_manager::ShowBumps_All(toMain);
    if (IGameMode* old = Resolve(Current)) old->Exit_Content();
    if (toMain) return;
    // Remembered only when leaving Main. Between two other modes eco is already forced off, and
    // saving it again would lose the player's choice.
    if (Current == UI_type::Main) ecoBeforeMode_ = SettingSystem::is_eco;
    SettingSystem::EcoMode_Off();
}

void GameModeSystem::setUpScreen(const ModeConfig& config) {
    PageRouter::Go(config.Page);
    IngameHud_UI::SetShown(!config.HideIngameHud);
    PopupAdsRemoveForced::SetShown(config.ShowForcedAds);
    if (Admob* ads = Admob::instance) config.ShowBanner ? ads->ShowBannerAd() : ads->HideBannerAd();
    if (Camera* camera = Camera::main(); camera && config.CameraSize > 0)
        camera->halfHeight = config.CameraSize;
}

void GameModeSystem::restoreMainSurroundings() const {
    Sound_manager::BGM_Change_Main();
    if (ecoBeforeMode_) SettingSystem::EcoMode_Set(true);
    // These flushes are handed over as a callback, not run here, so ShowReserved decides when they
    // happen.
    InterstitialSystem::ShowReserved([] {
        GameRoot::Instance().rewardSystem().FlushDeferredEffect(RewardType::Dia);
        GameRoot::Instance().offlineProgressSystem().FlushPendingResume();
    });
}

} // namespace qv
