#pragma once

#include "bake/sound/recipe.h"

namespace qv::bake {

// The finished clip, as a WAV file.
std::string synthesize(const Recipe& recipe);

} // namespace qv::bake
