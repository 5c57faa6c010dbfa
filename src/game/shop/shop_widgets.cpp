/*
 * Keeps the purchase buttons and panels in step with ownership, store prices and cooldowns. On
 * enable, a widget draws its current state and subscribes to shop events through whileEnabled. A
 * press goes to ShopSystem::Purchase without callbacks, so the outcome comes back only through
 * those events. Most widgets ask IsPurchased, the VIP ones ask MissionSystem, and the core panel
 * uses a cooldown with its own timer.
 */
#include "game/shop/shop_widgets.h"

#include "base/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/progress/mission_system.h"
#include "game/shop/in_app_purchase_manager.h"

namespace qv {

REGISTER_COMPONENT(Dia_Purchase_Panel)
REGISTER_COMPONENT(Inapp_Purchase_Btn)
REGISTER_COMPONENT(Inapp_Purchase_Panel)
REGISTER_COMPONENT(Inapp_Purchase_Popup)
REGISTER_COMPONENT(RemoveAds_Purchase_BannerReward)
REGISTER_COMPONENT(VIP_Purchase_Ingame)
REGISTER_COMPONENT(VIP_Purchase_popup)
REGISTER_COMPONENT(Core_Purchase_Panel)

namespace {

// Accepts null, since the button references may be left unset.
void enable(Button* button, bool on) {
    if (button) button->setInteractable(on);
}

} // namespace

void ShopWidget::onEnable() {
    RefreshOwned();
    RefreshPrice();
    // Panels for consumables opt out, as owning has no meaning for them. Prices are followed
    // either way.
    if (followsPurchases())
        whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { RefreshOwned(); }));
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { RefreshPrice(); }));
}

void ShopWidget::RefreshPrice() {
    // Built on the first refresh, not with the widget, so that VIP_Purchase_Ingame::onEnable can
    // set priceTexts beforehand.
    if (!_price) _price.emplace(node(), priceTexts);
    // The product is asked for again each time, because for the VIP widget it changes once the
    // pass is owned.
    _price->Refresh(priceProduct());
}

void ShopWidget::Purchase() {
    ShopSystem::Purchase(productIdx, purchaseLocation());
}

// A button that hides itself once its product is owned: only the owned state matters to it.
void Inapp_Purchase_Btn::onEnable() {
    RefreshOwned();
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { RefreshOwned(); }));
}

void Inapp_Purchase_Btn::RefreshOwned() {
    node().setActive(!ShopSystem::IsPurchased(productIdx));
}

void Inapp_Purchase_Panel::RefreshOwned() {
    // Before the boot completes IsPurchased would answer false for everything, so the layout is
    // left as it is.
    if (GameRoot::LoadComplete()) Reload(ShopSystem::IsPurchased(productIdx));
}

void Inapp_Purchase_Panel::Reload(bool owned) {
    setActive(Purchased_obj, owned);
    if (Purchase_Btn) {
        Purchase_Btn->setInteractable(!owned);
        Purchase_Btn->node().setActive(!owned);
    }
    // The button on the panel's own node is only disabled: hiding that node would also hide the
    // owned mark. The comparison skips it when it is Purchase_Btn, which was handled above.
    if (auto* own = node().get<Button>(); own && own != Purchase_Btn.get()) own->setInteractable(!owned);
}

void Inapp_Purchase_Popup::RefreshOwned() {
    const bool owned = ShopSystem::IsPurchased(productIdx);
    // Either the whole popup disappears, or it stays and swaps its two sets of nodes.
    if (hideWhenPurchased) return node().setActive(!owned);
    for (Node* shown : showOnPurchased) setActive(shown, owned);
    for (Node* hidden : hideOnPurchased) setActive(hidden, !owned);
}

void RemoveAds_Purchase_BannerReward::RefreshOwned() {
    node().setActive(!ShopSystem::IsPurchased(productIdx));
}

// With productIdx 12 and upgradeProductIdx 20 this gives 12 until VIP is active and 20 afterwards.
// An upgrade of 0 means that there is none.
int VIP_Purchase_Ingame::TargetProduct() const {
    return upgradeProductIdx > 0 && MissionSystem::is_Vip() ? upgradeProductIdx : productIdx;
}

