#pragma once

#include "base/fields.h"
#include "base/vexnum.h"

namespace qv {

enum class RewardType { None, Money, Dia, Ruby, PetCoin };
ENUM_NAMES(RewardType, None, Money, Dia, Ruby, PetCoin)

enum class RewardEffectSize { Full, Small };

struct Reward {
    RewardType type = RewardType::None;
    Vexnum amount;
    // For money: pay exactly the amount, without the income rule.
    bool isRaw = false;
};

} // namespace qv
