#pragma once

#include "services/event_parameters.h"

namespace qv {

class DataFolder;

// One JSON object a line. A full file replaces the previous one, so the two together stay bounded.
class EventLog {
public:
    static constexpr std::string_view file = "events.jsonl", previousFile = "events.previous.jsonl";
    static constexpr std::uint64_t maxBytes = 256 * 1024;

    EventLog(DataFolder& files, std::string service) : files_(files), service_(std::move(service)) {}

    void append(const std::string& event, const AnalyticsParameters& parameters = {});

private:
    DataFolder& files_;
    std::string service_;
};

} // namespace qv
