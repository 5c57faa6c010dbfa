/*
 * Runs the rewarded ad from consent to payout, and the start and end of the manager that the
 * banner and interstitial share. Loading needs both the consent callback and the save data, which
 * may come in either order, so each of them asks for a load and the later one gets through. A
 * request to show uses a loaded ad or waits for one behind the loading panel. The earned callback
 * starts the payout, and a closed or failed showing schedules the next load.
 */
#include "game/ads/admob.h"

#include "engine/ui/canvas.h"

#include "game/ads/ad_load_scheduler.h"
#include "game/ads/ad_reports.h"
#include "game/ads/ad_rewards.h"
#include "game/boot/game_root.h"
#include "game/boot/service_config.h"
#include "game/boot/waits.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/firebase_manager.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {
namespace {

void tryLater() {
    PopupToast::Alert(localize("Ad_TryLater"));
}

} // namespace

REGISTER_COMPONENT(Admob)

Admob::Admob() = default;
// Defined here, where AdLoadScheduler is a complete type, as the unique_ptr to it in the header
// requires.
Admob::~Admob() = default;

void Admob::onCreate() {
    instance = this;
    // The callback may outlive this component, so it holds a Ref and answers 0 once the component
    // is gone.
    SafeArea::BottomExtraPx = [self = Ref(this)] { return self ? self->Get_BannerHeight_Px() : 0.f; };
}

void Admob::onStart() {
    setActive(adLoadingPanel, false);
    keep(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { onPurchasesChanged(); }));

    const ServiceConfig& ids = ServiceConfig::get();
    AdNetworkConfig config{ids.adAppId, {}};
    if (isTestMode) config.testDeviceIds = ids.adTestDeviceIds;
    services().ads->initialize(config, [self = Ref(this)](const std::string& consentState) {
        if (self) self->onConsentCompleted(consentState);
    });
}

void Admob::onConsentCompleted(const std::string& consentState) {
    logInfo("[Admob] consent: {}", consentState);
    // Set before the loads below, which return early while it is false.
    _sdkReady = true;
    if (AppsFlyerInit::instance) AppsFlyerInit::instance->StartAppsFlyer();
    // Creates the scheduler, without which ScheduleRewardLoad does nothing.
    SetupRewardedAd();
    ScheduleRewardLoad();
    LoadInterstitialAd();
    // Covers a banner asked for before consent: ShowBannerAd noted the wish, but LoadBanner
    // returned without an ad.
    if (is_BannerOn) LoadBanner();
}

void Admob::onPurchasesChanged() {
    if (adsBlocked() && (is_BannerOn || bannerAd_)) HideBannerAd();
    // An interstitial on screen is left alone, because its closed event still has to run the
    // caller's callback and a discard would destroy the object that raises it.
    if (adsBlocked() && !_interShowing) {
        _interRetryCo.stop();
        DiscardInterstitial();
    }
    if (ShopSystem::Is_Remove_AD_All() && !_isShowing) setActive(adLoadingPanel, false);
}

void Admob::SetupRewardedAd() {
    // A repeated call keeps the ad it has, so its events are not subscribed twice.
    if (rewardedAd_) return;
    const std::string unitId = ServiceConfig::get().rewardedAdUnitId;
    rewardedAd_ = services().ads->createRewardedAd(unitId);
    keep(rewardedAd_->loaded.subscribe([](const AdInfo& info) {
        logInfo("[Admob] rewarded ad loaded");
        reportFirstEcpm(info.ecpm);
    }));
    keep(rewardedAd_->failedToLoad.subscribe([](int code) {
        logWarning("[Admob] rewarded ad failed to load: {}", code);
        FirebaseManager::report("reward_ad_load_fail", {{"code", code}});
    }));
    keep(rewardedAd_->failedToShow.subscribe([this] { onShowFailed(); }));
    keep(rewardedAd_->closed.subscribe([this] {
        _isShowing = false;
        ScheduleReloadDelayed();
    }));
    keep(rewardedAd_->paid.subscribe(
        [unitId](const AdInfo& info) { LogAdRevenue(info.ecpm, "REWARDED", unitId); }));
    adLoadScheduler = std::make_unique<AdLoadScheduler>(*this, *rewardedAd_);
}

void Admob::onDestroy() {
    // The scheduler holds a plain reference to the rewarded ad, so it goes first.
    adLoadScheduler.reset();
    rewardedAd_.reset();
    // Its events would reach a manager that is gone.
    interstitialAd_.reset();
    _bannerRetryCo.stop();
    DestroyBanner();
}

