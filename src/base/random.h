#pragma once

#include <cstdint>

// The game's one random generator: the same seed gives the same game on every platform.
namespace qv::Random {

void seed(std::uint64_t value);
// In [0, 1).
float value();
// In [min, max), or min when the range is empty.
int range(int min, int max);
float range(float min, float max);

} // namespace qv::Random

namespace qv {

// For looks alone (particles, sound variation), so that they never shift the game's own rolls.
float cosmeticRandom(float min, float max);

} // namespace qv
