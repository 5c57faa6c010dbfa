/*
 * Draws the weekly gun shop, one item per slot, and the HUD button that leads to it. The popup
 * refills its items' guns, coins and multipliers when the week index changes, and their remaining
 * counts on every Reload. Reload runs before showing, on WeeklyGunSystem's OnChanged, and from a
 * one-second loop that notices a week ending while the popup is open.
 */
#include "game/shop/popup_weekly_shop.h"

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/project_utility.h"
#include "game/guns/gun_item_demo.h"
#include "game/guns/gun_system.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/popup_step_up.h"
#include "game/shop/weekly_gun_system.h"
#include "game/tables/localize.h"

namespace qv {

REGISTER_COMPONENT(ItemWeeklyGun)
REGISTER_COMPONENT(PopupWeeklyShop)
REGISTER_COMPONENT(HudWeeklyShopButton)

void ItemWeeklyGun::onEnable() {
    // Only subscribes: the first price is written by First_Reload, after Slot_Num has been set.
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { RefreshPrice(); }));
}

void ItemWeeklyGun::First_Reload() {
    const int gun = WeeklyGunSystem::GunOf(Slot_Num);
    if (gun_item && gun >= 0) gun_item->Reload(gun);
    // A negative gun index hides the gun item instead of leaving the previous week's gun on show.
    setActive(gun_item ? &gun_item->node() : nullptr, gun >= 0);
    if (PetCoin_txt) PetCoin_txt->setText(std::to_string(WeeklyGunSystem::PetCoinOf(Slot_Num)));
    // With a multiplier of 0 or less the sale label keeps its earlier text.
    if (const int mult = WeeklyGunSystem::ValueMultOf(Slot_Num); mult > 0)
        if (SaleValueLabel* label = FirstSaleLabel(node())) label->Apply(std::to_string(mult));
    RefreshPrice();
}

void ItemWeeklyGun::RefreshPrice() {
    if (!GameRoot::LoadComplete()) return;
    const int productIdx = WeeklyGunSystem::ProductIdxOf(Slot_Num);
    if (productIdx < 0) return;
    // The empty list names no labels, so the binder looks for price texts under this item.
    if (!_price) _price.emplace(node(), std::vector<Ref<Text>>{});
    _price->Refresh(productIdx);
}

void ItemWeeklyGun::Reload() {
    if (!GameRoot::LoadComplete()) return;
    const int limit = WeeklyGunSystem::LimitOf(Slot_Num), remain = WeeklyGunSystem::RemainCountOf(Slot_Num);
    // Unlimited is a marker value, not a count, so it must not reach the text. A limit of 3 with 1
    // left reads "1 / 3".
    const bool limited = limit != WeeklyGunSystem::Unlimited;
    if (Count_txt) {
        Count_txt->node().setActive(limited);
        if (limited) Count_txt->setText(formatText("{0} / {1}", remain, limit));
    }
    // Unlimited slots are judged by `remain` too, so RemainCountOf must be positive for them to
    // stay buyable.
    setActive(Disable_Panel_obj, remain <= 0);
    setActive(Disable_Step_obj, remain <= 0);
    setActive(PurchaseAble_obj, remain > 0);
}

void ItemWeeklyGun::OnClick() {
    const PopupWeeklyShop* popup = node().findInParents<PopupWeeklyShop>();
    // Outside a PopupWeeklyShop the purchase is reported as coming from the HUD.
    WeeklyGunSystem::Purchase(Slot_Num, popup ? popup->Location : InAppPurchaseLocation::WeeklyShopHud);
}

void PopupWeeklyShop::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    Reload();
}

void PopupWeeklyShop::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(WeeklyGunSystem::OnChanged.subscribe([this] { Reload(); }));
    start(ticking());
}

void PopupWeeklyShop::Reload() {
    if (!GameRoot::LoadComplete() || Item_list.empty()) return;
    // Called before the week index and the counts are read, so that whatever it updates is in
    // place for the rest of this pass.
    WeeklyGunSystem::WeekRefresh();
    // _openedWeek starts at INT_MIN, so the first Reload past the guard fills the items. Later
    // ones do so only on a change, as from week 41 to 42.
    if (const int week = WeeklyGunSystem::WeekIndex(); week != _openedWeek) {
        _openedWeek = week;
        for (size_t i = 0; i < Item_list.size(); ++i)
            if (ItemWeeklyGun* item = Item_list[i].get()) {
                // Must be set before First_Reload, which looks up everything by slot number.
                item->Slot_Num = static_cast<int>(i);
                item->First_Reload();
            }
    }
    RefreshTime();
    for (const Ref<ItemWeeklyGun>& item : Item_list)
        if (item) item->Reload();
}

void PopupWeeklyShop::RefreshTime() {
    if (Time_txt && GameRoot::LoadComplete())
        Time_txt->setText(ProjectUtility::GetRemainTimeString(WeeklyGunSystem::RemainToReset()));
}

Step PopupWeeklyShop::ticking() {
    while (true) {
        // Waits first, as the Reload before showing has already drawn the time.
        co_await realSeconds(1);
        RefreshTime();
        // A week that ended while the popup was open brings its new guns.
        if (GameRoot::LoadComplete() && WeeklyGunSystem::WeekIndex() != _openedWeek) Reload();
    }
}

void HudWeeklyShopButton::watchOffer() {
    whileEnabled(WeeklyGunSystem::OnChanged.subscribe([this] { Reload(); }));
}

bool HudWeeklyShopButton::shouldShow() const {
    return WeeklyGunSystem::ShouldShow();
}

TimeSpan HudWeeklyShopButton::remaining() const {
    return WeeklyGunSystem::RemainToReset();
}

void HudWeeklyShopButton::everySecond() {
    // Lets the week roll over from the HUD too, with the popup closed.
    WeeklyGunSystem::WeekRefresh();
}

void HudWeeklyShopButton::OnClick() {
    WeeklyGunSystem::OpenPopup(InAppPurchaseLocation::WeeklyShopHud);
}

} // namespace qv
