#pragma once

#include "game/ads/ad_type.h"

namespace qv {

class BuffSystem {
public:
    static bool IsBuffActive(AD_Type) { return false; }
    void Init() {}
    void UpdateOneSecond() {}
};

} // namespace qv
