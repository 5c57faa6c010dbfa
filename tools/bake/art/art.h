#pragma once

#include "bake/manifest.h"

namespace qv::bake {

// Turns SVG sheets into atlas pages and the sprite index. Only sprites that changed are rendered, and only
// their groups are packed again.
void bakeArt(const std::vector<Source>& sheets, Workspace& workspace);

} // namespace qv::bake
