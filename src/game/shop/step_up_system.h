#pragma once

#include "base/event.h"

namespace qv {

// The game has no step-up offer yet.
class StepUpSystem {
public:
    static inline Event<> OnChanged;

    void Init() {}
    void RefreshBalance() {}
};

} // namespace qv
