/*
 * Simulates shopping for upgrades on its own copy of the levels. BuyAllAffordable spends the
 * caller's money, CalcTimeToNextUpgrade tells how long the income must then run, and RefundBetween
 * prices the levels between two states.
 */
#include "game/offline/offline_upgrades.h"

#include <algorithm>
#include <limits>

namespace qv {

OfflineUpgrades::OfflineUpgrades(const std::vector<int>& levels) {
    // The smaller size bounds the copy, so a list shorter or longer than levels_ is not overrun.
    std::copy_n(levels.begin(), std::min(levels.size(), levels_.size()), levels_.begin());
}

bool OfflineUpgrades::BuyAllAffordable(Vexnum& money) {
    for (bool bought = false;; bought = true) {
        std::optional<Upgrade_type> pick;
        for (const Upgrade_type type : Purchasable)
            if ((!pick || (*this)[type] < (*this)[*pick]) && !isMaxed(type) && priceOf(type) <= money)
                pick = type;
        if (!pick) return bought;
        money -= priceOf(*pick);
        ++levels_[static_cast<size_t>(*pick)];
    }
}

Vexnum OfflineUpgrades::CheapestUpgradePrice() const {
    std::optional<Vexnum> cheapest;
    for (const Upgrade_type type : Purchasable)
        if (!isMaxed(type) && (!cheapest || priceOf(type) < *cheapest)) cheapest = priceOf(type);
    return cheapest.value_or(0);
}

float OfflineUpgrades::CalcTimeToNextUpgrade(const Vexnum& money, const Vexnum& perSecond) const {
    constexpr float year = 365 * 86400;
    const Vexnum price = CheapestUpgradePrice();
    // Tested before the division below, which needs a positive income.
    if (perSecond.sign() <= 0 || price.sign() <= 0) return std::numeric_limits<float>::infinity();
    if (money >= price) return 0;
    // At a price of 500, with 200 in hand and 10 a second, this gives 30 seconds.
    return std::min(static_cast<float>((price - money) / perSecond), year);
}

Vexnum OfflineUpgrades::RefundBetween(const OfflineUpgrades& from, const OfflineUpgrades& to) {
    Vexnum refund = 0;
    // From level 2 to 4 it adds the prices at 2 and 3.
    for (const Upgrade_type type : Purchasable)
        for (int level = from[type]; level < to[type]; ++level)
            refund += UpgradeSystem::PriceAtLv(type, level);
    return refund;
}

} // namespace qv
