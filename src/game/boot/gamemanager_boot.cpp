#include "engine/host/application.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/save_notices.h"
#include "game/boot/waits.h"
#include "game/economy/halvorn_balance_hook.h"
#include "game/economy/ingame_hud_ui.h"
#include "game/lobby/page_main.h"
#include "game/modes/page_mode_overlays.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/server_config_system.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/daily_reset_system.h"
#include "game/progress/popup_daily_check.h"
#include "game/progress/tutorial_overlay.h"
#include "game/save/user_data_system.h"
#include "game/settings/setting_system.h"
#include "game/squad/joystick_ui.h"
#include "game/tables/localize.h"
#include "game/ui/hud_top.h"
#include "game/ui/popup_message.h"
#include "game/ui/ui_system.h"
#include "services/data_folder.h"
#include "services/services.h"

#include <boost/core/demangle.hpp>

namespace qv {
namespace {

constexpr double DistributeTimeoutSeconds = 120;

// An exception carries no stack, so the last line says where the boot stood.
void writeCrashLog(const std::exception& error) {
    services().files->write("crash_log.txt",
                            fmt::format("{}\n{}: {}\nat boot stage {}", Time::localNow().format(),
                                        boost::core::demangle(typeid(error).name()), error.what(),
                                        GameRoot::BootStage()));
}

bool mainPageShown() {
    const PageMain* page = PageMain::find();
    return page && page->live();
}

Step logLaunchTime() {
    const auto lobbyOpen = [] { return ui().touchLockFlag() == 0; };
    co_await until(lobbyOpen);
    // By then it has been drawn.
    co_await nextFrame();
    logInfo("[Gamemanager] lobby ready after {:.2f} s", Time::realtime());
}

} // namespace

void Gamemanager::onStart() {
    // Without the boot scene, the root is made here and boots without a scene change.
    GameRoot::LoadGameRoot(false);
    GameRoot::Instance().gameSceneStarted(*this);
}

Step Gamemanager::boot() {
    GameRoot& root = GameRoot::Instance();

    // Both stages read the save. Without one, distribution fails and the player is told.
    if (UserDataSystem::isLoaded()) {
        GameRoot::SetBootStage("BalanceRefresh");
        HalvornBalanceHook::Refresh();
        root.settingSystem().InitPlatform();

        GameRoot::SetBootStage("MainPage");
        ui().OpenUI<PageMain>();
        co_await until(mainPageShown);
    }

    // However long the player takes, the boot has not stalled.
    if (UserData().loadReport().lost) {
        GameRoot::SetBootStage("SaveLost");
        root.HideBootCover();
        co_await SaveNotices::askAboutLostSave();
        if (!setAsideLostSave()) co_return;
    }

    GameRoot::SetBootStage("Distribute");
    startFromSave();
    if (loadFailed_) co_return;

    GameRoot::SetBootStage("OfflineWait");
    co_await untilOrTimeout(SaveDistributed, DistributeTimeoutSeconds);
    if (!SaveDistributed())
        logError("[Gamemanager] distribution did not complete within {} s", DistributeTimeoutSeconds);

    GameRoot::SetBootStage("DailyReset");
    root.dailyResetSystem().Create();
    root.serverConfigSystem().OnSaveLoaded();

    GameRoot::SetBootStage("LobbyUI");
    openLobby();
    start(CleanupTextCooldowns());
    PlayTime_SessionStart();
    AppsFlyerInit::SendLog_Install();
    AppsFlyerInit::SendLog_Launch();
    root.HideBootCover();
    if (UserData().loadReport().cloudCopyRejected) SaveNotices::tellOfRejectedCloudCopy();
    start(logLaunchTime());
}

void Gamemanager::openLobby() {
    ui().OpenUI<HudTop>();
    ui().OpenUI<Joystick_UI>();
    ui().OpenUI<PageModeOverlays>();
    ui().OpenUI<PopupTutorialOverlay>();
    IngameHud_UI::SetShown(true);
    if (GameRoot::Instance().dailyCheckSystem().HasClaimable())
        ui().OpenUI<PopupDailyCheck>([](PopupDailyCheck& popup) { popup.SetForceClaimOnClose(true); });
}

// Asked and answered: the damaged files go aside before anything is saved over them. Until then a launch
// that ends asks again.
bool Gamemanager::setAsideLostSave() {
    try {
        UserData().SetAsideLostSave();
        return true;
    } catch (const std::exception& error) {
        failLoad(error);
        return false;
    }
}

void Gamemanager::failLoad(const std::exception& error) {
    if (std::exchange(loadFailed_, true)) return;
    GameRoot::Instance().stopBoot();
    guarded("[Gamemanager] crash log not written", [&] { writeCrashLog(error); });
    logError("[Gamemanager] Load failed: {}", error.what());

    GameRoot& root = GameRoot::Instance();
    // The registry's own failure is the cause; what distribution met is only its consequence.
    const std::string& cause = UserData().loadFailure();
    const std::string message =
        fmt::format("{}\n{}", localize("Save_LoadFailed"), cause.empty() ? error.what() : cause);
    // Quits however the popup is closed: a run that cannot save must not be played.
    ui().OpenUI<PopupMessage>(
        [message](PopupMessage& popup) { popup.Show(message, Application::quit, localize("Confirm")); },
        Application::quit);
    root.HideInGameLoading();
    root.HideBootCover();
    // The scene would go on reading a save that is missing, or only half in place.
    for (Node* scene : Scene::root().children()) scene->setActive(false);
}

} // namespace qv