void Admob::OnSaveDataLoaded() {
    _saveDataReady = true;
    ScheduleRewardLoad();
    LoadInterstitialAd();
}

void Admob::onFocus(bool focused) {
    // Coming back to the game refills missing ads, but not while one is on screen, since its
    // closing brings its own reload.
    if (!focused || !_sdkReady || _isShowing || _interShowing) return;
    ScheduleRewardLoad();
    LoadInterstitialAd();
}

void Admob::ScheduleRewardLoad() {
    // Repeated calls do not pile up: the scheduler shares a request that is waiting or loading,
    // and skips the load when an ad is ready.
    if (adLoadScheduler && _sdkReady && _saveDataReady && !ShopSystem::Is_Remove_AD_All())
        adLoadScheduler->Schedule(AdType::Rewarded);
}

void Admob::ScheduleReloadDelayed() {
    afterReal(AD_RELOAD_DELAY_SECONDS, [this] { ScheduleRewardLoad(); });
}

void Admob::onLateUpdate() {
    AD_Cool = std::max(AD_Cool - Time::delta(), 0.f);
}

void Admob::ShowRewardAd(AD_Type type) {
    // Owners of the ad removal get the reward without an ad, ahead of the version switch and the
    // cool-down below.
    if (ShopSystem::Is_Remove_AD_All()) {
        grant_ = start(Reward_Get(type));
        return;
    }
    if (is_AD_Disable_Version) return tryLater();
    if (_isShowing || loadWait_.running()) return;
    if (AD_Cool > 0) return PopupToast::Alert(localize("Ad_TryInSeconds", static_cast<int>(AD_Cool)));
    if (!_sdkReady || !adLoadScheduler) return tryLater();
    if (rewardedAd_->isLoaded()) return TryShowLoadedAd(type);
    // Comes after the check for a loaded ad, so an ad fetched earlier can be shown while offline.
    if (!services().device->networkReachable()) return PopupToast::Alert(localize("Ad_CheckNetwork"));
    restart(loadWait_, loadAndShow(type));
}

// The time-out ends only this wait: the load goes on, and its ad serves the next request.
Step Admob::loadAndShow(AD_Type type) {
    setActive(adLoadingPanel, true);
    const AdLoadScheduler::Ticket load = adLoadScheduler->ScheduleNow(AdType::Rewarded);
    const auto finished = [&load] { return load->finished(); };
    co_await untilOrTimeout(finished, REWARDED_AD_LOAD_TIMEOUT_SECONDS);
    setActive(adLoadingPanel, false);

    // A failed load has a result with its code. An exception or a time-out leaves the result
    // empty, and the log then falls back to the error text or to "timed out".
    if (load->result && load->result->IsSuccess) co_return TryShowLoadedAd(type);
    logWarning("[Admob] no rewarded ad to show: {}", load->result
                                                         ? fmt::format("error {}", load->result->ErrorCode)
                                                         : load->error.value_or("timed out"));
    tryLater();
}

// The purpose travels with its own showing, so a reward that comes late or twice pays the right thing once.
void Admob::TryShowLoadedAd(AD_Type type) {
    // Set before the call, so that a failure raised inside it can clear the flag without being
    // overwritten.
    _isShowing = true;
    try {
        // Copies of the callback share one flag. The exchange returns its old value: the first
        // call sees false and pays, a second sees true and does nothing.
        rewardedAd_->show([self = Ref(this), type, paid = std::make_shared<bool>()] {
            if (self && !std::exchange(*paid, true)) self->grant_ = self->start(self->Reward_Get(type));
        });
    } catch (const std::exception& error) {
        logWarning("[Admob] rewarded ad failed to show: {}", error.what());
        // An exception takes the same path as the failedToShow event.
        onShowFailed();
    }
}

void Admob::onShowFailed() {
    _isShowing = false;
    setActive(adLoadingPanel, false);
    tryLater();
    ScheduleReloadDelayed();
}

Step Admob::Reward_Get(AD_Type type) {
    // Moves the grant to the next frame, out of the ad's own callback.
    co_await nextFrame();
    // Counted from the payout, not from the opening of the ad; onLateUpdate brings it down to 0.
    AD_Cool = CooldownSeconds;
    Sound_manager::PlaySfx(SfxType::Purchase);
    // With the ad removal no ad was watched, so neither the count nor the report applies.
    if (!ShopSystem::Is_Remove_AD_All()) {
        if (GameRoot::LoadComplete()) ++UserDataSystem::Get<SystemDataModel>().AdWatchCount;
        AppsFlyerInit::SendLog_AdsReward(adReportIndex(type));
    }
    grantAdReward(type);
}

} // namespace qv
