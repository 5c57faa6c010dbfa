#pragma once

namespace qv {

class FishSystem {
public:
    void Init() {}
    void RefreshBalance() {}
};

} // namespace qv
