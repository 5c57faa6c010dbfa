#pragma once

#include "base/event.h"

namespace qv {

// The game has no expeditions yet.
class AdventureSystem {
public:
    static inline Event<> OnCoreChanged;
    static inline Event<> OnAdventureChanged;

    void Init() {}
    void RefreshBalance() {}
    static int Lv() { return 0; }
    static bool ShouldAlert_return() { return false; }
};

} // namespace qv
