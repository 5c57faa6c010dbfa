#pragma once

#include "services/services.h"

namespace qv {

inline constexpr int localAdSeconds = 5;
inline constexpr int localInterstitialSeconds = 3;

// Its rewarded ad is a sheet that counts down, earns the reward at zero and can be closed at any time. Its
// interstitial is a sheet that closes itself after a few seconds, and its banner a strip at the foot of the
// screen. Each pays a nominal eCPM of 10 when it appears.
// Faults: "ads.initialize", "ads.load", "ads.show" and "ads.reward" (delay it to have it follow the close);
// "ads.interstitial.load", "ads.interstitial.show" and "ads.banner.load".
std::shared_ptr<AdNetwork> makeLocalAdNetwork(const Services& others);

} // namespace qv
