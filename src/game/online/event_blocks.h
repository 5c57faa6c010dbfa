#pragma once

#include "services/event_parameters.h"

namespace qv {

// The groups of parameters that events share. Each may be read at any time, also before the boot has ended.
void AddBase(EventParameters& parameters);
void AddBaseMax(EventParameters& parameters);
void AddSession(EventParameters& parameters);
void AddSpec(EventParameters& parameters);
void AddABTest(EventParameters& parameters);

// 2 with all ads removed, 1 with the forced ones removed.
int NoAdsValue();
// 2 for the luxury pass, 1 for the VIP pass.
int seasonPassValue();

} // namespace qv
