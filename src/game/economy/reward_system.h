#pragma once

#include "game/economy/reward.h"
#include "game/ui/ui_base.h"

namespace qv {

class RewardSystem {
public:
    void OnCurrencyInsufficient(RewardType) {}
    static UIBase::ShowFlag ToShowFlag(RewardType type) {
        return static_cast<UIBase::ShowFlag>(1 << static_cast<int>(type));
    }
};

} // namespace qv
