#pragma once

#include "engine/scene/geometry.h"

#include <optional>

namespace qv {

class Painter;

// Draws what each live texture camera shows into its texture, then every other live Renderer through the main
// camera (nothing without one). Leaves the view in world units. `shown` is the part of the screen, in its
// design units, that nothing drawn later covers.
void paintWorld(Painter& painter, const std::optional<Rect>& shown = {});

} // namespace qv
