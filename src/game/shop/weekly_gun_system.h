#pragma once

namespace qv {

// The game has no weekly gun offer yet.
class WeeklyGunSystem {
public:
    void Init() {}
    void RefreshBalance() {}
};

} // namespace qv
