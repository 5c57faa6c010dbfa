#pragma once

#include "game/ads/ad_type.h"

namespace qv {

// The timed money and power buffs that ads pay. Any other AD_Type is no buff.
class BuffSystem {
public:
    static constexpr float BuffDuration = 300, BuffMax = 900;

    void Init();
    void UpdateOneSecond();
    void AddBuff(AD_Type type);

    // These answer false or 0 until the boot has completed.
    static bool IsPermanentBuff();
    static bool IsBuffActive(AD_Type type) { return GetBuffRemainingTime(type) != 0; }
    // Seconds, or -1 with the buff pack.
    static float GetBuffRemainingTime(AD_Type type);
};

} // namespace qv
