#pragma once

#include "services/http.h"

namespace qv {

// The maker's ad-optimization service, where no address of it is configured: it takes the request's JSON and
// answers with a rule set, as the service would over HTTP.
class AdOptimization {
public:
    virtual ~AdOptimization() = default;

    // Answers on a later frame, on the main thread.
    virtual void getConfig(const std::string& requestJson, Http::OnResponse onResponse) = 0;
};

} // namespace qv
