#pragma once

#include "game/shop/hud_offer_button.h"

#include "game/shop/product_price_binder.h"
#include "game/shop/shop_system.h"
#include "game/ui/ui_base.h"

#include <climits>

namespace qv {

class GunItemDemo;
class Text;

// One slot of the weekly gun shop: this week's gun, its pet coins, multiplier, price and what is left.
class ItemWeeklyGun final : public Component {
public:
    int Slot_Num = 0;

    void First_Reload();
    void Reload();
    void RefreshPrice();
    void OnClick();

private:
    void onEnable() override;

    Ref<GunItemDemo> gun_item;
    Ref<Text> PetCoin_txt, Count_txt;
    Ref<Node> Disable_Panel_obj, Disable_Step_obj, PurchaseAble_obj;
    std::optional<ProductPriceBinder> _price;
    FIELDS(gun_item, PetCoin_txt, Count_txt, Disable_Panel_obj, Disable_Step_obj, PurchaseAble_obj, OnClick)
};

class PopupWeeklyShop final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupWeeklyShop";

    InAppPurchaseLocation Location = InAppPurchaseLocation::WeeklyShopHud;
    void SetLocation(InAppPurchaseLocation location) { Location = location; }
    void Reload();

private:
    void onEnable() override;
    void OnShowBefore() override;
    void RefreshTime();
    Step ticking();

    Ref<Text> Time_txt;
    std::vector<Ref<ItemWeeklyGun>> Item_list;
    int _openedWeek = INT_MIN;
    FIELDS_WITH(CommonUIBase, Time_txt, Item_list)
};

// The lobby's button to the weekly gun shop, with the time until the reset.
class HudWeeklyShopButton final : public HudOfferButton {
public:
    void OnClick() override;

private:
    void watchOffer() override;
    bool shouldShow() const override;
    TimeSpan remaining() const override;
    void everySecond() override;
    FIELDS_WITH(HudOfferButton, OnClick)
};

} // namespace qv
