#pragma once

#include "bake/manifest.h"

namespace qv::bake {

// Synthesises each changed recipe into a clip. "instruments.xml" among them holds what their tracks play on.
void bakeSounds(std::vector<Source> recipes, Workspace& workspace);

} // namespace qv::bake
