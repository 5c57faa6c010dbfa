/*
 * Parameter lists for events: one of texts with unique-key updates through set(), and one of typed
 * values.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qv {

// Texts by name, in the order in which they were first set.
class EventParameters {
public:
    using Entry = std::pair<std::string, std::string>;

    EventParameters() = default;
    // Takes the list as it stands; repeated keys are not merged, and set() would then change the
    // first.
    EventParameters(std::initializer_list<Entry> entries) : entries_(entries) {}

    EventParameters& set(const std::string& key, std::string value) {
        // A known key keeps its place: setting a, b and then a again leaves the order a, b.
        const auto found = std::ranges::find(entries_, key, &Entry::first);
        (found == entries_.end() ? entries_.emplace_back(key, "") : *found).second = std::move(value);
        return *this;
    }
    EventParameters& set(const std::string& key, int value) { return set(key, std::to_string(value)); }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

struct AnalyticsParameter {
    std::string key;
    std::variant<std::int64_t, double, std::string> value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

} // namespace qv
