#pragma once

#include "game/shop/hud_offer_button.h"

#include "game/shop/product_price_binder.h"
#include "game/shop/shop_system.h"
#include "game/ui/ui_base.h"

namespace qv {

class GunItemDemo;
class Text;

// "x" and a value: how much more a pack gives than its price would buy.
class SaleValueLabel final : public Component {
public:
    std::string Value_str;

    void Apply(const std::string& value);
    void Set(int mult) { Apply(std::to_string(mult)); }

private:
    void onStart() override;
    FIELDS(Value_str)
};

// The first sale label under `owner`, inactive ones included.
SaleValueLabel* FirstSaleLabel(const Node& owner);

// One step of the offer popup: its gun, gems, multiplier, price and state.
class ItemStepUp final : public Component {
public:
    int Step_Num = 0;

    void First_Reload();
    void Reload();
    void RefreshPrice();
    void OnClick();

private:
    void onEnable() override;

    Ref<Text> Step_txt, Dia_txt, Locked_txt;
    Ref<GunItemDemo> gun_item;
    Ref<Node> Dia_obj, Dia_Case_obj, Disable_Panel_obj, Disable_Step_obj, Purchased_obj, Purchase_Btn_obj;
    std::optional<ProductPriceBinder> _price;
    FIELDS(Step_txt, Dia_txt, Locked_txt, gun_item, Dia_obj, Dia_Case_obj, Disable_Panel_obj,
           Disable_Step_obj, Purchased_obj, Purchase_Btn_obj, OnClick)
};

class PopupStepUp final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupStepUp";

    InAppPurchaseLocation Location = InAppPurchaseLocation::StepUpBanner;
    void SetLocation(InAppPurchaseLocation location) { Location = location; }
    void Reload();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void OnShowBefore() override;
    void RefreshTime();
    Step ticking();

    Ref<Text> Time_txt;
    Ref<Node> Intro_obj;
    std::vector<Ref<ItemStepUp>> StepUp_Item_list;
    bool _firstReloaded = false;
    FIELDS_WITH(CommonUIBase, Time_txt, Intro_obj, StepUp_Item_list)
};

// The countdown button of the offer, on the lobby or in the gun screen.
class HudStepUpButton final : public HudOfferButton {
public:
    Ref<Node> Price_obj;
    bool inGunPopup = false;

    InAppPurchaseLocation Location() const {
        return inGunPopup ? InAppPurchaseLocation::StepUpBanner : InAppPurchaseLocation::StepUpHud;
    }
    void OnClick() override;

private:
    void watchOffer() override;
    bool shouldShow() const override;
    TimeSpan remaining() const override;
    bool ended() const override;
    void beforeTime() override;
    FIELDS_WITH(HudOfferButton, Price_obj, inGunPopup, OnClick)
};

} // namespace qv
