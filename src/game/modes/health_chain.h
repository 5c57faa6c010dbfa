#pragma once

#include "base/vexnum.h"

#include <functional>
#include <optional>

namespace qv {

// The health of run n, grown from a seed by a factor a run and cut to two significant digits at every
// step, cached so that the next run's costs one step. A seed that may still change (`final` false) is
// taken again on every call, so the chain switches to the real seed as soon as it is known.
class HealthChain {
public:
    struct Seed {
        Vexnum value;
        bool final = false;
    };

    Vexnum At(int step, double growth, const std::function<Seed()>& seed);
    void Clear() { cachedStep_ = -1; }

private:
    int cachedStep_ = -1;
    Vexnum cached_;
    bool final_ = false;
};

} // namespace qv
