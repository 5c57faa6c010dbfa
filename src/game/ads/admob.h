#pragma once

#include "engine/scene/component.h"
#include "game/ads/ad_type.h"

namespace qv {

class AdLoadScheduler;
class RewardedAd;

// The ads manager: starts the network, keeps a rewarded ad loaded, shows it and pays for it.
class Admob final : public Component {
public:
    static constexpr double REWARDED_AD_LOAD_TIMEOUT_SECONDS = 15;
    static constexpr double AD_RELOAD_DELAY_SECONDS = 1;
    static constexpr float CooldownSeconds = 20;

    static inline Ref<Admob> instance;

    bool is_AD_Disable_Version = false;
    bool isTestMode = false;
    Ref<Node> adLoadingPanel;
    FIELDS(is_AD_Disable_Version, isTestMode, adLoadingPanel)

    Admob();
    ~Admob() override;

    // Ends in the reward, a toast, or nothing when the player skips the ad or another request is under way.
    void ShowRewardAd(AD_Type type);
    void ShowRewardAd(int AdIndex) { ShowRewardAd(static_cast<AD_Type>(AdIndex)); }
    // Lasts until an earned reward is paid, so that an offer cannot run out between the close and the grant.
    static bool IsShowing() { return instance && (instance->_isShowing || instance->grant_.running()); }
    // The waiting overlay is up.
    static bool isWaiting() { return instance && instance->loadWait_.running(); }
    void OnSaveDataLoaded();
    // The game has no banner yet.
    void ShowBannerAd() {}
    void HideBannerAd() {}

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onLateUpdate() override;
    void onFocus(bool focused) override;
    void onDestroy() override;

    void onConsentCompleted(const std::string& consentState);
    void SetupRewardedAd();
    void ScheduleRewardLoad();
    void ScheduleReloadDelayed();
    Step loadAndShow(AD_Type type);
    void TryShowLoadedAd(AD_Type type);
    void onShowFailed();
    Step Reward_Get(AD_Type type);

    float AD_Cool = 0;
    bool _sdkReady = false, _saveDataReady = false, _isShowing = false;
    StepHandle loadWait_, grant_;
    std::shared_ptr<RewardedAd> rewardedAd_;
    std::unique_ptr<AdLoadScheduler> adLoadScheduler;
};

} // namespace qv
