#pragma once

#include "game/economy/upgrade_system.h"

namespace qv {

// The levels of the money upgrades during a fast-forward, and how the squad shops for them.
class OfflineUpgrades {
public:
    // Among equal levels the earlier one is bought first.
    static constexpr std::array Purchasable{Upgrade_type::Power, Upgrade_type::Money, Upgrade_type::AtkSpeed};

    // By Upgrade_type; missing ones are 0.
    explicit OfflineUpgrades(const std::vector<int>& levels);

    int operator[](Upgrade_type type) const { return levels_[static_cast<size_t>(type)]; }
    bool operator==(const OfflineUpgrades&) const = default;

    // Always the lowest level that the money reaches. False when it reaches none.
    bool BuyAllAffordable(Vexnum& money);
    // 0 when all are at their maximum.
    Vexnum CheapestUpgradePrice() const;
    // Seconds, at most a year; infinite when there is no income or nothing left to buy.
    float CalcTimeToNextUpgrade(const Vexnum& money, const Vexnum& perSecond) const;
    static Vexnum RefundBetween(const OfflineUpgrades& from, const OfflineUpgrades& to);

private:
    bool isMaxed(Upgrade_type type) const { return (*this)[type] >= UpgradeSystem::MaxLv_return(type); }
    Vexnum priceOf(Upgrade_type type) const { return UpgradeSystem::PriceAtLv(type, (*this)[type]); }

    std::array<int, UpgradeSystem::TypeCount> levels_{};
};

} // namespace qv
