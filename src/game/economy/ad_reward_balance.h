#pragma once

#include <string>

namespace qv {

class Define;

// What a rewarded ad multiplies each side mode's result by.
class AdRewardBalance {
public:
    static inline int SpeedRun = 4, Mine = 4, Boss = 3, Monster = 2;

    static void RefreshFromTable();
    // The fallback unless the key holds a positive whole number.
    static int TryGetInt(const Define& table, const std::string& key, int fallback);
    static std::string Badge(int mult);
};

} // namespace qv
