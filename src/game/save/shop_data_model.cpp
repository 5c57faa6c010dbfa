/*
 * Brings ownership recorded in older forms into BuyInAppIds after a load, adding only ids that are
 * not there yet, so repeated loads create no duplicates.
 */
#include "game/save/shop_data_model.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::pair<bool ShopDataModel::*, std::string_view> LegacyOwnershipMap[] = {
    {&ShopDataModel::IsRemoveAdForced, "quarvell_remove_forced_ads"},
    {&ShopDataModel::IsRemoveAdAll, "quarvell_remove_all_ads"},
    {&ShopDataModel::IsAutoUpgradePack, ShopDataModel::AutoUpgradeProductId},
    {&ShopDataModel::IsBuffPack, "quarvell_buff_pack"},
    {&ShopDataModel::IsDiaPack, "quarvell_dia_pack"},
    {&ShopDataModel::IsMinePack, "quarvell_mine_pack"},
};

} // namespace

void ShopDataModel::OnAfterDeserialize() {
    const auto owns = [&](std::string_view id) { return std::ranges::count(BuyInAppIds, id) > 0; };
    for (const auto& [flag, id] : LegacyOwnershipMap)
        if (this->*flag && !owns(id)) BuyInAppIds.emplace_back(id);
    // The old pack id stays in the list and the current one joins it, so code that looks for
    // either finds it.
    if (owns(AutoUpgradeProductIdLegacy) && !owns(AutoUpgradeProductId))
        BuyInAppIds.emplace_back(AutoUpgradeProductId);
}

} // namespace qv
