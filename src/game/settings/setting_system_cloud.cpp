/*
 * Runs the account and cloud-copy side of the settings: signing in, uploading the save and
 * downloading a copy in its place. A click on save or load goes through lookUpCopy, which signs in
 * first when nobody is, shows the busy state and asks the plugin about the copy. The answer leads
 * to a question in the popup, to a toast or, when a save would overwrite nothing, straight to the
 * upload. A successful download ends in a message that quits the game.
 */
#include "base/date.h"
#include "engine/host/application.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/plugin_system.h"
#include "game/online/ks_firebase_data_prop.h"
#include "game/online/ks_platform_login_prop.h"
#include "game/save/user_data_system.h"
#include "game/settings/popup_option.h"
#include "game/settings/setting_system.h"
#include "game/tables/localize_table.h"
#include "game/ui/popup_message.h"
#include "game/ui/popup_toast.h"
#include "game/ui/ui_system.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {
namespace {

constexpr int levelsPerStageValue = 10;

PluginSystem& plugins() {
    return GameRoot::Instance().pluginSystem();
}

// Signs in when needed and looks the copy up, reading it whole when `wholeCopy`. `onCheck` runs only when
// the store has answered.
void lookUpCopy(bool wholeCopy, std::function<void(const CloudCopyCheck&)> onCheck) {
    // Busy is switched off before the answer is judged, so a failed lookup does not leave the
    // popup waiting.
    const auto onAnswer = [onCheck](const CloudCopyCheck& check) {
        SettingSystem::SetCloudBusy(false);
        check.info.Ok ? onCheck(check) : PopupToast::Alert("Cloud connection failed. Please try again.");
    };
    const auto onReady = [wholeCopy, onAnswer](bool signedIn) {
        // The player has already seen the login toast, because RequireLogin is called below with
        // silentOnFail false.
        if (!signedIn) return;
        SettingSystem::SetCloudBusy(true);
        if (wholeCopy) return plugins().DataProp().CheckCopy(onAnswer);
        // The short lookup fills in nothing but `info`, so a caller that passed false must not go
        // by `usable`.
        plugins().DataProp().GetSaveInfo([onAnswer](const CloudSaveInfo& info) { onAnswer({info}); });
    };
    SettingSystem::RequireLogin(onReady, false);
}

// The member pointer picks which of the popup's panels asks the question. Without a popup nothing
// is asked and nothing is saved or loaded.
template <class Panel>
void askAbout(const CloudSaveInfo& copy, Ref<Panel> PopupOption::*panel) {
    if (PopupOption* popup = ui().GetUI<PopupOption>())
        (popup->*panel)
            ->Reload(SettingSystem::FormatDate(copy.Ticks), SettingSystem::FormatStage(copy.StageValue));
}

// Unlike Gamemanager::SaveGame this says whether the file is now current: a stale one must not go up.
bool saveNow() {
    // Both refusals go unlogged; the caller turns them into the same failure toast as a failed
    // write.
    if (!GameRoot::LoadComplete() || !Gamemanager::SaveAllowed()) return false;
    if (Gamemanager::SaveGameNow()) return true;
    logError("[Settings] Save before the upload failed");
    return false;
}

// The next launch starts from the copy, so whatever is played from here on would be lost: the game quits
// however the message is closed.
Step announceCloudLoad() {
    // A message that is already open is left to finish first, and this one opens after it.
    co_await until([] { return !ui().isOpen<PopupMessage>(); });
    const auto fill = [](PopupMessage& popup) {
        popup.ShowWithKey<Localize>("Cloud_LoadComplete", SettingSystem::QuitForCloudLoad, "Confirm");
    };
    ui().OpenUI<PopupMessage>(fill, SettingSystem::QuitForCloudLoad);
}

} // namespace

bool SettingSystem::IsSignedIn() {
    return KsPlatformLoginProp::fUser.has_value();
}

void SettingSystem::GoogleLogin_Click() {
    LoginWith(LoginPlatformType::Google, {}, false);
}

