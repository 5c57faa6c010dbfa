#include "engine/ui/text.h"

#include "game/boot/boot_sequence.h"
#include "game/boot/game_root.h"
#include "game/boot/waits.h"
#include <algorithm>

namespace qv {
namespace {

constexpr double BootWatchdogSeconds = 30;

// Makes the cover if need be: a boot that failed in its first stage has none yet.
void showOnCover(GameRoot& root, const std::string& message) {
    if (!root.useLoadingScreen) return;
    Text* status = root.showBootCover().findInChildren<Text>();
    if (!status) return;
    // The label's own drivers, its key and its loading dots, would write over the message.
    for (const auto& component : status->node().components())
        if (component.get() != status) component->setEnabled(false);
    status->setText(message);
}

void ShowBootStall(GameRoot& root) {
    showOnCover(root, fmt::format("Network error.\nPlease check your connection.\n<size=50%>({})</size>",
                                  GameRoot::BootStage()));
}

// The detail is drawn as it is, never as markup.
std::string withoutTags(std::string_view text) {
    std::string plain(text);
    std::ranges::replace(plain, '<', '[');
    std::ranges::replace(plain, '>', ']');
    return plain;
}

} // namespace

void ShowBootFailure(GameRoot& root, std::string_view stage, std::string_view error) {
    root.bootFailureShown = true;
    // In plain English, since the texts may be what failed to load. Only the read-only stage reads nothing
    // but the game's own files.
    const char* what = stage == "ReadonlySystems" ? "Content error: the game's files are damaged.\n"
                                                    "Please reinstall the game."
                                                  : "The game could not start.";
    showOnCover(root, fmt::format("{}\n<size=50%>({}: {})</size>", what, stage, withoutTags(error)));
}

Step watchBoot(GameRoot& root) {
    const auto finished = [] { return GameRoot::BootFinished(); };
    co_await untilOrTimeout(finished, BootWatchdogSeconds);
    if (finished()) co_return;

    logError("[GAMEROOT] boot not finished after {} s, at stage {}", BootWatchdogSeconds,
             GameRoot::BootStage());
    if (!root.bootFailureShown) ShowBootStall(root);
}

} // namespace qv
