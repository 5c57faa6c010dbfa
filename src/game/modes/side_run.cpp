/*
 * Takes the squad, camera and HUD from the road round into an arena and back again. Game_Enter
 * sets the scene up at once and leaves the wait to enterStep, which hands over to the mode's
 * runStart; StartRun then sets is_gaming and starts the gauge loop. Game_Exit undoes the setup and
 * starts leaveStep, which restarts the road and plays the held effects. inRun_ and leaving_
 * together keep a new run from starting before the last one has been left.
 */
#include "game/modes/side_run.h"

#include "base/log.h"
#include "engine/render/camera.h"
#include "game/ads/interstitial_system.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/scenery.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/ingame_hud_ui.h"
#include "game/economy/reward_system.h"
#include "game/modes/game_mode_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/online/rank_system.h"
#include "game/settings/setting_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/pet_ingame_manager.h"
#include "game/squad/unit_manager.h"
#include "game/ui/page_loading.h"
#include "game/ui/page_router.h"

namespace qv {

namespace {

constexpr double ExitWait = 1.5, ExitSettle = 0.2;

void warpPets() {
    if (Pet_Ingame_manager* pets = Pet_Ingame_manager::instance) pets->Warp_ToUnits();
}

} // namespace

void SideRun::Game_Enter() {
    // Without the road's manager there would be no round to stop here or restart on leaving.
    if (Busy() || GameModeSystem::IsTransitioning || !Boulder_manager::instance) return;
    inRun_ = true;
    // An interstitial reserved by an earlier result must not carry over into this run.
    InterstitialSystem::Cancel();
    result_.Reset();
    resetRun();
    PageLoading::ShowGlobal();
    closeStartUI();

    Gamemanager::is_gaming = false;
    Boulder_manager::instance->Game_Exit();
    Unit_manager::ShowBumps_All(false);
    SettingSystem::EcoMode_Off();
    IngameHud_UI::SetShown(false);

    setActive(Map_obj.get(), true);
    if (Map_obj) placeRig(Map_obj->worldPosition() + CameraOffset);
    arenaReady();
    PageRouter::Go(frame().page);
    pageReady();

    if (Unit_manager* units = Unit_manager::instance) {
        // The anchor and row count are set before the squad is revived and warped to the arena.
        units->Set_StartAnchor(UnitSpawnPos);
        units->Set_FormationRows(formationRows());
    }
    Unit_manager::Revive_All();
    Unit_manager::Balance_Reload();
    Unit_manager::Warp_Spread(UnitSpawnPos, UnitSpreadWidth, UnitSpreadGap);
    warpPets();
    Sound_manager::PlaySfx(SfxType::Enter);
    restart(start_, enterStep());
}

// Until the run starts and once it is left, the game is between modes: nothing else switches one, and time
// away waits for the road.
Step SideRun::enterStep() {
    {
        // The inner block ends the flag's life before runStart begins, so the transition covers
        // the wait alone.
        const GameModeSystem::TransitionFlag entering;
        co_await seconds(frame().startWait);
    }
    co_await runStart();
}

void SideRun::StartRun() {
    // Must be set before the loop starts, since the loop tests it first and would end at once.
    Gamemanager::is_gaming = true;
    refreshGauge();
    restart(runStep_, runStepLoop());
}

Step SideRun::runStepLoop() {
    // The loop ends by itself when SideResult::EndRun clears the flag.
    while (Gamemanager::is_gaming) {
        refreshGauge();
        co_await nextFrame();
    }
}

void SideRun::Game_Exit() {
    // The exit button and the auto-exit can both arrive here; the second call finds the run
    // already left.
    if (!inRun_) return;
    inRun_ = false;
    // Counts as an exit only if no result was sent: after a win has reported 1, this 2 is dropped.
    SendDgResult(2);
    beforeRelease();
    Stop_FailAutoExit();
    PageLoading::ShowGlobal();

    Unit_manager::StopCelebrate_All();
    if (Unit_manager* units = Unit_manager::instance) {
        units->Clear_StartAnchor();
        units->Clear_FormationRows();
    }
    Unit_manager::Revive_All();
    Unit_manager::ShowBumps_All(true);
    warpPets();

    // Leaving during the start wait must also stop the enter step, or it would go on to runStart
    // after the exit.
    start_.stop();
    runStep_.stop();
    afterRelease();
    setActive(Map_obj.get(), false);
    placeRig(std::nullopt);
    IngameHud_UI::SetShown(true);
    Sound_manager::BGM_Change_Main();
    restart(leaving_, leaveStep());
}

Step SideRun::leaveStep() {
    {
        const GameModeSystem::TransitionFlag leaving;
        co_await seconds(ExitWait);
        // The road restarts 1.5 seconds in, still behind the loading page, which is hidden 0.2
        // seconds later.
        if (Boulder_manager* road = Boulder_manager::instance) road->Game_Start();
        co_await seconds(ExitSettle);
    }
    PageLoading::HideGlobal();
    if (!GameRoot::GetInstance()) co_return;
    // Currency and target are read now and captured by value, so the callback does not depend on
    // this component when it runs later.
    const RewardType currency = frame().currency;
    const std::optional<Vec2> target = flyTarget();
    InterstitialSystem::ShowReserved([currency, target] {
        if (!GameRoot::GetInstance()) return;
        GameRoot::Instance().rewardSystem().FlushDeferredEffect(currency, target);
        // The offline resume is nested in the rank-up's callback so that it waits its turn.
        RankSystem::FlushPendingRankUp(0, [] {
            if (GameRoot::GetInstance()) GameRoot::Instance().offlineProgressSystem().FlushPendingResume();
        });
    });
}

void SideRun::SendDgResult(int result) {
    // The event is marked as taken before sendResult runs, so a nested call cannot send it again.
    if (result_.TakeResultEvent()) sendResult(result);
}

void SideRun::Start_FailAutoExit() {
    result_.StartAutoExit(*this, [this] { Game_Exit(); });
}

void SideRun::Stop_FailAutoExit() {
    result_.StopAutoExit();
}

Node* SideRun::cameraRig() {
    const Camera* camera = Camera::main();
    return camera ? camera->node().parent() : nullptr;
}

void SideRun::placeRig(std::optional<Vec2> arena) {
    if (Camera* camera = Camera::main()) {
        // With a road half height of 20 and CameraHalfHeight 30, entry stores 20 and sets 30; exit
        // restores 20 and empties the store. At 0 nothing is stored, so exit leaves the zoom
        // alone.
        if (arena && CameraHalfHeight > 0) {
            roadHalfHeight_ = camera->halfHeight;
            camera->halfHeight = CameraHalfHeight;
        } else if (!arena && roadHalfHeight_) {
            camera->halfHeight = *std::exchange(roadHalfHeight_, std::nullopt);
        }
    }
    Node* rig = cameraRig();
    if (!rig) return;
    Camera2D_Setup* setup = rig->get<Camera2D_Setup>();
    // A rig with a Camera2D_Setup is held and released through it; a plain rig is moved directly
    // and returns to the origin.
    if (arena)
        setup ? setup->HoldAt(*arena) : rig->setPosition(*arena);
    else
        setup ? setup->Release() : rig->setPosition(Vec2(0));
}

} // namespace qv
