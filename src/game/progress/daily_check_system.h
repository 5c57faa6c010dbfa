#pragma once

namespace qv {

class DailyCheckSystem {
public:
    void Init() {}
    void RefreshBalance() {}
    bool HasClaimable() { return false; }
};

} // namespace qv
