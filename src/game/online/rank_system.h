#pragma once

#include "base/event.h"

namespace qv {

// The game has no leaderboards yet: they answer as unavailable.
class RankSystem {
public:
    static inline Event<bool> OnLoginStateChanged;

    void Init() {}
    static void Login() {}
    static void SubmitScore(bool /*announce*/) {}
    static void OpenOrLogin() {}
    static bool IsRankButtonVisible() { return false; }
    static bool IsUnlockFlowPending() { return false; }
    static bool NeedsUnlockFlow() { return false; }
    static void TryRunUnlockFlow() {}
};

} // namespace qv
