#pragma once

#include "base/date.h"
#include "game/save/data_model.h"
#include "game/save/saved_array.h"

namespace qv {

struct ShopDataModel : RootDataModel<ShopDataModel> {
    static constexpr std::string_view key = "ShopDataModel";
    static constexpr std::string_view AutoUpgradeProductId = "quarvell_autoupgrade_pack_2";
    static constexpr std::string_view AutoUpgradeProductIdLegacy = "quarvell_autoupgrade_pack";

    // Ownership in an older layout: written back unchanged, and turned into BuyInAppIds at every load.
    bool IsRemoveAdForced = false;
    bool IsRemoveAdAll = false;
    bool IsAutoUpgradePack = false;
    bool IsBuffPack = false;
    bool IsDiaPack = false;
    bool IsMinePack = false;

    int PurchaseCount = 0;
    // Oldest first.
    std::vector<std::string> ProcessedTxnIds;
    int DiaPigDiaNow = 0;
    // Game clock.
    DateTime DiaPigLastTickTime;
    // Both local.
    DateTime LastDailyCorePurchase;
    DateTime LastWeeklyCorePurchase;
    int MineTicketUseCount = 0;
    std::vector<std::string> BuyInAppIds;
    SavedArray<bool> StepUpPurchased;
    // Game clock.
    DateTime StepUpStartTime;
    SavedArray<int> WeeklyGunPurchaseCounts;
    int WeeklyGunWeekIndex = 0;
    SavedArray<std::int64_t> PlusPackPurchaseTime;

    void OnAfterDeserialize() override;
};

} // namespace qv
