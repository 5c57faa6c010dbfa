#pragma once

#include "base/date.h"
#include "engine/scene/component.h"
#include "game/ads/ad_type.h"

namespace qv {

class AdLoadScheduler;
class BannerAd;
class InterstitialAd;
class RewardedAd;

// The ads manager: starts the network, keeps a rewarded ad and an interstitial loaded, shows them, keeps the
// bottom banner, and reports what they pay.
class Admob final : public Component {
public:
    static constexpr double REWARDED_AD_LOAD_TIMEOUT_SECONDS = 15;
    static constexpr double AD_RELOAD_DELAY_SECONDS = 1;
    static constexpr float CooldownSeconds = 20;
    static constexpr double INTER_AD_EXPIRE_MIN = 50;
    static constexpr double INTER_RETRY_DELAY = 60.0;
    static constexpr double INTER_LOADING_SECONDS = 1.2;
    static constexpr double INTER_LOAD_WAIT = 3.0;
    static constexpr float BANNER_HEIGHT_DP = 50.0f;
    static constexpr double BANNER_RETRY_DELAY = 30.0;
    // Stored once the first eCPM has been reported, or tried.
    static constexpr char FIRST_ECPM_KEY[] = "sent_first_ecpm";
    using InterstitialClosed = std::function<void(bool shown)>;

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
    static bool IsShowing() {
        return instance && (instance->_isShowing || instance->grant_.running() || instance->_interShowing);
    }
    // The waiting overlay is up.
    static bool isWaiting() {
        return instance && (instance->loadWait_.running() || instance->_interFlowRunning);
    }
    void OnSaveDataLoaded();

    // `onClosed` runs exactly once: with true after a shown ad has closed, with false when none was shown.
    void ShowInterstitialAd(InterstitialClosed onClosed);
    bool IsInterstitialReady() const;
    void LoadInterstitialAd();

    void ShowBannerAd();
    void HideBannerAd();
    void ToggleBannerAd() { is_BannerOn ? HideBannerAd() : ShowBannerAd(); }
    // The inset at the foot of the screen that the banner needs.
    float Get_BannerHeight_Px() const;
    bool isBannerWanted() const { return is_BannerOn; }

private:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;
    void onFocus(bool focused) override;
    void onDestroy() override;

    void onConsentCompleted(const std::string& consentState);
    void onPurchasesChanged();
    void SetupRewardedAd();
    void ScheduleRewardLoad();
    void ScheduleReloadDelayed();
    Step loadAndShow(AD_Type type);
    void TryShowLoadedAd(AD_Type type);
    void onShowFailed();
    Step Reward_Get(AD_Type type);

    static bool adsBlocked();
    bool isInterExpired() const;
    void createInterstitialAd();
    void DiscardInterstitial();
    void startInterRetry(double seconds);
    Step interFlow(InterstitialClosed onClosed);
    void handToShowCallback(bool shown);

    void LoadBanner();
    void DestroyBanner();
    void startBannerRetry();

    float AD_Cool = 0;
    bool _sdkReady = false, _saveDataReady = false, _isShowing = false;
    StepHandle loadWait_, grant_;
    std::shared_ptr<RewardedAd> rewardedAd_;
    std::unique_ptr<AdLoadScheduler> adLoadScheduler;

    std::shared_ptr<InterstitialAd> interstitialAd_;
    bool _interLoading = false, _interShowing = false, _interFlowRunning = false;
    DateTime _interLoadedAtUtc, _interLastFailedAtUtc;
    StepHandle _interRetryCo;
    InterstitialClosed _interClosedCallback;

    std::shared_ptr<BannerAd> bannerAd_;
    bool is_BannerOn = false;
    StepHandle _bannerRetryCo;
};

} // namespace qv
