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
    // Empty while the game is in no store.
    std::string androidStoreUrl;
    std::string iosStoreUrl;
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
    FIELDS(webClientId, timeUrl, geolocationUrl, androidStoreUrl, iosStoreUrl, packageId, attributionDevKey,
           linkTemplateId, adAppId, rewardedAdUnitId, interstitialAdUnitId, bannerAdUnitId, adPlatformName,
           adTestDeviceIds, adConfigUrl, leaderboardTitleId)
};

} // namespace qv
