#pragma once

#include "engine/scene/component.h"

namespace qv {

// The game has no boss mode yet, so no scene holds this and `instance` is empty.
class Boss_manager : public Component {
public:
    static inline Ref<Boss_manager> instance;
    static inline float Attack_Range_Mult = 5;

    static void RefreshBalanceFromTable() {}
    void OpenStartUI() {}
    void Bonus_Get() {}
    bool UnitsPanicking() const { return false; }
    float MeteorBottomY() const { return std::numeric_limits<float>::infinity(); }
};

} // namespace qv
