#pragma once

#include "game/merge/merge_card.h"

namespace qv {

class Text;
class UIEquipCorners;

// A gun's card in the grid. The offered ad gun shows a countdown, and a tap on it asks for the ad.
class Gun_Item final : public MergeCard {
public:
    // The squad's size: the slots below it are deployed, the rest are the reserve.
    static int DeployUnitCount();

    int GunNum() const { return item(); }
    bool IsAdReward() const { return isAdReward_; }
    void playEquipPop();

private:
    void dress() override;
    void tapped() override;
    void onUpdate() override;
    void showAdTime();

    Ref<Node> Equip_Icon, Equip_Line, AD_Reward_obj, AD_Line;
    Ref<UIEquipCorners> Equip_Corners;
    Ref<Text> AD_Time_txt;
    FIELDS_WITH(MergeCard, Equip_Icon, Equip_Line, AD_Reward_obj, AD_Line, Equip_Corners, AD_Time_txt)

    bool isAdReward_ = false;
    float _adTxtTimer = 0;
};

} // namespace qv
