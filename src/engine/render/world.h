#pragma once

namespace qv {

class Painter;

// Draws every live Renderer through the main camera; nothing without one. Leaves the view in world units.
void paintWorld(Painter& painter);

} // namespace qv
