#pragma once

#include "game/shop/product_price_binder.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// Offers the removal of forced ads. No game path opens it: the mode switch only ever hides it.
class PopupAdsRemoveForced final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupAdsRemoveForced";

    static void SetShown(bool show);

private:
    void onEnable() override;
    void RefreshOwned();
    void RefreshPrice();
    void Purchase();

    Ref<Node> Purchase_Btn_obj, Purchased_obj;
    int productIdx = 6;
    std::vector<Ref<Text>> priceTexts;
    std::optional<ProductPriceBinder> _price;
    FIELDS_WITH(CommonUIBase, Purchase_Btn_obj, Purchased_obj, productIdx, priceTexts, Purchase)
};

} // namespace qv
