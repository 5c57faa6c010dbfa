#pragma once

#include "engine/scene/component.h"

namespace qv {

// The game has no hunt mode yet, so no scene holds this and `instance` is empty.
class Monster_manager : public Component {
public:
    static inline Ref<Monster_manager> instance;
    static inline float Attack_Range_Mult = 1;

    static void RefreshBalanceFromTable() {}
    void OpenStartUI() {}
    void Game_Exit() {}
    void Bonus_Get() {}
    bool UnitsPanicking() const { return false; }
    Node* MonsterHead() const { return nullptr; }
    void Notify_UnitControlled() {}
};

} // namespace qv
