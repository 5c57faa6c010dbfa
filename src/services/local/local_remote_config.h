#pragma once

#include "base/date.h"
#include "services/remote_config.h"

#include <memory>

namespace qv {

struct Services;

// What a tester publishes: "remote_config.json" in the data folder, one JSON object of keys and values (a
// text, a number, a flag, or for a "table_" key a document). Without the file nothing is published. What
// was fetched and activated is kept in "remote_config_cache.json" across runs.
// Faults: "remoteConfig.setDefaults", "remoteConfig.fetch", "remoteConfig.activate".
std::shared_ptr<RemoteConfig> makeLocalRemoteConfig(Services& services, std::function<DateTime()> utcNow);

inline constexpr std::string_view publishedRemoteConfigFile = "remote_config.json";

} // namespace qv
