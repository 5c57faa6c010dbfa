/*
 * Serves configuration values from a published JSON file and keeps them across launches in a cache
 * file. Values move in two steps: fetch reads the published file into fetched_, and activate
 * copies that into active_, which lookups prefer to the defaults. A new fetch and an activation
 * that changes something both save the cache, and the constructor loads it again. Requests that
 * change state are answered through the fault service.
 */
#include "services/local/local_remote_config.h"

#include "base/files.h"
#include "base/json_depth.h"
#include "base/log.h"
#include "services/data_folder.h"
#include "services/device.h"
#include "services/services.h"

#include <nlohmann/json.hpp>

#include <set>

namespace qv {
namespace {

using nlohmann::json;
using Values = std::map<std::string, std::string>;

constexpr std::string_view cacheFile = "remote_config_cache.json";
constexpr double roundTripSeconds = 0.3;

// A repeated name would silently lose one of the two values.
json parseStrictly(const std::string& text) {
    refuseDeepJson(text, publishedRemoteConfigFile);
    // One set of names for each object still open, the innermost last. So {"a": {"a": 1}} passes,
    // while {"a": 1, "a": 2} is refused.
    std::vector<std::set<std::string>> names;
    const json::parser_callback_t check = [&names](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) names.emplace_back();
        if (event == json::parse_event_t::object_end) names.pop_back();
        if (event == json::parse_event_t::key && !names.back().insert(parsed.get<std::string>()).second)
            fail("the key '{}' appears twice", parsed.get<std::string>());
        // True keeps the parsed element; false would make the parser discard it.
        return true;
    };
    return json::parse(text, check);
}

// Values are kept as text: 3 becomes "3", true becomes "true" and an object its compact JSON. Null
// and lists are refused.
std::string textOf(const std::string& key, const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean() || value.is_number() || value.is_object()) return value.dump();
    fail("the value of '{}' must be a text, a number, a flag or a document", key);
}

std::string cacheText(DateTime fetchedAt, const Values& fetched, const Values& active) {
    const json cache = {{"fetchedAt", fetchedAt.ticks}, {"fetched", fetched}, {"active", active}};
    return cache.dump(2, ' ', false, json::error_handler_t::replace);
}

// One unsuitable value refuses the whole file, not just its own key.
Values readPublished(const std::string& text) {
    const json published = parseStrictly(text);
    if (!published.is_object()) fail("it must hold one object of keys and values");
    Values values;
    for (const auto& [key, value] : published.items()) values[key] = textOf(key, value);
    return values;
}

class LocalRemoteConfig final : public RemoteConfig {
public:
    LocalRemoteConfig(Services& services, std::function<DateTime()> utcNow)
        : services_(services), utcNow_(std::move(utcNow)) {
        guarded("[RemoteConfig] the cache could not be read", [this] { loadCache(); });
    }

    void setDefaults(std::map<std::string, Value> defaults, std::function<void(Outcome)> done) override {
        const auto reply = [this, defaults = std::move(defaults), done](Outcome outcome) {
            // Replaces the earlier defaults as a whole, so a key that is absent from the new ones
            // is gone.
            if (outcome == Outcome::Succeeded) defaults_ = defaults;
            done(outcome);
        };
        services_.faults->answer("remoteConfig.setDefaults", reply);
    }

    void fetch(double cacheExpirationSeconds, std::function<void(Outcome)> done) override {
        // Freshness is tested again inside the reply, as the cache may expire or be renewed while
        // the answer is pending.
        const auto reply = [this, cacheExpirationSeconds, done](Outcome outcome) {
            // Values younger than the expiry come from the cache, which needs no network.
            if (outcome == Outcome::Succeeded && !cacheIsFresh(cacheExpirationSeconds) &&
                (!services_.device->networkReachable() || !fetchPublished()))
                outcome = Outcome::Failed;
            // An answer from the cache counts as a success too.
            status_ = outcome == Outcome::Succeeded ? FetchStatus::Success : FetchStatus::Failure;
            done(outcome);
        };
        // Served from the cache, the answer crosses no network.
        const double delay = cacheIsFresh(cacheExpirationSeconds) ? 0 : roundTripSeconds;
        services_.faults->answer("remoteConfig.fetch", reply, delay);
    }

