#pragma once

namespace qv {

class RebirthSystem {
public:
    void Init() {}
    void RefreshBalance() {}
};

} // namespace qv
