#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/rebirth/rebirth_upgrade_item.h"
#include "game/shop/product_price_binder.h"

namespace qv {

class Rebirth_FX;

// The rubies, what a rebirth would pay, the ways to start one, and the ruby upgrades.
class Rebirth_Panel_UI final : public Component {
public:
    static constexpr int RebirthSingle_ProductIdx = 21;

    Ref<Node> Rebirth_Btn_obj, Rebirth_Start_Btn_obj;

    void Reload();
    void Rebirth_Popup_Open();
    void closeConfirmation() { Rebirth_Popup_obj->setActive(false); }
    bool Is_RebirthConfirmOpen() const { return Rebirth_Popup_obj && Rebirth_Popup_obj->activeInHierarchy(); }
    void UpgradeRebirth_Start_Btn();
    void UpgradeRebirth_IAP_Purchase_Btn();

    // The ruby text keeps its old amount until the flying rubies land.
    void HoldRubyText() { _holdRubyText = true; }
    void ReleaseRubyText(float delay);
    void ApplyRubyText();
    Node& RubyIconAnchor() const { return _rubyIcon ? *_rubyIcon : Ruby_txt->node(); }

    Rebirth_Upgrade_Item* FindUpgradeItem(int num) const;
    // A negative number unlocks them all.
    void SetUpgradeLockExcept(int keepNum);

private:
    void onEnable() override;
    void onUpdate() override;
    void reloadReward();
    void reloadBoosts();
    void reloadGate();
    void startPlain();
    Rebirth_FX& effect() const;

    Ref<Text> Ruby_txt, Reward_txt, UpgradeReward_txt, Reward_Popup_txt;
    Ref<Text> UpgradeRebirth_Count_txt, UpgradeRebirth_IAP_Count_txt, UpgradeRebirth_Disable_Count_txt;
    std::vector<Ref<Text>> multiplierTexts;
    Ref<Node> _rubyIcon, Rebirth_Popup_obj;
    std::vector<Ref<Rebirth_Upgrade_Item>> Upgrade_item_list;
    Ref<Node> UpgradeRebirth_Able_obj, UpgradeRebirth_IAP_obj, UpgradeRebirth_Disable_obj;
    // Below the stage at which a rebirth pays, the ways to start one are greyed and say where it begins.
    std::vector<Ref<Button>> gatedButtons;
    std::vector<Ref<Node>> rewardLooks;
    std::vector<Ref<Text>> gateTexts;
    std::vector<Ref<Text>> IAP_Price_txts;
    std::optional<ProductPriceBinder> _binder;
    FIELDS(Ruby_txt, Reward_txt, UpgradeReward_txt, Reward_Popup_txt, UpgradeRebirth_Count_txt,
           UpgradeRebirth_IAP_Count_txt, UpgradeRebirth_Disable_Count_txt, multiplierTexts, _rubyIcon,
           Upgrade_item_list, UpgradeRebirth_Able_obj, UpgradeRebirth_IAP_obj, UpgradeRebirth_Disable_obj,
           IAP_Price_txts, Rebirth_Btn_obj, Rebirth_Start_Btn_obj, Rebirth_Popup_obj, Rebirth_Popup_Open,
           closeConfirmation, startPlain, UpgradeRebirth_Start_Btn, UpgradeRebirth_IAP_Purchase_Btn,
           gatedButtons, rewardLooks, gateTexts)

    bool _holdRubyText = false;
    int shownStageValue_ = 0;
};

} // namespace qv
