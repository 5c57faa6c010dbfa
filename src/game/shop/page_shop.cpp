/*
 * Mutes unit shooting while the shop is enabled and redraws every card's purchased state, once on
 * opening and again whenever a purchase change is raised.
 */
#include "game/shop/page_shop.h"

#include "game/shop/shop_widgets.h"
#include "game/squad/unit_manager.h"

namespace qv {

REGISTER_COMPONENT(PageShop)

void PageShop::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { Reload(); }));
    // The squad goes on fighting behind the shop, quietly.
    Unit_manager::is_Shoot_Mute = true;
    Reload();
}

void PageShop::onDisable() {
    CommonUIBase::onDisable();
    Unit_manager::is_Shoot_Mute = false;
}

void PageShop::Reload() {
    // List entries may be null and are skipped.
    for (const Ref<Inapp_Purchase_Panel>& card : _panels)
        if (card) card->Reload(ShopSystem::IsPurchased(card->productIdx));
}

} // namespace qv
