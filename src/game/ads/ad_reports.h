#pragma once

#include <string>

namespace qv {

// Reports one paid impression to every service, whichever of them fail.
void LogAdRevenue(double ecpm, const std::string& adFormat, const std::string& adUnitId);
// Tried once per installation, for the first eCPM above 0.
void reportFirstEcpm(double ecpm);

} // namespace qv