void SettingSystem::AppleLogin_Click() {
    LoginWith(LoginPlatformType::Apple, {}, false);
}

// `onResult` hears of a failed login too, as false, and runs after the reload, so the settings
// already show the new state by then.
void SettingSystem::LoginWith(LoginPlatformType platform, OnResult onResult, bool silentOnFail) {
    plugins().LoginProp().Login(platform, [onResult, silentOnFail](const std::optional<IdentityUser>& user) {
        if (!user && !silentOnFail) PopupToast::Alert("Login failed. Please try again.");
        UI_Reload();
        if (onResult) onResult(user.has_value());
    });
}

// When the player is signed in, `onReady` runs before this returns; otherwise it runs once the
// login has answered, with its result. iOS signs in with Apple, every other platform with Google.
void SettingSystem::RequireLogin(OnResult onReady, bool silentOnFail) {
    if (!IsSignedIn()) {
        const bool onIos = services().device->info().platform == Platform::Ios;
        LoginWith(onIos ? LoginPlatformType::Apple : LoginPlatformType::Google, std::move(onReady),
                  silentOnFail);
    } else if (onReady) {
        onReady(true);
    }
}

void SettingSystem::SetCloudBusy(bool busy) {
    if (PopupOption* popup = ui().GetUI<PopupOption>()) popup->showCloudBusy(busy);
}

void SettingSystem::DataSave_Click() {
    lookUpCopy(false, [](const CloudCopyCheck& check) {
        check.info.HasData() ? askAbout(check.info, &PopupOption::dataSave_UI) : ForceCloudSave();
    });
}

// The busy state is set again here because the lookup that led to this has already cleared it.
void SettingSystem::ForceCloudSave() {
    SetCloudBusy(true);
    // A failed local save takes the same way out as a failed upload, which clears the busy state
    // and shows the toast.
    if (!saveNow()) return OnSaveFinished(false);
    plugins().DataProp().UpLoadData(OnSaveFinished);
}

void SettingSystem::OnSaveFinished(bool success) {
    SetCloudBusy(false);
    UI_Reload();
    PopupToast::Alert(success ? "Cloud save complete." : "Cloud save failed.");
}

// The copy is read whole here, so that an unusable one is turned down before the player is asked
// to load it.
void SettingSystem::DataLoad_Click() {
    lookUpCopy(true, [](const CloudCopyCheck& check) {
        if (!check.info.HasData()) return PopupToast::Alert("No saved data found in your account.");
        if (!check.usable) return PopupToast::Alert(localize("Save_CloudUnusable"));
        askAbout(check.info, &PopupOption::dataLoad_UI);
    });
}

// `onFailed` is for failure alone: after a success the quit message takes over and the caller
// hears nothing more.
void SettingSystem::ConfirmCloudLoad(Callback onFailed) {
    SetCloudBusy(true);
    plugins().DataProp().DownLoadData([onFailed](bool success) {
        SetCloudBusy(false);
        if (success) {
            ui().start(announceCloudLoad());
            return;
        }
        PopupToast::Alert("Cloud load failed. Please try again.");
        if (onFailed) onFailed();
    });
}

void SettingSystem::QuitForCloudLoad() {
    Application::quit();
}

std::string SettingSystem::FormatDate(std::int64_t ticks) {
    return DateTime::isValidTicks(ticks) ? DateTime{ticks}.format("yyyy-MM-dd HH:mm") : "";
}

// Stages are counted from zero in one running number and shown from one: 23 gives 23 / 10 + 1 = 3
// and 23 % 10 + 1 = 4, so "Stage 3-4". A negative value means no stage and gives "-".
std::string SettingSystem::FormatStage(int stageValue) {
    if (stageValue < 0) return "-";
    return fmt::format("Stage {}-{}", stageValue / levelsPerStageValue + 1,
                       stageValue % levelsPerStageValue + 1);
}

} // namespace qv
