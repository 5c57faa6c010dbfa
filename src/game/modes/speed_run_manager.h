#pragma once

#include "engine/scene/component.h"

namespace qv {

// The game has no challenge mode yet, so no scene holds this and `instance` is empty.
class SpeedRun_manager : public Component {
public:
    static inline Ref<SpeedRun_manager> instance;

    static void RefreshBalanceFromTable() {}
    static float BoulderScale(int /*crackStep*/) { return 4; }
    static bool BoulderShrinks() { return false; }
    void OpenStartUI() {}
    void Bonus_Get() {}
    int Stage_Now() const { return 0; }
    void Challenge_Destroyed() {}
    void Challenge_Fail() {}
};

} // namespace qv
