/*
 * Loads interstitials ahead of time, shows them and answers the caller who asked. A load passes
 * through the guards and the wait that follows a failure. Showing runs as a coroutine that waits
 * for an ad behind the loading panel, then stores the caller's callback where the closed and
 * failed events find it. After a showing the ad object is discarded and a new load follows.
 */
#include "game/ads/ad_reports.h"
#include "game/ads/admob.h"
#include "game/boot/service_config.h"
#include "game/boot/waits.h"
#include "game/shop/shop_system.h"
#include "services/ad_network.h"
#include "services/services.h"

#include <limits>

namespace qv {

// The same rule holds for interstitials and the banner.
bool Admob::adsBlocked() {
    return ShopSystem::Is_Remove_AD_forced() || ShopSystem::Is_Remove_AD_All();
}

bool Admob::isInterExpired() const {
    // The load time is unset while no ad has loaded, and that counts as not expired. An ad exactly
    // 50 minutes old is still good.
    return !_interLoadedAtUtc.isNever() &&
           (Time::utcNow() - _interLoadedAtUtc).totalMinutes() > INTER_AD_EXPIRE_MIN;
}

bool Admob::IsInterstitialReady() const {
    return interstitialAd_ && interstitialAd_->isLoaded() && !isInterExpired();
}

void Admob::LoadInterstitialAd() {
    if (!_sdkReady || is_AD_Disable_Version || adsBlocked() || _interLoading) return;
    if (IsInterstitialReady()) return;
    // With no failure on record the largest double stands in for the time passed, so the load goes
    // ahead.
    const double sinceFailure = _interLastFailedAtUtc.isNever()
                                    ? std::numeric_limits<double>::max()
                                    : (Time::utcNow() - _interLastFailedAtUtc).totalSeconds();
    if (sinceFailure < INTER_RETRY_DELAY) {
        // Only the rest of the wait is scheduled: 20 seconds after a failure, the retry comes in
        // 40. A retry already pending is kept.
        if (!_interRetryCo.running()) startInterRetry(INTER_RETRY_DELAY - sinceFailure);
        return;
    }
    _interRetryCo.stop();
    // Does nothing when the object exists, so an expired ad is loaded anew on the same object.
    createInterstitialAd();
    // Set before the load, so that an event raised inside the call can clear it.
    _interLoading = true;
    interstitialAd_->load();
}

// The object dies with this manager or at a discard, and its events with it.
void Admob::createInterstitialAd() {
    if (interstitialAd_) return;
    const std::string unitId = ServiceConfig::get().interstitialAdUnitId;
    interstitialAd_ = services().ads->createInterstitialAd(unitId);
    interstitialAd_->loaded
        .subscribe([this](const AdInfo&) {
            logInfo("[Admob] interstitial loaded");
            _interLoading = false;
            _interLoadedAtUtc = Time::utcNow();
            _interLastFailedAtUtc = {};
            // Ads may have become blocked while this one was loading.
            if (adsBlocked()) DiscardInterstitial();
        })
        .detach();
    interstitialAd_->failedToLoad
        .subscribe([this](int code) {
            logWarning("[Admob] interstitial failed to load: {}", code);
            _interLoading = false;
            // Also holds back loads asked for by a focus change or a show, not just the retry
            // below.
            _interLastFailedAtUtc = Time::utcNow();
            if (!is_AD_Disable_Version && !adsBlocked() && !_interRetryCo.running())
                startInterRetry(INTER_RETRY_DELAY);
        })
        .detach();
    interstitialAd_->failedToShow
        .subscribe([this] {
            logWarning("[Admob] interstitial failed to show");
            _interShowing = false;
            handToShowCallback(false);
            DiscardInterstitial();
            LoadInterstitialAd();
        })
        .detach();
    interstitialAd_->closed
        .subscribe([this] {
            // Cleared before the callback, so that code run by it no longer finds an ad showing.
            _interShowing = false;
            handToShowCallback(true);
            DiscardInterstitial();
            afterReal(AD_RELOAD_DELAY_SECONDS, [this] { LoadInterstitialAd(); });
        })
        .detach();
    interstitialAd_->paid
        .subscribe([unitId](const AdInfo& info) { LogAdRevenue(info.ecpm, "INTER", unitId); })
        .detach();
}

void Admob::DiscardInterstitial() {
    interstitialAd_.reset();
    // A load under way ends with its object and sends no event. Left set, the flag would make
    // LoadInterstitialAd refuse from then on.
    _interLoading = false;
    _interLoadedAtUtc = {};
}

void Admob::startInterRetry(double seconds) {
    _interRetryCo = afterReal(seconds, [this] {
        // An empty handle keeps the stop call in LoadInterstitialAd from reaching the step that
        // runs this code.
        _interRetryCo = {};
        LoadInterstitialAd();
    });
}

void Admob::handToShowCallback(bool shown) {
    runOnce(_interClosedCallback, shown);
}

void Admob::ShowInterstitialAd(InterstitialClosed onClosed) {
    if (is_AD_Disable_Version || adsBlocked() || _interShowing || _interFlowRunning) {
        // The refused caller is answered inside this call, and a showing under way keeps its own
        // callback.
        if (onClosed) onClosed(false);
        return;
    }
    start(interFlow(std::move(onClosed)));
}

Step Admob::interFlow(InterstitialClosed onClosed) {
    _interFlowRunning = true;
    setActive(adLoadingPanel, true);
    // The panel stays up for 1.2 seconds even when an ad is ready, and for up to about 4.2 when
    // one has to load.
    co_await realSeconds(INTER_LOADING_SECONDS);

    if (interstitialAd_ && interstitialAd_->isLoaded() && isInterExpired()) DiscardInterstitial();
    if (!IsInterstitialReady()) {
        LoadInterstitialAd();
        // A load that fails, or is refused by the guards, leaves _interLoading false and so ends
        // the wait early.
        const auto settled = [this] { return IsInterstitialReady() || !_interLoading; };
        co_await untilOrTimeout(settled, INTER_LOAD_WAIT);
    }
    setActive(adLoadingPanel, false);
    _interFlowRunning = false;

    if (!IsInterstitialReady()) {
        logWarning("[Admob] no interstitial to show");
        if (onClosed) onClosed(false);
        co_return LoadInterstitialAd();
    }
    // In place before the ad is shown, because the events take the callback from this member.
    _interClosedCallback = std::move(onClosed);
    _interShowing = true;
    try {
        interstitialAd_->show();
    } catch (const std::exception& error) {
        logWarning("[Admob] interstitial failed to show: {}", error.what());
        _interShowing = false;
        // The member is emptied before the call, so that no later event can run the same callback
        // again.
        if (InterstitialClosed callback = std::exchange(_interClosedCallback, nullptr)) callback(false);
        DiscardInterstitial();
        LoadInterstitialAd();
    }
}

} // namespace qv
