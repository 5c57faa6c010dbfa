#pragma once

#include "engine/scene/component.h"

namespace qv {

// The game has no mine yet, so no scene holds this and `instance` is empty.
class Mine_manager : public Component {
public:
    static inline Ref<Mine_manager> instance;

    static bool ShouldAlert_return() { return false; }
    static void OnDailyReset() {}
    void OpenStartUI() {}
    // The Mine pack raises the tickets that the start popup shows.
    void ReloadStartUIIfOpen() {}
    void Bonus_Get() {}
    void Mine_Destroyed(float /*gemValue*/) {}
    void Mine_Missed() {}
    void Mine_AllUnitsDown() {}
};

} // namespace qv
