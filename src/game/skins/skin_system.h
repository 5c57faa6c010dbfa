#pragma once

namespace qv {

class SkinSystem {
public:
    void Init() {}
    void RefreshBalance() {}
};

} // namespace qv
