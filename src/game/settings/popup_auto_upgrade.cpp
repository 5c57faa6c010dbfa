/*
 * Redraws the popup from the purchase and the saved switch when it is enabled, when a purchase
 * changes and after each flip.
 */
#include "game/settings/popup_auto_upgrade.h"

#include "game/settings/setting_system.h"
#include "game/shop/page_shop.h"
#include "game/shop/shop_system.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupAutoUpgrade)

void PopupAutoUpgrade::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { Reload(); }));
    Reload();
}

void PopupAutoUpgrade::OnClick_OpenShop() {
    Hide();
    ui().OpenUI<PageShop>();
}

void PopupAutoUpgrade::switchTo(bool on) {
    // The save holds the disabled state, so switching on stores false.
    SettingSystem::setAutoDisable(!on);
    Reload();
}

void PopupAutoUpgrade::Reload() {
    const bool owned = ShopSystem::Is_AutoUpgrade_Pack(), disabled = SettingSystem::is_AutoDisable();
    setActive(NonPurchase_obj, !owned);
    setActive(Purchase_obj, owned);
    setActive(On_obj, !disabled);
    setActive(Off_obj, disabled);
}

} // namespace qv
