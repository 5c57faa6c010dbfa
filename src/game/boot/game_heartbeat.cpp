/*
 * Turns the engine's callbacks into the game's regular work. Frame updates add up to a one-second
 * tick for the systems, a separate endless step autosaves, and the end of a frame publishes
 * currency changes and writes a requested save. Pausing saves in the background, and resuming
 * starts a new play session. onFocus and onPause share one flag, which holds back the tick but not
 * the plugins' update.
 */
#include "game/boot/game_heartbeat.h"

#include "engine/host/application.h"
#include "game/ads/buff_system.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/plugin_system.h"
#include "game/boot/save_notices.h"
#include "game/boot/time_system.h"
#include "game/economy/currency_system.h"
#include "game/guns/gun_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/progress/daily_reset_system.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"

#include <cmath>

namespace qv {
namespace {

constexpr double AutoSaveInterval = 10;

} // namespace

REGISTER_COMPONENT(GameHeartbeat)

void GameHeartbeat::onUpdate() {
    if (!GameRoot::LoadComplete() || !UserDataSystem::isLoaded()) return;
    GameRoot::Instance().pluginSystem().Update();
    if (!Application::focused() || isGamePaused_) return;

    // With 0.99 s gathered, a frame of 0.03 s makes 1.02 s: one tick runs and 0.02 s is carried
    // over.
    unscaledDeltaTimer_ += Time::unscaledDelta();
    if (unscaledDeltaTimer_ < 1) return;
    // The part of the second already gone counts toward the next, or the timers would run slow. Frames are
    // shorter than a second, so one tick a frame always keeps up.
    unscaledDeltaTimer_ = std::fmod(unscaledDeltaTimer_, 1.0f);
    tick();
}

void GameHeartbeat::tick() {
    const GameRoot& root = GameRoot::Instance();
    root.dailyResetSystem().UpdateOneSecond();
    root.buffSystem().UpdateOneSecond();
    root.shopSystem().UpdateOneSecond();
    root.gunSystem().AdGun_UpdateOneSecond();
    SaveNotices::watchSaves();
}

Step GameHeartbeat::autosave() {
    for (;;) {
        // The wait comes first, so the first autosave is one interval after startAutosave.
        co_await seconds(AutoSaveInterval);
        // Play time is flushed ahead of the save, here and in saveInBackground, so that the save
        // can take it in.
        Gamemanager::PlayTime_Flush();
        Gamemanager::SaveGame();
    }
}

void GameHeartbeat::onPause(bool paused) {
    // Before the load is complete a pause is ignored altogether, flag included.
    if (!GameRoot::LoadComplete()) return;
    isGamePaused_ = paused;
    paused ? saveInBackground() : resume();
}

void GameHeartbeat::saveInBackground() {
    if (!Gamemanager::SaveAllowed()) return;
    Gamemanager::PlayTime_Flush();
    Gamemanager::SaveGameInBackground();
}

void GameHeartbeat::onEndOfFrame() {
    // Published before the write, so a save requested while publishing is still written in this
    // frame.
    CurrencySystem::PublishChanges();
    Gamemanager::WriteRequestedSave();
}

void GameHeartbeat::resume() {
    Gamemanager::PlayTime_SessionStart();
    // The daily reset check is handed over as a callback; the offline evaluation below does not
    // wait for this step to end.
    start(TimeSystem::GetGoogleTime([] { GameRoot::Instance().dailyResetSystem().UpdateOneSecond(); }));
    GameRoot::Instance().offlineProgressSystem().EvaluateOnResume();
}

void GameHeartbeat::onDestroy() {
    // Keeps the object from going away while a background save is still being written.
    Gamemanager::UserData().waitForBackgroundSaves();
}

} // namespace qv
