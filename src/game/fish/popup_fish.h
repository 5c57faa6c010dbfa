#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Fish_Draw_Btn;
class Fish_Tank;
class Image;
class New_Fish_UI;
class Text;

// The fish screen: the tank, its bonuses and the two draws.
class PopupFish final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupFish";
    static constexpr Color Color_Disable_Btn = Color::rgb(0xa4a4a4);

    // The pay-out of the rewarded ad. The fish is granted whether or not the screen is still open.
    static void FreeGacha_RewardGet();

    void OnShowBefore() override;
    void OnClick_FreeGacha();
    void OnClick_PremiumGacha();
    void OnClick_DrawInfo();
    // False when the tank is full.
    bool GrantAndShow(bool premium);
    void ShowNewFishPopup(int grade);
    void ReloadAll();

private:
    void onEnable() override;
    void UpdateStatTexts();
    void Gacha_Btn_UI_Reload();

    Ref<Fish_Tank> fishTank;
    Ref<New_Fish_UI> _newFishUI;
    Ref<Image> _adGachaBtn;
    Ref<Node> _adDrawIconObj;
    Ref<Fish_Draw_Btn> premiumPrice;
    Ref<Text> _adGachaCountTxt, _damageTxt, _criPerTxt, _criValTxt;
    FIELDS_WITH(CommonUIBase, fishTank, _newFishUI, _adGachaBtn, _adDrawIconObj, premiumPrice,
                _adGachaCountTxt, _damageTxt, _criPerTxt, _criValTxt, OnClick_FreeGacha, OnClick_PremiumGacha,
                OnClick_DrawInfo)
};

class PopupFishDrawInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupFishDrawInfo";
};

} // namespace qv
