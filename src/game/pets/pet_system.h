#pragma once

namespace qv {

class PetSystem {
public:
    void Init() {}
    void RefreshBalance() {}
    void Pet_Reload() {}
};

} // namespace qv
