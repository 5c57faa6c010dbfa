/*
 * Draws the settings popup from state held elsewhere: the switches and sign-in come from
 * SettingSystem, the platform and version from the device service. Each showing starts from a
 * clean state, and Refresh can be repeated at will because it sets every node it governs from
 * current values.
 */
#include "game/settings/popup_option.h"

#include "engine/ui/text.h"
#include "game/boot/build_info.h"
#include "game/online/ab_test_system.h"
#include "game/online/ks_platform_login_prop.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {
namespace {

void showSwitch(Node* onMarker, Node* offMarker, bool muted) {
    setActive(onMarker, !muted);
    setActive(offMarker, muted);
}

// Gives for example "(42)  shop:B" for code 42 and group B of a test named shop; an empty code
// leaves out the brackets.
std::string buildDetail() {
    std::string detail;
    if (const std::string code = BuildInfo::Get("VersionCode").value_or(""); !code.empty())
        detail = fmt::format("({})", code);
    const auto groups = ABTestSystem::LogParameters();
    for (const auto& [test, group] : groups) detail += fmt::format("  {}:{}", test, group);
    return groups.empty() ? detail + "  AB: 없음" : detail;
}

} // namespace

REGISTER_COMPONENT(PopupOption)

void PopupOption::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    // Signing in or out while the popup is open changes which buttons apply.
    userChanged_ =
        KsPlatformLoginProp::OnLoginUserChanged.subscribe([this](const std::string&) { Refresh(); });
    // Clicks do not add up across visits, and the label starts short again.
    _devClick = 0;
    RefreshVersionLabel(false);
    Refresh();
    // A question left from the last visit may describe a copy that has since been replaced.
    setActive(dataSave_UI, false);
    setActive(dataLoad_UI, false);
}

void PopupOption::OnHideAfter() {
    userChanged_.reset();
    CommonUIBase::OnHideAfter();
}

void PopupOption::Refresh() {
    showSwitch(BGM_ON_obj, BGM_OFF_obj, SettingSystem::is_BGM_Mute());
    showSwitch(SFX_ON_obj, SFX_OFF_obj, SettingSystem::is_SFX_Mute());
    showSwitch(Vibrate_ON_obj, Vibrate_OFF_obj, SettingSystem::is_Vibrate_Mute());
    showSwitch(Shake_ON_obj, Shake_OFF_obj, SettingSystem::is_Shake_Mute());

    const Platform platform = services().device->info().platform;
    const bool signedIn = SettingSystem::IsSignedIn();
    setActive(GoogleLogin_Btn_obj, platform == Platform::Android && !signedIn);
    setActive(AppleLogin_Btn_obj, platform == Platform::Ios && !signedIn);
    // Off a phone there is no sign-in button: the cloud buttons ask when they need to.
    for (Node* cloudPart : {Logined_obj, DataLoad_Btn_obj, DataSave_Btn_obj})
        setActive(cloudPart, signedIn || platform == Platform::Other);
    setActive(DataSave_Loading_obj, false);
}

// Swaps both cloud buttons for the loading node without looking at sign-in; a later Refresh
// applies that rule again and hides the loading node.
void PopupOption::showCloudBusy(bool busy) {
    setActive(DataLoad_Btn_obj, !busy);
    setActive(DataSave_Btn_obj, !busy);
    setActive(DataSave_Loading_obj, busy);
}

void PopupOption::RefreshVersionLabel(bool detail) {
    if (Version_txt)
        Version_txt->setText(
            fmt::format("version : {}{}", services().device->info().appVersion, detail ? buildDetail() : ""));
}

void PopupOption::Version_Click() {
    // The tenth click of a visit reveals the detail, and later ones only write it again.
    if (++_devClick >= DevRevealClicks) RefreshVersionLabel(true);
}

} // namespace qv
