#pragma once

#include "measure.h"

#include <memory>

class b2World;

namespace qv::bench {

// The floor for the game's physics: a copy of its Box2D world, the same bodies, shapes, masses and
// velocities, stepped by Box2D alone at the game's step.
class BareWorld {
public:
    BareWorld();
    ~BareWorld();

    // Copies the world as it is now and steps the copy, holding each body's velocity as the game would.
    // Call it between stretches of the work that is measured, so that both see the same machine.
    void timeSteps(const b2World& world, int count);
    double stepSeconds() const { return steps_.median(); }

private:
    Samples steps_;
};

} // namespace qv::bench
