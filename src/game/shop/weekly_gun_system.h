#pragma once

namespace qv {

// The weekly gun offer is not in the game yet, so no gun rotates.
class WeeklyGunSystem {
public:
    void Init() {}
    void RefreshBalance() {}
    // -1: none this week.
    static int RotatingGunOfGrade(int /*grade*/) { return -1; }
};

} // namespace qv
