#pragma once

#include "services/service_faults.h"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace qv {

enum class FetchStatus { NoFetchYet, Success, Failure };

// The values that the maker publishes for this game. Each value is text; a default may be a flag.
// Three layers: the defaults given by the game, the values last fetched, and the active ones, which the
// getters read. Every call answers on a later frame.
class RemoteConfig {
public:
    using Value = std::variant<std::string, bool>;

    virtual ~RemoteConfig() = default;

    // Replaces the defaults given earlier.
    virtual void setDefaults(std::map<std::string, Value> defaults, std::function<void(Outcome)> done) = 0;
    // Values fetched less than `cacheExpirationSeconds` ago are served again without asking.
    virtual void fetch(double cacheExpirationSeconds, std::function<void(Outcome)> done) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    // Makes the fetched values the active ones.
    virtual void activate(std::function<void(Outcome)> done) = 0;

    // Every default key and every active key, sorted.
    virtual std::vector<std::string> keys() const = 0;
    // The active value, else the default, else "".
    virtual std::string valueText(const std::string& key) const = 0;
    // The same value read as a flag: "true" or "1"; anything else is false.
    bool valueFlag(const std::string& key) const;
};

} // namespace qv
