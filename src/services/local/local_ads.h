#pragma once

#include "services/services.h"

namespace qv {

inline constexpr int localAdSeconds = 5;

// Its ad is a sheet that counts down, earns the reward at zero and can be closed at any time.
// Faults: "ads.initialize", "ads.load", "ads.show" and "ads.reward" (delay it to have it follow the close).
std::shared_ptr<AdNetwork> makeLocalAdNetwork(const Services& others);

} // namespace qv
