#pragma once

#include "game/ads/ad_type.h"

namespace qv {

// 0 for a value that is no purpose.
int adReportIndex(AD_Type type);
// Hands the reward to the feature that owns it.
void grantAdReward(AD_Type type);

} // namespace qv
