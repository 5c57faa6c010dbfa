#pragma once

#include "playtest/command.h"

#include <gtest/gtest.h>

namespace qv {

// A temporary folder that is removed with it.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The real game, for one test in a process of its own (ctest, or a --gtest_filter that picks one).
// An error in the log fails the test unless it is taken with takeErrors().
class GameTest : public testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    // The providers are set up on first use, from `options`; the game runs from boot().
    Player& player();
    // Goes on past the daily check, without its gems. player().boot() stops at whatever greets the player.
    void boot();
    // Lines of playtest's script language.
    void play(std::string_view script);
    // A whole earlier run in another process, on the same data folder. Call it before player().
    void playEarlierLaunch(std::string_view script);
    void runEarlierLaunch(const Callback& afterBoot);
    std::vector<std::string> takeErrors() { return std::exchange(errors_, {}); }

    ScratchFolder dataDir;
    PlayOptions options;

private:
    std::vector<std::string> errors_;
    LogSink previousSink_;
    std::unique_ptr<Player> player_;
};

} // namespace qv