    FetchStatus lastFetchStatus() const override { return status_; }

    void activate(std::function<void(Outcome)> done) override {
        const auto reply = [this, done](Outcome outcome) {
            // Activating the same values again succeeds without writing the file.
            if (outcome == Outcome::Succeeded && active_ != fetched_) {
                active_ = fetched_;
                saveCache();
            }
            done(outcome);
        };
        services_.faults->answer("remoteConfig.activate", reply);
    }

    std::vector<std::string> keys() const override {
        // The set lists a key once, in sorted order, even when it has both a default and an active
        // value.
        std::set<std::string> all;
        for (const auto& entry : defaults_) all.insert(entry.first);
        for (const auto& entry : active_) all.insert(entry.first);
        return {all.begin(), all.end()};
    }

    // An active value hides the default, even when it is empty. An unknown key gives an empty
    // text, and a default flag reads "true" or "false", the same form textOf gives a published
    // one.
    std::string valueText(const std::string& key) const override {
        if (const auto found = active_.find(key); found != active_.end()) return found->second;
        const auto found = defaults_.find(key);
        if (found == defaults_.end()) return {};
        if (const bool* flag = std::get_if<bool>(&found->second)) return *flag ? "true" : "false";
        return std::get<std::string>(found->second);
    }

private:
    bool cacheIsFresh(double expirationSeconds) const {
        if (fetchedAt_.isNever()) return false;
        const double age = (utcNow_() - fetchedAt_).totalSeconds();
        // A negative age means that the clock was set back after the fetch; the values then count
        // as stale. An age equal to the expiry is stale as well, so an expiry of 0 forces a new
        // read.
        return age >= 0 && age < expirationSeconds;
    }

    // False, with the earlier values kept, when the published file cannot be read.
    bool fetchPublished() {
        try {
            const auto text = services_.files->read(publishedRemoteConfigFile);
            // Without a published file the fetch succeeds with no values, and the next activate
            // leaves only the defaults.
            Values fetched = text ? readPublished(*text) : Values{};
            // Once active, the values are kept twice: the next launch must still be able to read that.
            if (const std::size_t kept = cacheText(utcNow_(), fetched, fetched).size();
                kept > Files::largestFile)
                fail("keeping its values would take {} bytes, more than the {} a file may hold", kept,
                     Files::largestFile);
            fetched_ = std::move(fetched);
        } catch (const std::exception& error) {
            logError("[RemoteConfig] {} is not used: {}", publishedRemoteConfigFile, error.what());
            return false;
        }
        // Set only after a good read, so a failed fetch does not make the old values look fresh
        // and the next one tries again.
        fetchedAt_ = utcNow_();
        saveCache();
        return true;
    }

    void loadCache() {
        const auto text = services_.files->read(cacheFile);
        if (!text) return;
        // All or nothing: a fetch time without its values would pass an empty cache for a fresh one.
        refuseDeepJson(*text, cacheFile);
        const json cache = json::parse(*text);
        const DateTime fetchedAt{cache.at("fetchedAt").get<std::int64_t>()};
        Values fetched = cache.at("fetched").get<Values>();
        // The last step that can throw, and it does so before active_ is assigned. The two lines
        // after it only hand over finished values, so an unreadable cache changes none of the
        // three.
        active_ = cache.at("active").get<Values>();
        fetched_ = std::move(fetched);
        fetchedAt_ = fetchedAt;
    }

    void saveCache() {
        guarded("[RemoteConfig] the cache could not be written",
                [this] { services_.files->write(cacheFile, cacheText(fetchedAt_, fetched_, active_)); });
    }

    Services& services_;
    std::function<DateTime()> utcNow_;
    std::map<std::string, Value> defaults_;
    // They differ from a fetch that brought new values until the next activate, and the cache
    // keeps both, so a launch in between loses neither.
    Values fetched_, active_;
    DateTime fetchedAt_;
    FetchStatus status_ = FetchStatus::NoFetchYet;
};

} // namespace

std::shared_ptr<RemoteConfig> makeLocalRemoteConfig(Services& services, std::function<DateTime()> utcNow) {
    return std::make_shared<LocalRemoteConfig>(services, std::move(utcNow));
}

} // namespace qv
