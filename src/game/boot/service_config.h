#pragma once

#include "game/boot/singleton_asset.h"

namespace qv {

// The hosts and store pages of this build.
class ServiceConfig : public SingletonAsset<ServiceConfig> {
public:
    static constexpr std::string_view address = "ServiceConfig";

    // Reads the asset now when a scene needs it before the boot has.
    static const ServiceConfig& get() {
        if (!IsCreate()) Create();
        return *Instance();
    }

    // Any server whose answers carry a "date" header. Empty: the device clock serves.
    std::string timeUrl;
    // Answers with JSON that holds "country".
    std::string geolocationUrl;
    // The store pages, with {0} for the package id on Android and the app id on iOS.
    std::string androidStoreUrl, androidStorePageUrl;
    std::string iosStoreUrl;
    // Empty while the game is in no App Store.
    std::string iosAppId;
    // Of Google sign-in. The local provider needs none.
    std::string webClientId;

    std::string packageId;
    std::string attributionDevKey, linkTemplateId;
    std::string adAppId, rewardedAdUnitId, interstitialAdUnitId, bannerAdUnitId;
    // Of the leaderboards; empty turns ranking off.
    std::string leaderboardTitleId;
    // As the revenue reports name it.
    std::string adPlatformName;
    std::vector<std::string> adTestDeviceIds;
    // The ad-optimization service, which "/get-config" follows. Empty: a local provider answers.
    std::string adConfigUrl;
    FIELDS(webClientId, timeUrl, geolocationUrl, androidStoreUrl, androidStorePageUrl, iosStoreUrl, iosAppId,
           packageId, attributionDevKey, linkTemplateId, adAppId, rewardedAdUnitId, interstitialAdUnitId,
           bannerAdUnitId, adPlatformName, adTestDeviceIds, adConfigUrl, leaderboardTitleId)
};

} // namespace qv
