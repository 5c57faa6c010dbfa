#pragma once

namespace qv {

class DailyResetSystem {
public:
    void Create() {}
    void UpdateOneSecond() {}
};

} // namespace qv
