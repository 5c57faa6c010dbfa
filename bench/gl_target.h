#pragma once

#include "engine/scene/geometry.h"

#include <memory>

namespace qv {
class Painter;
}

namespace qv::bench {

// A hidden window's GLES2 context on this machine's renderer, and the game's GL drawing into it.
class GlTarget {
public:
    // Throws Error when there is no such context.
    explicit GlTarget(Vec2 pixelSize);
    ~GlTarget();

    // The CPU time of every thread, the driver's too, to draw the painter's frame and finish it.
    double drawSeconds(const Painter& painter);
    // The same for the frame's own quads drawn bare: each batch's first page times the tint, in one fetch.
    double drawBareSeconds(const Painter& painter);

private:
    struct State;
    class BareQuads;

    std::unique_ptr<State> state_;
};

} // namespace qv::bench
