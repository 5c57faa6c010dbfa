#pragma once

#include "services/event_parameters.h"

namespace qv {

// Either call may throw.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void enableCollection() = 0;
    virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

} // namespace qv
