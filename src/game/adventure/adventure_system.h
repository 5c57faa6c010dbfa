#pragma once

#include "base/event.h"

namespace qv {

enum class Core_Type { Forest, Desert, Tundra, ALL };

// The cores that draw relics, which the shop sells. The expeditions themselves are not in the game yet.
class AdventureSystem {
public:
    static constexpr int CoreTypeCount = 4;

    static inline Event<> OnCoreChanged;
    static inline Event<> OnAdventureChanged;

    void Init();
    void RefreshBalance() {}
    static int Lv() { return 0; }
    static bool ShouldAlert_return() { return false; }

    static bool IsCoreType(int coreType) { return coreType >= 0 && coreType < CoreTypeCount; }
    // No cap and no save: the caller saves. Refuses a type that does not exist.
    static bool Core_Get(int coreType, int value);
    // 0 before the boot has completed.
    static int CoreCount_return(int coreType);
};

} // namespace qv
