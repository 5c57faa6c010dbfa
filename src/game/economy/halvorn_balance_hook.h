#pragma once

namespace qv {

class HalvornBalanceHook {
public:
    static void Refresh() {}
};

} // namespace qv
