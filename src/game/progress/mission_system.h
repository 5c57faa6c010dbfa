#pragma once

#include "base/event.h"

namespace qv {

enum class Mission_Type { TreeCount, StageClear, Rebirth, PlayMine };

// The season pass's level and experience, and the two passes that the shop sells. The daily missions and
// the pass's screens are not in the game yet, so nothing is counted and nothing can be claimed.
class MissionSystem {
public:
    static inline Event<> OnMissionChanged;

    // Experience per pass level, and the top level.
    static inline int Exp_balance = 100, Max_Lv = 25;

    void Init() {}
    void RefreshBalance();
    static void MissionValue_Increase(Mission_Type) {}
    static bool HasClaimable_return() { return false; }

    // False, and unchanged by a set, until the boot has completed.
    static bool is_Vip();
    static bool is_Luxury();
    static void set_is_Vip(bool owned);
    static void set_is_Luxury(bool owned);
    static int RewardLv_Safe();

    // Experience left over at the top level stays.
    void Exp_Get(int ExpValue);
};

} // namespace qv