InAppPurchaseLocation VIP_Purchase_Ingame::purchaseLocation() const {
    return Reclaim_popup ? InAppPurchaseLocation::PopupReclaim : InAppPurchaseLocation::Popup;
}

void VIP_Purchase_Ingame::onEnable() {
    if (Price_txt) priceTexts = {Price_txt};
    RefreshOwned();
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { RefreshOwned(); }));
    // Runs the full refresh, which ends with the price.
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { RefreshOwned(); }));
}

void VIP_Purchase_Ingame::RefreshOwned() {
    const bool owned = isLuxuryPass ? MissionSystem::is_Luxury() : MissionSystem::is_Vip();
    setActive(Purchased_obj, owned);
    enable(Purchase_Btn, !owned);
    if (Purchase_Btn) Purchase_Btn->node().setActive(!owned);
    if (auto* own = node().get<Button>(); own && own != Purchase_Btn.get()) own->setInteractable(!owned);
    // The price follows ownership here because TargetProduct may just have switched to the
    // upgrade.
    RefreshPrice();
}

void VIP_Purchase_Ingame::Purchase() {
    ShopSystem::Purchase(TargetProduct(), purchaseLocation());
}

void VIP_Purchase_popup::RefreshOwned() {
    node().setActive(!MissionSystem::is_Vip());
}

// Replaces the base version: cooldown changes matter here, not ownership. After each change the
// panel is redrawn and the timer decided anew.
void Core_Purchase_Panel::onEnable() {
    whileEnabled(ShopSystem::OnCoreShopChanged.subscribe([this] {
        Refresh();
        startTimer();
    }));
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { RefreshPrice(); }));
    RefreshPrice();
    Refresh();
    startTimer();
}

void Core_Purchase_Panel::Refresh() {
    // A product without a cooldown is always on sale, and its count and time labels are left
    // untouched.
    if (!IsSpecial()) {
        setActive(SoldOut_obj, false);
        enable(purchaseButton, true);
        return;
    }
    const bool available = ShopSystem::IsAvailable(productIdx);
    setActive(SoldOut_obj, !available);
    enable(purchaseButton, available);
    if (count_tmp) count_tmp->setText(available ? "1/1" : "0/1");
    if (remainTime_tmp)
        remainTime_tmp->setText(available ? std::string()
                                          : FormatRemain(ShopSystem::RemainCooldown(productIdx)));
}

// Hours come from the total, so one day, 2 hours, 3 minutes and 4 seconds read "26h 3m 4s".
// Leading zero units are dropped, and a negative span reads "0s".
std::string Core_Purchase_Panel::FormatRemain(TimeSpan remain) {
    if (remain.ticks < 0) remain = {};
    const auto hours = remain.ticks / TimeSpan::ticksPerHour;
    if (hours > 0) return fmt::format("{}h {}m {}s", hours, remain.minutes(), remain.seconds());
    if (remain.minutes() > 0) return fmt::format("{}m {}s", remain.minutes(), remain.seconds());
    return fmt::format("{}s", remain.seconds());
}

void Core_Purchase_Panel::startTimer() {
    // Stopping the old countdown first means that repeated events never leave two running.
    _timerCo.stop();
    if (IsSpecial() && !ShopSystem::IsAvailable(productIdx)) _timerCo = start(countDown());
}

Step Core_Purchase_Panel::countDown() {
    while (IsSpecial() && !ShopSystem::IsAvailable(productIdx)) {
        // The wait comes first because the callers of startTimer have just drawn the panel. The
        // loop ends with the cooldown, and the next purchase starts another.
        co_await realSeconds(1);
        Refresh();
    }
}

void Core_Purchase_Panel::Purchase() {
    // The button's state can be up to a second old, so the cooldown is asked for again.
    if (ShopSystem::IsAvailable(productIdx)) ShopSystem::Purchase(productIdx, InAppPurchaseLocation::Shop);
}

} // namespace qv
