#pragma once

#include "measure.h"

#include <memory>

class b2World;

namespace qv::bench {

inline constexpr int crowdSize = 280;

// The floor for simulation: that many circles piled in a pit, in Box2D alone.
class BarePile {
public:
    BarePile();
    ~BarePile();

    // Call it between stretches of the work that is measured, so that both see the same machine.
    void timeSteps(int count);
    double stepSeconds() const { return steps_.median(); }

private:
    void step();

    std::unique_ptr<b2World> world_;
    Samples steps_;
};

} // namespace qv::bench
