#pragma once

namespace qv {

class GunSystem {
public:
    void Init() {}
    void RefreshBalance() {}
    void AdGun_UpdateOneSecond() {}
};

} // namespace qv
