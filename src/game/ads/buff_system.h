#pragma once

namespace qv {

class BuffSystem {
public:
    void Init() {}
    void UpdateOneSecond() {}
};

} // namespace qv
