#include "game/shop/shop_system.h"

#include "game/boot/game_root.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/tables/shop_tables.h"

namespace qv {
namespace {

constexpr int featureRewardType = 4;

const ShopDataModel* savedShop() {
    return GameRoot::LoadComplete ? UserDataSystem::find<ShopDataModel>() : nullptr;
}

bool owns(const ShopDataModel& shop, const ShopProductData& product) {
    return std::ranges::count(shop.BuyInAppIds, product.product_id) > 0;
}

bool grants(const ShopProductData& product, ShopFeature feature) {
    for (std::size_t i = 0; i < std::min(product.reward_type.size(), product.reward_idx.size()); ++i)
        if (product.reward_type[i] == featureRewardType && product.reward_idx[i] == static_cast<int>(feature))
            return true;
    return false;
}

} // namespace

bool ShopSystem::HasFeature(ShopFeature feature) {
    const ShopDataModel* shop = savedShop();
    return shop && !shop->BuyInAppIds.empty() &&
           std::ranges::any_of(ShopProduct::get().DataList, [&](const ShopProductData& product) {
               return grants(product, feature) && owns(*shop, product);
           });
}

bool ShopSystem::IsPurchased(int productIdx) {
    const ShopDataModel* shop = savedShop();
    const ShopProductData* product = shop ? ShopProduct::get().GetData(productIdx) : nullptr;
    return product && owns(*shop, *product);
}

int ShopSystem::PurchaseCount() {
    const ShopDataModel* shop = savedShop();
    return shop ? shop->PurchaseCount : 0;
}

} // namespace qv
