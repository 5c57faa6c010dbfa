/*
 * Reads a flag from valueText; a trimmed "1" counts besides what parseBool accepts.
 */
#include "services/remote_config.h"

#include "base/parse.h"

namespace qv {

bool RemoteConfig::valueFlag(const std::string& key) const {
    const std::string text = valueText(key);
    return trim(text) == "1" || parseBool(text).value_or(false);
}

} // namespace qv
