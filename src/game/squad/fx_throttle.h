#pragma once

#include "engine/scene/geometry.h"

namespace qv::FXThrottle {

// Admits three impacts a frame, and none on top of the one that the same gun has just made.
bool CanSpawn(int gunNum, Vec2 position);

} // namespace qv::FXThrottle
