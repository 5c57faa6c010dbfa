/*
 * Offers one product, the removal of forced ads, and swaps its buy button for a purchased mark
 * once that is owned. Enabling subscribes to purchase and product events, then draws both at once,
 * so events raised earlier are not missed.
 */
#include "game/shop/popup_ads_remove_forced.h"

#include "game/boot/game_root.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/shop_system.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupAdsRemoveForced)

void PopupAdsRemoveForced::SetShown(bool show) {
    if (!GameRoot::GetInstance() || !UISystem::exists()) return;
    auto* popup = ui().GetUI<PopupAdsRemoveForced>();
    const bool shown = popup && popup->node().activeInHierarchy();
    if (show && !shown) ui().OpenUI<PopupAdsRemoveForced>();
    // `shown` is true only for a non-null popup, so this call needs no null test.
    if (!show && shown) popup->Hide();
}

void PopupAdsRemoveForced::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { RefreshOwned(); }));
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { RefreshPrice(); }));
    RefreshOwned();
    RefreshPrice();
}

void PopupAdsRemoveForced::RefreshOwned() {
    const bool owned = ShopSystem::is_ADremove_Force();
    setActive(Purchase_Btn_obj, !owned);
    setActive(Purchased_obj, owned);
}

void PopupAdsRemoveForced::RefreshPrice() {
    // Built on first use and kept, so the label search runs once per popup.
    if (!_price) _price.emplace(node(), priceTexts);
    _price->Refresh(productIdx);
}

void PopupAdsRemoveForced::Purchase() {
    if (ShopSystem::is_ADremove_Force()) return;
    logInfo("[IAP] buying the forced-ads removal from its popup");
    ShopSystem::Purchase(productIdx, InAppPurchaseLocation::Popup);
}

} // namespace qv
