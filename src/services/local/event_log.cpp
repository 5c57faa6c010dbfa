/*
 * Writes each event as one line of JSON and moves a full file aside before the append.
 */
#include "services/local/event_log.h"

#include "services/data_folder.h"

#include <nlohmann/json.hpp>

namespace qv {

void EventLog::append(const std::string& event, const AnalyticsParameters& parameters) {
    using Json = nlohmann::ordered_json;
    Json record{{"service", service_}, {"event", event}, {"parameters", Json::object()}};
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { record["parameters"][parameter.key] = value; }, parameter.value);
    const std::string line = record.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';

    const std::uint64_t size = files_.size(file);
    // With 262,000 bytes on file, a 200-byte line would pass the 262,144 limit, so the file is
    // moved first. An empty or absent file is never moved, however long the line.
    if (size > 0 && size + line.size() > maxBytes) files_.move(file, previousFile);
    files_.append(file, line);
}

} // namespace qv
