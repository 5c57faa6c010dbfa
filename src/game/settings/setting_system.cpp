/*
 * Reads and flips the player's switches in the loaded save and brings sound and popup in line
 * afterwards. Everything goes through read and write with a pointer to the flag's member, so one
 * check covers all switches. The setters only store; the Change operations also call UI_Reload.
 */
#include "game/settings/setting_system.h"

#include "game/boot/game_root.h"
#include "game/boot/vibration_helper.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/settings/popup_option.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/shop_system.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

using Switch = bool SystemDataModel::*;

constexpr int confirmationBuzzMs = 30;

// Looked up on every call and not kept, since another load replaces the models.
SystemDataModel* savedSwitches() {
    return GameRoot::LoadComplete() ? UserDataSystem::find<SystemDataModel>() : nullptr;
}

bool read(Switch which) {
    const SystemDataModel* saved = savedSwitches();
    return saved && saved->*which;
}

// True when it changed.
bool write(Switch which, bool value) {
    SystemDataModel* saved = savedSwitches();
    // The exchange returns the old value: storing false over true gives true, storing false over
    // false gives false.
    return saved && std::exchange(saved->*which, value) != value;
}

} // namespace

void SettingSystem::UI_Reload() {
    Sound_manager::ApplyBGMMute(is_BGM_Mute());
    // The popup may not exist, and sound must still follow the switch.
    if (auto* popup = UISystem::exists() ? ui().GetUI<PopupOption>() : nullptr) popup->Refresh();
}

bool SettingSystem::is_BGM_Mute() {
    return read(&SystemDataModel::BgmMute);
}

bool SettingSystem::is_SFX_Mute() {
    return read(&SystemDataModel::SfxMute);
}

bool SettingSystem::is_Vibrate_Mute() {
    return read(&SystemDataModel::VibrateMute);
}

bool SettingSystem::is_Shake_Mute() {
    return read(&SystemDataModel::ShakeMute);
}

bool SettingSystem::is_AutoDisable() {
    return read(&SystemDataModel::AutoUpgradeDisabled);
}

// Music does not follow until UI_Reload applies the flag.
void SettingSystem::setBgmMute(bool mute) {
    write(&SystemDataModel::BgmMute, mute);
}

void SettingSystem::setSfxMute(bool mute) {
    write(&SystemDataModel::SfxMute, mute);
}

void SettingSystem::setVibrateMute(bool mute) {
    write(&SystemDataModel::VibrateMute, mute);
}

void SettingSystem::setShakeMute(bool mute) {
    write(&SystemDataModel::ShakeMute, mute);
}

void SettingSystem::setAutoDisable(bool disabled) {
    // Raised only on a real change, so listeners are not woken by setting the same value twice.
    if (write(&SystemDataModel::AutoUpgradeDisabled, disabled)) OnAutoUpgradeChanged.raise();
}

bool SettingSystem::IsAutoUpgradeActive() {
    return ShopSystem::Is_AutoUpgrade_Pack() && !is_AutoDisable();
}

void SettingSystem::BGM_Setting_Change() {
    setBgmMute(!is_BGM_Mute());
    UI_Reload();
}

void SettingSystem::SFX_Setting_Change() {
    setSfxMute(!is_SFX_Mute());
    UI_Reload();
}

void SettingSystem::Vibrate_Setting_Change() {
    setVibrateMute(!is_Vibrate_Mute());
    UI_Reload();
    // Read again after the flip, so the buzz confirms switching vibration on and stays silent when
    // it goes off.
    if (!is_Vibrate_Mute()) VibrationHelper::VibrateShort(confirmationBuzzMs);
}

void SettingSystem::Shake_Setting_Change() {
    setShakeMute(!is_Shake_Mute());
    UI_Reload();
}

void SettingSystem::Restore() {
    // A restore that finds no purchase has its own message, apart from success and failure.
    InAppPurchaseManager::RestorePurchases([] { PopupToast::Alert(localize("Alarm_RestoreSuccess")); },
                                           [] { PopupToast::Alert(localize("Alarm_RestoreFail")); },
                                           [] { PopupToast::Alert(localize("Alarm_RestoreNothing")); });
}

} // namespace qv
