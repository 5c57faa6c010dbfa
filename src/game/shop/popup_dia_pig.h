#pragma once

#include "engine/ui/image.h"
#include "game/ui/ui_base.h"

namespace qv {

class Button;
class Text;

// The gem piggy bank: what it holds, when the next gem comes, and the ad removal that opens or doubles it.
class PopupDiaPig final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupDiaPig";

    void UI_Reload();
    static std::string Description(int amountPerTick);

private:
    void onEnable() override;
    void onUpdate() override;
    void redrawCount();
    void redrawCollectButton();
    void Collect();
    void OpenShop();

    Ref<Node> Locked_obj, Unlock_obj, Remove_Ads_All_obj, Remove_Ads_Forced_obj;
    Ref<Text> CoolTime_txt, Count_txt, DiaValue_txt;
    Ref<Button> _diaGetBtn;
    Ref<Image> _diaGetBtnImg;
    Sprite _getAbleSprite, _getDisableSprite;
    Color _getAbleColor{1, 1, 1, 1}, _getDisableColor{1, 1, 1, 0.7058824f};
    bool is_unlock = false;
    int _getAbleState = -1;
    FIELDS_WITH(CommonUIBase, Locked_obj, Unlock_obj, Remove_Ads_All_obj, Remove_Ads_Forced_obj, CoolTime_txt,
                Count_txt, DiaValue_txt, _diaGetBtn, _diaGetBtnImg, _getAbleSprite, _getDisableSprite,
                _getAbleColor, _getDisableColor, Collect, OpenShop)
};

} // namespace qv
