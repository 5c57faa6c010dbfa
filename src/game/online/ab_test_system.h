#pragma once

#include <map>
#include <string>

namespace qv {

// No test is running: every player is in group A.
class ABTestSystem {
public:
    void Init() {}
    static void ApplyExperiments() {}
    static std::map<std::string, std::string> LogParameters() { return {}; }
};

} // namespace qv
