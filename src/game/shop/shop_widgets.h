#pragma once

#include "game/shop/product_price_binder.h"
#include "game/shop/shop_system.h"

namespace qv {

class Button;
class Text;

// What every purchase widget shares: its product, its price labels and the events it follows while active.
class ShopWidget : public Component {
public:
    int productIdx = 0;
    std::vector<Ref<Text>> priceTexts;

    void RefreshPrice();
    // The button handler.
    virtual void Purchase();

protected:
    void onEnable() override;
    // Shown and hidden by what the player owns.
    virtual void RefreshOwned() {}
    virtual InAppPurchaseLocation purchaseLocation() const { return InAppPurchaseLocation::Shop; }
    virtual int priceProduct() const { return productIdx; }
    virtual bool followsPurchases() const { return true; }

    std::optional<ProductPriceBinder> _price;
    FIELDS(productIdx, priceTexts, Purchase)
};

// A consumable: gems, pet coins, a bundle.
class Dia_Purchase_Panel final : public ShopWidget {
protected:
    bool followsPurchases() const override { return false; }
};

// Shown only while its product is not owned.
class Inapp_Purchase_Btn final : public ShopWidget {
protected:
    void onEnable() override;
    void RefreshOwned() override;
};

class Inapp_Purchase_Panel final : public ShopWidget {
public:
    Ref<Button> Purchase_Btn;
    Ref<Node> Purchased_obj;

    void Reload(bool owned);

protected:
    void RefreshOwned() override;
    FIELDS_WITH(ShopWidget, Purchase_Btn, Purchased_obj)
};

class Inapp_Purchase_Popup final : public ShopWidget {
public:
    bool hideWhenPurchased = true;
    std::vector<Ref<Node>> showOnPurchased, hideOnPurchased;

protected:
    void RefreshOwned() override;
    InAppPurchaseLocation purchaseLocation() const override { return InAppPurchaseLocation::Banner; }
    FIELDS_WITH(ShopWidget, hideWhenPurchased, showOnPurchased, hideOnPurchased)
};

class RemoveAds_Purchase_BannerReward final : public ShopWidget {
public:
    RemoveAds_Purchase_BannerReward() { productIdx = 7; }

protected:
    void RefreshOwned() override;
    InAppPurchaseLocation purchaseLocation() const override { return InAppPurchaseLocation::BannerReward; }
};

// The VIP pass, or its luxury upgrade once the pass is owned.
class VIP_Purchase_Ingame final : public ShopWidget {
public:
    int upgradeProductIdx = 0;
    bool isLuxuryPass = false;
    Ref<Text> Price_txt;
    bool Reclaim_popup = false;
    Ref<Button> Purchase_Btn;
    Ref<Node> Purchased_obj;

    VIP_Purchase_Ingame() { productIdx = 12; }
    void Purchase() override;
    int TargetProduct() const;

protected:
    void onEnable() override;
    void RefreshOwned() override;
    int priceProduct() const override { return TargetProduct(); }
    InAppPurchaseLocation purchaseLocation() const override;
    FIELDS_WITH(ShopWidget, upgradeProductIdx, isLuxuryPass, Price_txt, Reclaim_popup, Purchase_Btn,
                Purchased_obj)
};

class VIP_Purchase_popup final : public ShopWidget {
public:
    // An InAppPurchaseLocation.
    int location = static_cast<int>(InAppPurchaseLocation::Banner);

    VIP_Purchase_popup() { productIdx = 12; }

protected:
    void RefreshOwned() override;
    InAppPurchaseLocation purchaseLocation() const override {
        return static_cast<InAppPurchaseLocation>(location);
    }
    FIELDS_WITH(ShopWidget, location)
};

// A product with a cooldown: sold out until its clock runs down.
class Core_Purchase_Panel final : public ShopWidget {
public:
    Ref<Node> SoldOut_obj;
    Ref<Text> count_tmp, remainTime_tmp;
    Ref<Button> purchaseButton;

    bool IsSpecial() const { return ShopSystem::IsCooldownProduct(productIdx); }
    void Refresh();
    void Purchase() override;
    static std::string FormatRemain(TimeSpan remain);

protected:
    void onEnable() override;

private:
    void startTimer();
    Step countDown();

    StepHandle _timerCo;
    FIELDS_WITH(ShopWidget, SoldOut_obj, count_tmp, remainTime_tmp, purchaseButton)
};

} // namespace qv
