#include "engine/ui/text.h"
#include "game/boot/boot_sequence.h"
#include "game/boot/game_root.h"
#include "game/boot/waits.h"

namespace qv {
namespace {

constexpr double BootWatchdogSeconds = 30;

// Makes the cover if need be: a boot that failed in its first stage has none yet.
void ShowBootStall(GameRoot& root) {
    if (!root.useLoadingScreen) return;
    Text* status = root.showBootCover().findInChildren<Text>();
    if (!status) return;
    // The label's own drivers, its key and its loading dots, would write over the message.
    for (const auto& component : status->node().components())
        if (component.get() != status) component->setEnabled(false);
    status->setText(fmt::format("Network error.\nPlease check your connection.\n<size=50%>({})</size>",
                                GameRoot::BootStage));
}

} // namespace

Step watchBoot(GameRoot& root) {
    const auto finished = [] { return GameRoot::BootFinished; };
    co_await untilOrTimeout(finished, BootWatchdogSeconds);
    if (finished()) co_return;

    logError("[GAMEROOT] boot not finished after {} s, at stage {}", BootWatchdogSeconds,
             GameRoot::BootStage);
    ShowBootStall(root);
}

} // namespace qv
