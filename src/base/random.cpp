#include "base/random.h"

#include <random>

namespace qv {
namespace {

// The standard fixes the engines' output but not the distributions', so those are spelled out here.
std::mt19937_64 gameEngine;
std::mt19937_64 cosmeticEngine;

float unitFloat(std::mt19937_64& engine) {
    return static_cast<float>(engine() >> 40) * 0x1p-24f;
}

} // namespace

void Random::seed(std::uint64_t value) {
    gameEngine.seed(value);
    cosmeticEngine.seed(~value);
}

float Random::value() {
    return unitFloat(gameEngine);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(gameEngine() % span));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

float cosmeticRandom(float min, float max) {
    return min + (max - min) * unitFloat(cosmeticEngine);
}

} // namespace qv
