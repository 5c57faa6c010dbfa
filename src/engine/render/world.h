#pragma once

namespace qv {

class Painter;

// Draws what each live texture camera shows into its texture, then every other live Renderer through the main
// camera (nothing without one). Leaves the view in world units.
void paintWorld(Painter& painter);

} // namespace qv
