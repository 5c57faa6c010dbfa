#pragma once

#include "base/parse.h"
#include "services/data_folder.h"
#include "services/local/event_log.h"
#include "services/services.h"

#include <nlohmann/json.hpp>

namespace qv {

using SentParameters = nlohmann::ordered_json;

// The parameters of each event of that name that a local provider has recorded, oldest first.
inline std::vector<SentParameters> sentEvents(std::string_view name,
                                              std::string_view service = "attribution") {
    std::vector<SentParameters> found;
    for (std::string_view file : {EventLog::previousFile, EventLog::file}) {
        const std::string lines = services().files->read(file).value_or("");
        for (std::string_view line : split(lines, '\n')) {
            if (line.empty()) continue;
            const auto record = SentParameters::parse(line);
            if (record.at("service") == service && record.at("event") == name)
                found.push_back(record.at("parameters"));
        }
    }
    return found;
}

// One whole-number parameter of each event of that name, oldest first; with `whereKey`, only of the events
// whose parameter of that name reads `whereValue`.
inline std::vector<int> sentNumbers(std::string_view name, std::string_view key,
                                    std::string_view whereKey = {}, std::string_view whereValue = {}) {
    std::vector<int> numbers;
    for (const SentParameters& event : sentEvents(name))
        if (whereKey.empty() || event[std::string(whereKey)] == whereValue)
            numbers.push_back(std::stoi(event[std::string(key)].get<std::string>()));
    return numbers;
}

// "stage=1 wave=2", for the latest one.
inline std::string lastSent(std::string_view name, std::string_view service = "attribution") {
    const auto events = sentEvents(name, service);
    if (events.empty()) return "never sent";
    std::string text;
    for (const auto& [key, value] : events.back().items())
        text += (text.empty() ? "" : " ") + key + "=" +
                (value.is_string() ? value.get<std::string>() : value.dump());
    return text;
}

} // namespace qv
