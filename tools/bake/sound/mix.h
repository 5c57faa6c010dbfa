#pragma once

#include "bake/sound/recipe.h"
#include "engine/audio/pcm.h"

namespace qv::bake {

// The finished clip.
Pcm synthesize(const Recipe& recipe);

} // namespace qv::bake
