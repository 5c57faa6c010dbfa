#pragma once

#include "base/event.h"
#include "engine/scene/geometry.h"

#include <cstdint>
#include <string>

namespace qv {

class PageMain;
enum class LoginPlatformType;

// The player's switches, eco mode, and the flows behind the settings popup's buttons.
class SettingSystem {
public:
    using OnResult = std::function<void(bool)>;

    static constexpr int EcoFrameRate = 30;
    static inline const Color ExoMode_Color_Able = Color::rgb(0x8bf58a);
    static inline const Color ExoMode_Color_Disable = Color::rgb(0xa6a6a6);

    static inline Event<> OnAutoUpgradeChanged;
    // Not saved. Change it through the EcoMode operations.
    static inline bool is_eco = false;

    void InitPlatform() {}
    static void UI_Reload();

    // Until the boot has completed the switches read false and cannot be set. The next save writes them.
    static bool is_BGM_Mute();
    static bool is_SFX_Mute();
    static bool is_Vibrate_Mute();
    static bool is_Shake_Mute();
    static bool is_AutoDisable();
    static void setBgmMute(bool mute);
    static void setSfxMute(bool mute);
    static void setVibrateMute(bool mute);
    static void setShakeMute(bool mute);
    static void setAutoDisable(bool disabled);

    static bool IsAutoUpgradeActive();
    static bool IsShakeEnabled() { return !is_Shake_Mute(); }

    static void BGM_Setting_Change();
    static void SFX_Setting_Change();
    static void Vibrate_Setting_Change();
    static void Shake_Setting_Change();

    static void EcoMode_Change();
    static void EcoMode_Off() { EcoMode_Set(false); }
    static void EcoMode_Set(bool on);
    // Brings the page's eco button, panel and stage label in line with is_eco.
    static void showEcoMode(PageMain& page);
    // Lifts the stage label above the eco panel, or puts it back.
    static void ApplyEcoStageLabel(PageMain& page, bool on);

    static bool IsSignedIn();
    static void GoogleLogin_Click();
    static void AppleLogin_Click();
    static void LoginWith(LoginPlatformType platform, OnResult onResult, bool silentOnFail);
    // Signs in with the device's own platform, unless someone is signed in already.
    static void RequireLogin(OnResult onReady, bool silentOnFail);

    static void SetCloudBusy(bool busy);
    // Asks first when there is a copy to overwrite.
    static void DataSave_Click();
    static void ForceCloudSave();
    static void OnSaveFinished(bool success);
    static void DataLoad_Click();
    // `onFailed` runs after the player has been told that the download failed.
    static void ConfirmCloudLoad(Callback onFailed = {});
    static void QuitForCloudLoad();
    // Empty for ticks that are no date.
    static std::string FormatDate(std::int64_t ticks);
    static std::string FormatStage(int stageValue);

    static void Restore();
    static void SendEmail() {}

private:
    static inline int _frameRateBeforeEco = -1;
};

} // namespace qv
