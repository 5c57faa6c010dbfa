#include "game/boot/boot_sequence.h"
#include "game/boot/game_root.h"
#include "game/boot/waits.h"

namespace qv {
namespace {

constexpr double BootWatchdogSeconds = 30;

// Makes the cover if need be: a boot that failed in its first stage has none yet.
void ShowBootStall(GameRoot& root) {
    if (!root.useLoadingScreen) return;
    root.showBootCover();
}

} // namespace

Step watchBoot(GameRoot& root) {
    const auto finished = [] { return GameRoot::BootFinished; };
    co_await untilOrTimeout(finished, BootWatchdogSeconds);
    if (finished()) co_return;

    logError("[GAMEROOT] boot not finished after {} s, at stage {}", BootWatchdogSeconds, GameRoot::BootStage);
    ShowBootStall(root);
}

} // namespace qv
