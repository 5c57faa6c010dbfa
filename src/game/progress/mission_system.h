#pragma once

#include "base/event.h"

namespace qv {

enum class Mission_Type { TreeCount, StageClear, Rebirth, PlayMine };

// The game has no missions yet: nothing is counted and nothing can be claimed.
class MissionSystem {
public:
    static inline Event<> OnMissionChanged;

    void Init() {}
    void RefreshBalance() {}
    static void MissionValue_Increase(Mission_Type) {}
    static bool HasClaimable_return() { return false; }
    static bool is_Vip() { return false; }
    static bool is_Luxury() { return false; }
    static int RewardLv_Safe() { return 0; }
};

} // namespace qv
