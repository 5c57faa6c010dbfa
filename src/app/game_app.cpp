/*
 * Ties the game to its host: puts assets, services, clock and random seed in place, then passes on
 * frames, the back key and the background state. The app is paused while it is in the background
 * or a sheet asks for it, and both roads lead through applyPause.
 */
#include "app/game_app.h"

#include "app/sheet_stack.h"
#include "base/random.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/host/application.h"
#include "engine/scene/scene.h"
#include "game/boot/game_root.h"
#include "game/ui/ui_system.h"

namespace qv {

std::string_view appVersion() {
    return QUARVELL_VERSION;
}

void mountAssets() {
    static bool mounted = false;
    if (!mounted) Assets::mount(folderAssetSource(programFolder() + "assets"));
    mounted = true;
}

GameApp::GameApp(LocalOptions options, const Clock& clock, std::uint64_t seed)
    : sheets_(std::make_shared<SheetStack>([this] { applyPause(); })) {
    // Comes first, as the catalogue below is read from the assets.
    mountAssets();
    options.appVersion = appVersion();
    options.sheets = sheets_;
    if (options.storeCatalogue.empty() && Assets::exists("config/store_catalogue"))
        options.storeCatalogue = Assets::read("config/store_catalogue");
    // Captured by reference, so the clock must outlive this object.
    options.utcNow = [&clock] { return clock.utcNow(); };
    options.seed = seed;
    installServices(makeLocalServices(options));
    Time::useClock(&clock);
    Random::seed(seed);
}

GameApp::~GameApp() {
    // Set first, so that a sheet changing during the shutdown cannot resume the game through
    // applyPause.
    inBackground_ = true;
    Application::shutDown();
    installServices(nullptr);
    Audio::close();
    Time::useClock(nullptr);
}

void GameApp::launch() {
    Scene::load("BootScene");
}

void GameApp::frame(double elapsedSeconds) {
    guarded("services", [&] { services().pump(elapsedSeconds); });
    // Asked after the pump, which runs even while paused, so a pause that begins or ends there
    // counts for this very frame.
    if (!Application::paused()) Application::runFrame(elapsedSeconds);
}

bool GameApp::starting() const {
    // The lobby's screens hold the touch lock while they open.
    return !GameRoot::BootFinished() || ui().touchLockFlag() > 0;
}

void GameApp::back() {
    guarded("back key", [this] {
        if (!sheets_->handleBack()) Application::backPressed().raise();
    });
}

void GameApp::setInBackground(bool inBackground) {
    inBackground_ = inBackground;
    applyPause();
}

void GameApp::applyPause() {
    const bool paused = inBackground_ || sheets_->pausesApp();
    // Acts only on a change, so audio is not paused or resumed twice in a row.
    if (paused == Application::paused()) return;
    paused ? Audio::pause() : Audio::resume();
    Application::setPaused(paused);
}

} // namespace qv
