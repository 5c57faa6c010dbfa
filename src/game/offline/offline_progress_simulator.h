#pragma once

#include "engine/motion/step.h"
#include "game/offline/offline_result.h"

namespace qv {

// Estimates the main mode over a time away: the squad clears rounds up to one below the best, farms where it
// cannot go on, and buys the money upgrades. Nothing in the game changes until a result is applied.
class OfflineProgressSimulator {
public:
    static constexpr int MaxIterations = 30000;
    // A round takes this much longer than its estimate.
    static constexpr float OfflineClearTimeScale = 1.3f;

    // A negative absence stands for the elapsed time.
    static OfflineResult Run(const OfflineInput& data, float elapsedSeconds, float absentSeconds = -1);
    // The same result, in slices of at most frameBudgetMs a frame.
    static Step runSliced(OfflineInput data, float elapsedSeconds, float absentSeconds,
                          std::function<void(OfflineResult)> onComplete, double frameBudgetMs);
    static void ApplyToManagers(const std::optional<OfflineResult>& result);
};

} // namespace qv
