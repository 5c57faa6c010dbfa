/*
 * Declares the popup for a single skin, whose state is just the number of the skin on show.
 * Paging, buying and selecting all lead back to Reload, which redraws from that number.
 */
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/flourishes.h"
#include "game/ui/ui_base.h"

namespace qv {

// One skin, to buy or to wear.
class PopupSkinInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupSkinInfo";

    using CommonUIBase::Show;
    // Would hide the inherited overloads of the same name without the using declaration above.
    static void Show(int num);
    void Reload(int num);
    // Redraws the current skin, for use after its state has changed.
    void Reload() { Reload(_skinNum); }

    // Needs no bounds check in either direction, because Reload(int) clamps the number.
    void Panel_Next() { Reload(_skinNum + 1); }
    void Panel_Before() { Reload(_skinNum - 1); }
    void Purchase();
    void Skin_Select();

private:
    void onEnable() override;
    // Redraws only the balance, the price and the buy button, not the rest of the skin.
    void reloadPurchase();
    void celebrate();

    Ref<Image> Cat_img, Shadow_img, Locked_img, backdrop;
    Ref<Node> Next_Btn_obj, Before_Btn_obj, Purchase_Btn_obj, Select_Btn_obj, Selected_obj;
    Ref<Text> Num_txt, Damage_txt, Speed_txt, Money_txt, Price_txt, nameText, gemsText;
    Ref<Button> Purchase_Btn;
    Ref<UISparkles> sparkles;
    // Price colour while the balance is too low.
    Color Color_Disable;
    FIELDS_WITH(CommonUIBase, Cat_img, Shadow_img, Locked_img, backdrop, Next_Btn_obj, Before_Btn_obj,
                Purchase_Btn_obj, Select_Btn_obj, Selected_obj, Num_txt, Damage_txt, Speed_txt, Money_txt,
                Price_txt, nameText, gemsText, Purchase_Btn, sparkles, Color_Disable, Panel_Next,
                Panel_Before, Purchase, Skin_Select)

    int _skinNum = 0;
};

} // namespace qv
