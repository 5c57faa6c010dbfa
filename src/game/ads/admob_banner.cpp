/*
 * Keeps the bottom banner in step with is_BannerOn, which records the wish for one, while
 * bannerAd_ holds the ad itself. The wish may come before the network is ready, and the ad is then
 * created once consent completes. A failed load drops the ad and tries again after a delay, until
 * hiding the banner ends both the wish and the retry.
 */
#include "engine/ui/canvas.h"
#include "game/ads/ad_reports.h"
#include "game/ads/admob.h"
#include "game/boot/service_config.h"
#include "services/ad_network.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {

void Admob::ShowBannerAd() {
    if (adsBlocked()) {
        if (is_BannerOn || bannerAd_) HideBannerAd();
        return;
    }
    if (is_AD_Disable_Version || is_BannerOn) return;
    is_BannerOn = true;
    // Raised as soon as the banner is wanted, since Get_BannerHeight_Px reserves its room before
    // an ad has loaded.
    SafeArea::bottomExtraChanged().raise();
    LoadBanner();
}

void Admob::HideBannerAd() {
    // Cleared before the change is raised, so that listeners measure a height of 0. If no banner
    // was wanted, the inset has not changed and nothing is raised.
    const bool wasWanted = std::exchange(is_BannerOn, false);
    _bannerRetryCo.stop();
    DestroyBanner();
    if (wasWanted) SafeArea::bottomExtraChanged().raise();
}

void Admob::DestroyBanner() {
    bannerAd_.reset();
}

// The network shows the banner by itself once it has loaded.
void Admob::LoadBanner() {
    // An ad that exists also ends the call, so a repeated call makes no second banner.
    if (adsBlocked() || is_AD_Disable_Version || !_sdkReady || !is_BannerOn || bannerAd_) return;
    const std::string unitId = ServiceConfig::get().bannerAdUnitId;
    bannerAd_ = services().ads->createBannerAd(unitId);
    bannerAd_->loaded
        .subscribe([this](const AdInfo&) {
            logInfo("[Admob] banner loaded");
            if (!is_BannerOn || adsBlocked()) HideBannerAd();
        })
        .detach();
    bannerAd_->failedToLoad
        .subscribe([this](int code) {
            logWarning("[Admob] banner failed to load: {}", code);
            DestroyBanner();
            if (is_BannerOn) startBannerRetry();
        })
        .detach();
    bannerAd_->paid.subscribe([unitId](const AdInfo& info) { LogAdRevenue(info.ecpm, "BANNER", unitId); })
        .detach();
    bannerAd_->load();
}

void Admob::startBannerRetry() {
    _bannerRetryCo.stop();
    _bannerRetryCo = afterReal(BANNER_RETRY_DELAY, [this] {
        _bannerRetryCo = {};
        LoadBanner();
    });
}

float Admob::Get_BannerHeight_Px() const {
    if (!is_BannerOn || adsBlocked()) return 0;
    const float dpi = services().device->info().dpi;
    // A dp is one pixel at 160 dpi, so at 480 dpi the 50 dp take 150 pixels. With a dpi of 0 or
    // less the height is 50 pixels.
    return dpi > 0 ? BANNER_HEIGHT_DP * dpi / 160 : BANNER_HEIGHT_DP;
}

} // namespace qv
