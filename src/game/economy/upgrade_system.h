#pragma once

namespace qv {

class UpgradeSystem {
public:
    void Init() {}
    void RefreshBalance() {}
};

} // namespace qv
