#pragma once

#include "engine/motion/step.h"
#include "engine/scene/time.h"

namespace qv {

// Ends when the condition holds or that much unscaled time has passed; ask it again to learn which.
inline Wait untilOrTimeout(std::function<bool()> condition, double timeoutSeconds) {
    return until([condition = std::move(condition), deadline = Time::unscaledTime() + timeoutSeconds] {
        return condition() || Time::unscaledTime() >= deadline;
    });
}

} // namespace qv
