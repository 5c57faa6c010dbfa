#pragma once

#include "game/boot/singleton_asset.h"

namespace qv {

// The hosts and store pages of this build.
class ServiceConfig : public SingletonAsset<ServiceConfig> {
public:
    static constexpr std::string_view address = "ServiceConfig";

    // Any server whose answers carry a "date" header.
    std::string timeUrl;
    // Answers with JSON that holds "country".
    std::string geolocationUrl;
    // Empty while the game is in no store.
    std::string androidStoreUrl;
    std::string iosStoreUrl;
    // Of Google sign-in. The local provider needs none.
    std::string webClientId;
    FIELDS(webClientId, timeUrl, geolocationUrl, androidStoreUrl, iosStoreUrl)
};

} // namespace qv
