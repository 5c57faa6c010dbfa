#pragma once

#include "base/vexnum.h"

namespace qv {

// The game has no relics yet: every value is that of a player who owns none.
class RelicSystem {
public:
    void Init() {}
    void RefreshBalance() {}

    // Percent factors.
    static Vexnum Dmg_Value() { return 100; }
    static Vexnum CriDmg_Value() { return 100; }
    static Vexnum Money_Value() { return 100; }
    static int Rebirth_Value() { return 100; }
    // Percent bonuses.
    static int MoveSpeed_Value() { return 0; }
    static int Skip_Value() { return 0; }
    // Minutes added to the offline cap.
    static int Offline_Value() { return 0; }
};

} // namespace qv
