#pragma once

#include <cstdint>

namespace qv::VibrationHelper {

// True until the settings say otherwise.
bool Enabled();
// A failure of the device is logged, never thrown.
void VibrateShort(std::int64_t milliseconds = 30);
int GetApiLevel();

} // namespace qv::VibrationHelper
