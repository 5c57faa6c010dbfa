/*
 * Takes the game from a bare root to a running scene in one chain of awaited stages: read-only
 * assets and tables, the clock, the save, the plugins, the systems and finally the scene.
 * SetBootStage names a stage before its work begins, and runBoot uses that name to report an
 * exception. Neither an unreadable save nor slow plugins end the boot: the first skips the start
 * of the systems, the second is left behind after a time limit.
 */
#include "game/boot/boot_sequence.h"

#include "base/vexnum_configuration.h"
#include "engine/assets/assets.h"
#include "game/boot/atlas_manager.h"
#include "game/boot/config_assets.h"
#include "game/boot/font_fallback_replacer.h"
#include "game/boot/game_heartbeat.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/plugin_system.h"
#include "game/boot/preloader.h"
#include "game/boot/scene_system.h"
#include "game/boot/service_config.h"
#include "game/boot/time_system.h"
#include "game/boot/waits.h"
#include "game/online/firebase_manager.h"
#include "game/online/ks_platform_login_prop.h"
#include "game/online/ks_remote_prop.h"
#include "game/save/save_repair.h"
#include "game/save/user_data_system.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/popup_iap_purchasing.h"
#include "game/sound/sound_player.h"
#include "game/tables/tables.h"
#include "game/ui/ui_system.h"
#include "services/backend.h"
#include "services/data_folder.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {
namespace {

constexpr double PluginInitTimeoutSeconds = 8;
constexpr int cachingNeedsMoreThanMb = 2000;

void prepareUi(GameRoot& root) {
    setActive(root.DebugObj, false);
    UISystem& ui = root.uiSystem();
    ui.Init();
    // A device reporting exactly 2000 MB does not cache.
    ui.cacheMode = services().device->info().memoryMb > cachingNeedsMoreThanMb;
    ui.SetMainUI(root.MainUITrans);
    ui.SetWorldCanvas(root.WorldCanvas);
}

void loadNumberFormat() {
    constexpr char address[] = "Configuration";
    if (Assets::exists(address))
        ConfigElement::load(address).bind(Configuration::Instance());
    else
        logError("The asset '{}' is missing: numbers are shown in the default format", address);
}

Step loadReadonlySystems(GameRoot& root) {
    loadNumberFormat();
    Materials::Create();
    SoundPlayer::Create();
    SoundPlayer::Instance()->SetRoot(&root.node());
    AtlasManager::Instance().LoadAllAtlas();
    Config::Create();
    Tables::Create();
    ModuleConfigs::Create();
    FontFallbackReplacer::Create();

    root.preloader().Init();
    co_await root.preloader().LoadGroupAsync(PreloadGroup::Essential);
    PopupIapPurchasing::Create(*root.MainUITrans);
    // The store may deliver orders from the start: they wait for the save in the manager.
    InAppPurchaseManager::Create(root.node());
    co_await root.preloader().LoadGroupAsync(PreloadGroup::Global);
}

// A save that fails to load shows itself at distribution, where the player can be told.
void loadUserData() {
    const std::shared_ptr<DataFolder>& folder = services().files;
    try {
        // An exception goes no further than this function; startSystems later asks whether a save
        // is loaded and skips the systems if not.
        Gamemanager::UserData().Load({folder, &folder->raw()}, services().secrets.get());
    } catch (const std::exception&) {
    }
}

Step initPlugins(GameRoot& root) {
    // Shared with the callback, which may answer after this step has gone. The optional tells "no
    // answer yet" apart from a negative answer.
    const auto available = std::make_shared<std::optional<bool>>();
    services().backend->checkDependencies([available](bool result) { *available = result; });
    const auto answered = [&available] { return available->has_value(); };
    co_await until(answered);
    // A negative answer ends the plugin start normally, with no login and no remote values, and
    // the boot goes on.
    if (!**available) co_return;

    FirebaseManager::OnDependenciesReady();
    root.pluginSystem().Init();
    root.pluginSystem().LoginProp().InitPlatformLogin();
    co_await KsRemoteProp::FetchRemote();
}

// A start that hangs carries on in the background.
Step initPluginsWithTimeout(GameRoot& root) {
    // Started as a step of its own, because awaiting it directly would tie the boot to it. When
    // the time limit passes only the waiting ends, so the systems may start before the remote
    // values have arrived.
    const StepHandle plugins = root.start(initPlugins(root));
    const auto done = [&plugins] { return !plugins.running(); };
    co_await untilOrTimeout(done, PluginInitTimeoutSeconds);
}

void startSystems(GameRoot& root) {
    // Without a save there is nothing to start from; the game scene goes straight to telling the player.
    if (UserDataSystem::isLoaded()) {
        // Comes before initSystems, so that the systems start from the repaired values.
        repairSavedRanges();
        initSystems(root);
    }
    // Until this call StageProgress reads 0 and drops writes. It therefore comes before
    // OnBootComplete, whose listeners may already need the player's position.
    root.setLoadComplete();
    FontFallbackReplacer::Instance()->Apply(LocalizeLanguage::Current());
    GameRoot::OnBootComplete.raise();
    root.node().require<GameHeartbeat>().startAutosave();
}

Step runStages(GameRoot& root, bool chainToGameScene) {
    GameRoot::SetBootStage("ReadonlySystems");
    // The clock is set while the rest loads and the cover shows: a slow time server must not leave the
    // screen blank. No system starts before it.
    ServiceConfig::get();
    const StepHandle clock = root.start(TimeSystem::GetGoogleTime());
    const auto clockSet = [&clock] { return !clock.running(); };
    co_await loadReadonlySystems(root);

    if (root.useLoadingScreen) {
        GameRoot::SetBootStage("BootCover");
        root.showBootCover();
    }
    // The clock has been running alongside the loading, so only the remainder of its time is spent
    // here. The save is not loaded until it has finished.
    co_await until(clockSet);

    GameRoot::SetBootStage("UserDataLoad");
    loadUserData();

    GameRoot::SetBootStage("Plugins");
    co_await initPluginsWithTimeout(root);

    GameRoot::SetBootStage("Systems");
    startSystems(root);

    // A chained boot changes to the game scene. Otherwise a game scene that is already present is
    // booted in place, and with neither the boot simply ends here.
    if (chainToGameScene) {
        GameRoot::SetBootStage("SceneChange");
        co_await root.sceneSystem().ChangeScene(SceneType::Game);
    } else if (Gamemanager* scene = root.gameScene()) {
        co_await scene->boot();
    }
}

} // namespace

Step runBoot(GameRoot& root, bool chainToGameScene) {
    prepareUi(root);
    // Runs beside the stages, so it has to be started before they are awaited.
    root.start(watchBoot(root));
    try {
        co_await runStages(root, chainToGameScene);
    } catch (const std::exception& error) {
        // BootStage still names the stage that was under way, since nothing has changed it after
        // the throw.
        logError("[GAMEROOT] boot failed at {}: {}", GameRoot::BootStage(), error.what());
        ShowBootFailure(root, GameRoot::BootStage(), error.what());
    }
}

} // namespace qv
