/*
 * Steps forward from the cached run to the wanted one, going back to the seed for an earlier run.
 */
#include "game/modes/health_chain.h"

#include <algorithm>

namespace qv {

Vexnum HealthChain::At(int step, double growth, const std::function<Seed()>& seed) {
    step = std::max(0, step);
    if (cachedStep_ < 0 || cachedStep_ > step || !final_) {
        const Seed fresh = seed();
        cachedStep_ = 0;
        cached_ = fresh.value;
        final_ = fresh.final;
    }
    const Vexnum factor(growth);
    // Seed 100 with growth 1.2 gives 120, then 144 cut to 140.
    for (; cachedStep_ < step; ++cachedStep_) cached_ = (cached_ * factor).ToPrecision(2);
    return cached_;
}

} // namespace qv
