#pragma once

#include "engine/ui/image.h"
#include "game/progress/mission_system.h"
#include "game/ui/ui_base.h"

namespace qv {

class ItemFace;
class ScrollView;
class Text;

// One daily mission: its progress, and a claim or a luxury bonus once it is cleared.
class Mission_Item_UI final : public Component {
public:
    int Mission_Index = 0;

    void First_Reload(int index, Mission_Type type, int exp, std::string_view name, std::string_view explain,
                      bool vip);
    void Value_Reload(int value, int target, RewardStatus_Type status);
    void Reward_Get();
    void Luxury_Bonus_Get();

private:
    int _exp = 0;
    bool _vip = false;
    Ref<Text> Exp_txt, Name_txt, Explain_txt, Value_txt;
    Ref<ProgressBar> Fill;
    Ref<Node> NonClear_obj, GetAble_obj, Get_obj, LuxuryBonus_obj, Luxury_Panel_obj, VIP_Panel_obj,
        VIP_Star_obj;
    Ref<Image> typeIcon;
    FIELDS(Mission_Index, typeIcon, Exp_txt, Name_txt, Explain_txt, Value_txt, Fill, NonClear_obj,
           GetAble_obj, Get_obj, LuxuryBonus_obj, Luxury_Panel_obj, VIP_Panel_obj, VIP_Star_obj, Reward_Get,
           Luxury_Bonus_Get)
};

class Mission_Exp_Slider final : public Component {
public:
    void Reload();
    void Bounce();

private:
    Ref<Text> Lv_txt, Exp_txt;
    Ref<ProgressBar> Fill;
    Ref<Node> bounceRoot;
    FIELDS(Lv_txt, Exp_txt, Fill, bounceRoot)
};

// One reward of one track: gems, cores, a gun or a pet, and the marks of its state.
class Mission_Reward_Item final : public Component {
public:
    Reward_Degree degree = Reward_Degree::Normal;
    int Lv = 0;

    void First_Reload(Reward_Degree track, int slot, MissionReward_Type type, int value);
    void Value_Reload(RewardStatus_Type status, bool sequenceLocked, bool vipLocked);

private:
    Ref<Node> Dia_obj, Gun_obj, Core_obj;
    Ref<Text> Dia_Reward_txt, Core_Reward_txt;
    Ref<ItemFace> face;
    Ref<Node> NonClear_obj, GetAble_obj, Get_obj, Locked_obj, Locked_dim, SequenceLocked_obj,
        SequenceLocked_obj2, AD_Reward_obj;
    FIELDS(degree, Lv, Dia_obj, Gun_obj, Core_obj, Dia_Reward_txt, Core_Reward_txt, face, NonClear_obj,
           GetAble_obj, Get_obj, Locked_obj, Locked_dim, SequenceLocked_obj, SequenceLocked_obj2,
           AD_Reward_obj)
};

// One pass level: the Normal reward above the Epic one.
class Mission_Reward_Slot final : public Component {
public:
    int Lv = 0;

    void First_Reload(int slot);
    void Value_Reload();
    void Normal_Reward_Click();
    void Epic_Reward_Click();

private:
    Ref<Mission_Reward_Item> Normal_Reward_item, Epic_Reward_item;
    Ref<ProgressBar> Fill;
    Ref<Text> Lv_txt;
    Ref<Node> Locked_obj;
    FIELDS(Lv, Normal_Reward_item, Epic_Reward_item, Fill, Lv_txt, Locked_obj, Normal_Reward_Click,
           Epic_Reward_Click)
};

// The season's end and the time until the missions renew.
class Mission_UI final : public Component {
public:
    void SeasonEndReload();

private:
    void onEnable() override;
    void onUpdate() override;

    Ref<Text> SeasonEnd_Date_txt, Mission_Cool_txt;
    FIELDS(SeasonEnd_Date_txt, Mission_Cool_txt)
};

// The new-season offer: without the VIP pass it shows what the Epic track would have paid.
class NewSeason_UI final : public Component {
private:
    void onEnable() override;

    Ref<Node> VIP_Purchase_popup_obj;
    std::vector<Ref<Mission_Reward_Item>> Mission_Reward_Items;
    Ref<Node> Panel_rect;
    float Panel_Y_WithVip = -233, Panel_Y_Alone = 0;
    FIELDS(VIP_Purchase_popup_obj, Mission_Reward_Items, Panel_rect, Panel_Y_WithVip, Panel_Y_Alone)
};

// The daily missions and the season pass.
class PageMission final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageMission";
    static inline PageMission* Instance = nullptr;

    void MissionRewardGet(int index);
    void MissionLuxuryGet(int index);
    void RewardGet(Reward_Degree degree, int Lv, Vec2 from);
    void OnClick_NewSeasonStart();
    void OnClick_NewSeason();
    void OnClick_Vip();
    void ClosePanels();
    // A rewarded ad for a pass slot has paid; the slot is granted even while the page is closed.
    static void Reward_Get_By_Ad();

    void UI_Reload();

private:
    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void Season_Changed();
    void OnRewardGranted(const RewardClaimOutcome& outcome);
    void scrollToSlot(int Lv, bool animated);
    std::optional<float> slotOffset(int Lv) const;
    Step scrollStep(int Lv, bool animated);
    void sortMissionRows();

    Ref<Mission_UI> Mission_UI_Panel;
    std::vector<Ref<Mission_Item_UI>> Mission_Item_UI_List;
    std::vector<Ref<Mission_Reward_Slot>> Mission_Reward_Slot_List;
    Ref<Mission_Exp_Slider> Exp_Slider;
    Ref<Node> Vip_Purchase_Panel_obj, Luxury_Purchase_Panel_obj, NewSeason_Panel_obj,
        NewSeason_Panel_Forced_obj, NewSeason_Btn_obj;
    Ref<ScrollView> Reward_Scroll, Mission_Scroll;
    FIELDS_WITH(CommonUIBase, Mission_UI_Panel, Mission_Item_UI_List, Mission_Reward_Slot_List, Exp_Slider,
                Vip_Purchase_Panel_obj, Luxury_Purchase_Panel_obj, NewSeason_Panel_obj,
                NewSeason_Panel_Forced_obj, NewSeason_Btn_obj, Reward_Scroll, Mission_Scroll,
                OnClick_NewSeasonStart, OnClick_NewSeason, OnClick_Vip, ClosePanels)

    bool is_First_Reload = true;
    StepHandle slotScroll_;
};

} // namespace qv
