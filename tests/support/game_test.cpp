/*
 * Runs the real game on a scratch data folder that lives as long as the test. The player is made
 * on first use, and scripts are fed to it line by line. An earlier launch is a forked child that
 * plays on the same folder and ends before this process makes its own player.
 */
#include "support/game_test.h"

#include "game/progress/popup_daily_check.h"
#include "game/ui/ui_system.h"

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace qv {

ScratchFolder::ScratchFolder() : path_(std::filesystem::temp_directory_path() / "quarvell-XXXXXX") {
    // mkdtemp() replaces the six X in place, so path_ holds the real name afterwards.
    if (!mkdtemp(path_.data())) fail("cannot make {}", path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

GameTest::GameTest() {
    options.device.dataDir = dataDir.path();
    previousSink_ = setLogSink([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors_.emplace_back(message);
    });
}

GameTest::~GameTest() {
    // The player goes while the sink still collects, so errors from its shutdown fail the test as
    // well.
    player_.reset();
    setLogSink(previousSink_);
    for (const std::string& error : errors_) ADD_FAILURE() << "logged: " << error;
}

Player& GameTest::player() {
    // Static, so it spans all tests of the process. A forked child sets only its own copy, which
    // leaves the parent free to make its player later.
    static bool used = false;
    if (!player_ && std::exchange(used, true))
        fail("a test of the game needs a process of its own: use ctest");
    if (!player_) player_ = std::make_unique<Player>(options);
    return *player_;
}

void GameTest::boot() {
    player().boot();
    if (!ui().isOpen<PopupDailyCheck>()) return;
    ui().GetUI<PopupDailyCheck>()->SetForceClaimOnClose(false);
    ui().CloseUI<PopupDailyCheck>();
    player().waitUntil([] { return !ui().isOpen<PopupDailyCheck>(); });
}

void GameTest::play(std::string_view script) {
    for (std::string_view line : split(script, '\n')) {
        try {
            Command::run(player(), line);
        } catch (const std::exception& error) {
            fail("{}: {}", trim(line), error.what());
        }
    }
}

void GameTest::playEarlierLaunch(std::string_view script) {
    runEarlierLaunch([&] { play(script); });
}

void GameTest::runEarlierLaunch(const Callback& afterBoot) {
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setLogSink(previousSink_);
        guarded("earlier launch", [&] {
            boot();
            afterBoot();
            // _exit() runs no destructors, so the player is ended by hand. The scratch folder is
            // left alone, as the parent still needs it.
            player_.reset();
        });
        std::fflush(nullptr);
        _exit(loggedErrorCount() > 0 || HasFailure());
    }
    // Starts as a failure, so that a waitpid() that reports nothing is not taken for success.
    int status = -1;
    waitpid(child, &status, 0);
    if (status != 0) fail("the earlier launch failed");
}

} // namespace qv
