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

struct Question {
    Choice choice = Choice::None;
    bool closed = false, downloadFailed = false;
};

bool messageOpen() {
    return ui().isOpen<PopupMessage>();
}

void ask(const std::shared_ptr<Question>& question, const CloudCopyCheck& copy) {
    *question = {};
    const auto choose = [question](Choice choice) {
        return [question, choice] { question->choice = choice; };
    };
    const auto fill = [=](PopupMessage& popup) {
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
    ui().OpenUI<PopupMessage>(fill, [question] { question->closed = true; });
}

} // namespace

// The waits take named conditions: g++ 12 mishandles a temporary with captures inside co_await.
Step askAboutLostSave() {
    const auto copy = std::make_shared<std::optional<CloudCopyCheck>>();
    const auto copyChecked = [&copy] { return copy->has_value(); };
    if (SettingSystem::IsSignedIn()) {
        GameRoot::Instance().pluginSystem().DataProp().CheckCopy(
            [copy](const CloudCopyCheck& check) { *copy = check; });
        co_await untilOrTimeout(copyChecked, cloudLookUpSeconds);
    }

    const auto question = std::make_shared<Question>();
    const auto noMessage = [] { return !messageOpen(); };
    const auto closed = [&question] { return question->closed; };
    const auto downloadFailed = [&question] { return question->downloadFailed; };
    for (;;) {
        co_await until(noMessage);
        ask(question, copy->value_or(CloudCopyCheck{}));
        // The back key closes the question without an answer, and it is asked again.
        co_await until(closed);
        if (question->choice == Choice::NewStart) co_return;
        if (question->choice != Choice::CloudCopy) continue;
        // A download that works closes the game.
        SettingSystem::ConfirmCloudLoad([question] { question->downloadFailed = true; });
        co_await until(downloadFailed);
    }
}

void tellOfRejectedCloudCopy() {
    ui().OpenUI<PopupMessage>(
        [](PopupMessage& popup) { popup.Show(localize("Save_CloudRejected"), {}, localize("Confirm")); });
}

void watchSaves() {
    static bool told = false;
    if (!GameRoot::BootFinished) return;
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
