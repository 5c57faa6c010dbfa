/*
 * Passes the popup's clicks on to SettingSystem and keeps almost no state of its own. A switch
 * click changes the save there, and SettingSystem then calls Refresh on this popup, so the nodes
 * follow the stored value and not the click.
 */
#pragma once

#include "game/settings/cloud_confirmation.h"
#include "game/settings/setting_system.h"
#include "game/ui/ui_base.h"

namespace qv {

// The settings popup: the switches, sign-in, the cloud copy and the version.
class PopupOption final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupOption";
    // Clicks on the version within one visit, counted from the moment the popup is shown.
    static constexpr int DevRevealClicks = 10;

    // Both panels are hidden whenever the popup is about to show.
    Ref<DataLoad_UI> dataLoad_UI;
    Ref<DataSave_UI> dataSave_UI;

    void OnShowBefore() override;
    void OnHideAfter() override;
    // Public because SettingSystem::UI_Reload calls it after a switch has changed.
    void Refresh();
    void showCloudBusy(bool busy);
    // The detail adds the build's number and the player's test groups.
    void RefreshVersionLabel(bool detail);

private:
    void OnClick_BGM() { SettingSystem::BGM_Setting_Change(); }
    void OnClick_SFX() { SettingSystem::SFX_Setting_Change(); }
    void OnClick_Vibrate() { SettingSystem::Vibrate_Setting_Change(); }
    void OnClick_Shake() { SettingSystem::Shake_Setting_Change(); }
    void OnClick_GoogleLogin() { SettingSystem::GoogleLogin_Click(); }
    void OnClick_AppleLogin() { SettingSystem::AppleLogin_Click(); }
    void OnClick_Restore() { SettingSystem::Restore(); }
    void OnClick_WriteUs() { SettingSystem::SendEmail(); }
    void OnClick_DataSave() { SettingSystem::DataSave_Click(); }
    void OnClick_DataLoad() { SettingSystem::DataLoad_Click(); }
    // Makes the same call as DataSave_UI does once the player has agreed.
    void OnClick_ForceCloudSave() { SettingSystem::ForceCloudSave(); }
    void Version_Click();

    // One node of each pair is active at a time; ON means not muted.
    Ref<Node> BGM_ON_obj, BGM_OFF_obj, SFX_ON_obj, SFX_OFF_obj;
    Ref<Node> Vibrate_ON_obj, Vibrate_OFF_obj, Shake_ON_obj, Shake_OFF_obj;
    Ref<Node> GoogleLogin_Btn_obj, AppleLogin_Btn_obj, DataLoad_Btn_obj, DataSave_Btn_obj;
    Ref<Node> Logined_obj, DataSave_Loading_obj;
    // May be unset, in which case the version label is skipped.
    Ref<Text> Version_txt;
    FIELDS_WITH(CommonUIBase, BGM_ON_obj, BGM_OFF_obj, SFX_ON_obj, SFX_OFF_obj, Vibrate_ON_obj,
                Vibrate_OFF_obj, Shake_ON_obj, Shake_OFF_obj, GoogleLogin_Btn_obj, AppleLogin_Btn_obj,
                DataLoad_Btn_obj, DataSave_Btn_obj, Logined_obj, DataSave_Loading_obj, dataLoad_UI,
                dataSave_UI, Version_txt, OnClick_BGM, OnClick_SFX, OnClick_Vibrate, OnClick_Shake,
                OnClick_GoogleLogin, OnClick_AppleLogin, OnClick_Restore, OnClick_WriteUs, OnClick_DataSave,
                OnClick_DataLoad, OnClick_ForceCloudSave, Version_Click)

    int _devClick = 0;
    // Held from showing to hiding, so a hidden popup does not react to a change of user.
    Subscription userChanged_;
};

} // namespace qv
