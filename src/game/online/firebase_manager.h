#pragma once

#include "services/event_parameters.h"

namespace qv {

class FirebaseManager {
public:
    static inline bool IsReady = false;

    static void OnDependenciesReady();
    // Does nothing until the service is ready. A failure is a warning in the log.
    static void report(const std::string& event, const AnalyticsParameters& parameters);
};

} // namespace qv
