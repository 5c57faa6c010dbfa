#pragma once

// Providers that append what they are told to the EventLog. Nothing leaves the machine.

#include "services/services.h"

namespace qv {

// The install is organic, unless the data folder holds a "conversion.json" to report instead.
// Faults: "attribution.conversion", and "attribution.send", which throws.
std::shared_ptr<Attribution> makeLocalAttribution(const Services& others);
// Faults: "analytics.enable" and "analytics.log", which throw.
std::shared_ptr<Analytics> makeLocalAnalytics(const Services& others);
// Faults: "social.initialize", and "social.log", which throws.
std::shared_ptr<SocialSdk> makeLocalSocialSdk(const Services& others);

} // namespace qv
