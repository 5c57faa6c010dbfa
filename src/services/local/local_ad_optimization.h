#pragma once

#include "services/services.h"

namespace qv {

inline constexpr char localAdConfigFile[] = "ad_config.json";

// Answers with the data folder's "ad_config.json", which it first writes with rules that let interstitials
// and the merge's ad gun be played. Fault: "adConfig.get".
std::shared_ptr<AdOptimization> makeLocalAdOptimization(const Services& others);

} // namespace qv
