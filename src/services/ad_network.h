#pragma once

#include "base/event.h"

#include <string>

namespace qv {

struct AdInfo {
    // US dollars for a thousand impressions.
    double ecpm = 0;
};

// Holds one ad at a time: showing uses it up.
class RewardedAd {
public:
    Event<const AdInfo&> loaded, paid;
    Event<int> failedToLoad;
    Event<> failedToShow, closed;

    virtual ~RewardedAd() = default;

    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // May throw. `onEarned` belongs to this showing, and may run before or after `closed`, or more than once.
    virtual void show(Callback onEarned) = 0;
};

// Holds one ad at a time: showing uses it up.
class InterstitialAd {
public:
    Event<const AdInfo&> loaded, paid;
    Event<int> failedToLoad;
    Event<> failedToShow, closed;

    virtual ~InterstitialAd() = default;

    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // May throw.
    virtual void show() = 0;
};

// 320 x 50 density-independent pixels at the bottom of the safe area. It appears by itself once loaded and
// stays until it is destroyed.
class BannerAd {
public:
    Event<const AdInfo&> loaded, paid;
    Event<int> failedToLoad;

    virtual ~BannerAd() = default;

    virtual void load() = 0;
};

struct AdNetworkConfig {
    std::string appId;
    std::vector<std::string> testDeviceIds;
};

// Every ad raises its events on the main thread, on a later frame, whatever thread the network uses.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Asks for consent first where the player's location calls for it.
    virtual void initialize(const AdNetworkConfig& config,
                            std::function<void(const std::string& consentState)> onConsentCompleted) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<BannerAd> createBannerAd(const std::string& adUnitId) = 0;
};

} // namespace qv
