#include "game/boot/save_notices.h"

#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/plugin_system.h"
#include "game/boot/waits.h"
#include "game/online/ks_firebase_data_prop.h"
#include "game/save/user_data_system.h"
#include "game/settings/setting_system.h"
#include "game/tables/localize.h"
#include "game/ui/popup_message.h"
#include "game/ui/ui_system.h"

namespace qv::SaveNotices {
namespace {

// A store that does not answer by then is taken to hold no copy: Settings can still load one later.
constexpr double cloudLookUpSeconds = 10;

enum class Choice { None, NewStart, CloudCopy };

// One boot asks at most once, and the popup's callbacks may outlive the step, so the answer lives here. The
// step itself holds nothing that needs destroying: g++ 12 destroys some coroutine locals twice.
struct Question {
    std::optional<CloudCopyCheck> copy;
    Choice choice = Choice::None;
    bool closed = false, downloadFailed = false;
};

Question& question() {
    static Question asked;
    return asked;
}

bool messageOpen() {
    return ui().isOpen<PopupMessage>();
}

void lookUpCloudCopy() {
    question().copy.reset();
    GameRoot::Instance().pluginSystem().DataProp().CheckCopy(
        [](const CloudCopyCheck& check) { question().copy = check; });
}

void ask() {
    Question& asked = question();
    asked.choice = Choice::None;
    asked.closed = asked.downloadFailed = false;
    const CloudCopyCheck copy = asked.copy.value_or(CloudCopyCheck{});
    const auto choose = [](Choice choice) { return [choice] { question().choice = choice; }; };
    const auto fill = [copy, choose](PopupMessage& popup) {
        if (copy.usable)
            return popup.ShowTwoButton(localize("Save_LostWithCloud",
                                                SettingSystem::FormatDate(copy.info.Ticks),
                                                SettingSystem::FormatStage(copy.info.StageValue)),
                                       choose(Choice::CloudCopy), choose(Choice::NewStart),
                                       localize("Save_LoadCloud"), localize("Save_NewStart"));
        std::string message = localize("Save_Lost");
        if (copy.info.HasData()) message += "\n" + localize("Save_CloudUnusable");
        popup.Show(message, choose(Choice::NewStart), localize("Save_NewStart"));
    };
    ui().OpenUI<PopupMessage>(fill, [] { question().closed = true; });
}

// A download that works closes the game. The damaged files go aside first, or the launch that takes the copy
// would keep the previous one in place, for the next save to replace. Should they not move, that launch stops
// and says so.
void loadCloudCopy() {
    guarded("[Gamemanager] the damaged save stays in place",
            [] { Gamemanager::UserData().SetAsideLostSave(); });
    SettingSystem::ConfirmCloudLoad([] { question().downloadFailed = true; });
}

bool copyChecked() {
    return question().copy.has_value();
}
bool noMessage() {
    return !messageOpen();
}
bool closed() {
    return question().closed;
}
bool downloadFailed() {
    return question().downloadFailed;
}

} // namespace

Step askAboutLostSave() {
    question() = {};
    if (SettingSystem::IsSignedIn()) {
        lookUpCloudCopy();
        co_await untilOrTimeout(copyChecked, cloudLookUpSeconds);
    }
    for (;;) {
        co_await until(noMessage);
        ask();
        // The back key closes the question without an answer, and it is asked again.
        co_await until(closed);
        if (question().choice == Choice::NewStart) break;
        if (question().choice == Choice::CloudCopy) {
            loadCloudCopy();
            co_await until(downloadFailed);
        }
    }
}

void tellOfRejectedCloudCopy() {
    ui().OpenUI<PopupMessage>(
        [](PopupMessage& popup) { popup.Show(localize("Save_CloudRejected"), {}, localize("Confirm")); });
}

void watchSaves() {
    static bool told = false;
    if (!GameRoot::BootFinished()) return;
    if (!Gamemanager::UserData().lastWriteFailed()) {
        told = false;
        return;
    }
    // Another message would keep this one from opening: it waits for the next second.
    if (told || messageOpen()) return;
    told = true;
    logWarning("[Gamemanager] saves are failing; the player is told");
    ui().OpenUI<PopupMessage>(
        [](PopupMessage& popup) { popup.Show(localize("Save_WriteFailed"), {}, localize("Confirm")); });
}

} // namespace qv::SaveNotices
