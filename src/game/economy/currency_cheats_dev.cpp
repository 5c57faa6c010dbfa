/*
 * Sets the money balance directly at CheatMoneyPrecision, without income bonuses and without
 * adding to Money_Accum.
 */
#include "game/economy/currency_system.h"

namespace qv {

void CurrencySystem::Cheat_SetMoney(const Vexnum& value) {
    setMoney(value.ToPrecision(CheatMoneyPrecision));
}

} // namespace qv
