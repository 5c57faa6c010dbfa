/*
 * Declares the adventure's screens: components that draw what AdventureSystem holds and keep
 * little beyond the map shown, the pets picked and the handles of running steps. Choice runs
 * downwards, from a type's button to its maps, from a map to the entry popup and from a pet slot
 * to the picker, which hands the pet back to the entry popup. Entries and popups for one map take
 * it through Reload, Open or Show, so that call has to come before their buttons act on the right
 * map.
 */
#pragma once

#include "game/adventure/adventure_system.h"
#include "game/ui/ui_base.h"

namespace qv {

// Named here because the classes below hold Ref members to them. The last four are defined further
// down and refer to one another, so no order of definitions would do without this.
class Image;
class RawImage;
class ProgressBar;
class Text;
class Pet_Item_Demo;
class Adventure_Enter_popup;
class Adventure_Map_info_item;
class Adventure_Map_item;
class Adventure_PetSelect_popup;

// The adventure: expeditions on one tab, relics on the other. The lobby does not offer it.
class PopupAdventure final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupAdventure";

    void Tab_Expedition() { showTab(false); }
    void Tab_Relic() { showTab(true); }

private:
    void showTab(bool relics);

    Ref<Node> Expedition_obj, Relic_obj;
    std::vector<Ref<Node>> TabOn_objs;
    FIELDS_WITH(CommonUIBase, Expedition_obj, Relic_obj, TabOn_objs, Tab_Expedition, Tab_Relic)
};

// The expedition panel: the level, the map picture with the pets at home, the map types and their maps.
class Adventure_Panel final : public Component {
public:
    static inline Adventure_Panel* Instance = nullptr;

    void RenderTexture_Map_Reload();
    void Map_Info_List_Reload(Map_Type type);
    void Map_List_Reload();
    void Exp_Reload();
    void Alert_Reload();
    // Takes the fields of RewardResult in their order, plus the map type, which that struct does
    // not carry. The level and experience are those from before the reward was added.
    void Reward_Popup_Open(Map_Type type, int core, int exp, int beforeLv, int beforeExp);

    // Public because a map's entry refers to the panel and not to this popup, and can reach it
    // through here.
    Ref<Adventure_Enter_popup> enter_popup;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    Ref<Text> Lv_txt, Exp_txt;
    Ref<ProgressBar> Exp_Fill;
    // Shows the map rig's picture: the map, and the pets at home standing on it.
    Ref<RawImage> _fieldRawImage;
    Ref<Node> Adventure_Maplist_popup;
    std::vector<Ref<Adventure_Map_item>> Adventure_Map_list;
    std::vector<Ref<Adventure_Map_info_item>> Adventure_Map_Info_list;
    Ref<Image> MapInfo_Panel_img;
    std::vector<Color> MapInfo_Panel_Colors;
    Ref<Node> Map_Alert_obj, Core_Alert_obj;
    Map_Type shownType_ = Map_Type::Forest;
    FIELDS(Lv_txt, Exp_txt, Exp_Fill, _fieldRawImage, Adventure_Maplist_popup, Adventure_Map_list,
           Adventure_Map_Info_list, enter_popup, MapInfo_Panel_img, MapInfo_Panel_Colors, Map_Alert_obj,
           Core_Alert_obj)
};

// One map type's button.
class Adventure_Map_item final : public Component {
public:
    void Reload();
    void Map_List_Open();

private:
    // Part of the field list, unlike the type in Adventure_Map_info_item, which comes through
    // Reload: a button stands for one fixed type, an entry is reused for whichever type is open.
    Map_Type _type = Map_Type::Forest;
    Ref<Adventure_Panel> adventure_panel;
    Ref<Node> Finished_obj, Locked_obj;
    FIELDS(_type, adventure_panel, Finished_obj, Locked_obj, Map_List_Open)
};

// One map of the chosen type, in whichever of its states.
class Adventure_Map_info_item final : public Component {
public:
    void Reload(Map_Type type, int num);
    void Reload_PetImgs(const std::vector<int>& grades);
    void StopTimer();
    // Adventure_Remain_Duration_return is not clamped: one second after the end it gives minus one
    // second, so a span from there can be negative.
    static std::string FormatDuration(TimeSpan span);

    void Enter_Popup_Open();
    void Adventure_Cancel_onClick();
    void Reward_Get();

private:
    void onDisable() override;
    Step countdown();

    // Daylock_obj has no counterpart in Adventure_Map_Status. Map_Status_return does not look at
    // the weekday, which is a separate question for is_OpenDay_return.
    Ref<Node> Block_obj, EnterAble_obj, Entered_obj, Finish_obj, Daylock_obj;
    std::vector<Ref<Image>> Pet_imgs;
    std::vector<Ref<Node>> Map_img_objs;
    Ref<Image> Core_img;
    Ref<Text> Stage_txt, Time_txt, Remaining_Duration_txt, LvLock_txt;
    Ref<Adventure_Panel> adventure_panel;
    Map_Type _type = Map_Type::Forest;
    int _num = 0;
    StepHandle timer_;
    FIELDS(Block_obj, EnterAble_obj, Entered_obj, Finish_obj, Daylock_obj, Pet_imgs, Map_img_objs, Core_img,
           Stage_txt, Time_txt, Remaining_Duration_txt, LvLock_txt, adventure_panel, Enter_Popup_Open,
           Adventure_Cancel_onClick, Reward_Get)
};

enum class Adventure_PetSlot_Status { Selected, Empty, Locked };

class Adventure_Pet_Slot final : public Component {
public:
    void Reload(Adventure_PetSlot_Status status, int petNum);
    void OnClick();

    int SlotNum = 0;
    Ref<Adventure_Enter_popup> popup;

private:
    Adventure_PetSlot_Status _status = Adventure_PetSlot_Status::Locked;
    Ref<Node> Selected_obj, Empty_obj, Locked_obj;
    Ref<Pet_Item_Demo> pet_item;
    FIELDS(SlotNum, popup, Selected_obj, Empty_obj, Locked_obj, pet_item, OnClick)
};

// Chooses the pets of an expedition and starts it for their tickets.
class Adventure_Enter_popup final : public Component {
public:
    void Open(Map_Type type, int index);
    void AutoSelectBest();
    void Reload();
    static int GradeOf(const Dispatch_Pet& pet);
    void AddPet(const Dispatch_Pet& pet);
    void UnSelectAt(int slot);
    // With two slots open and one pet chosen, 1 < 2 leaves room; with two chosen it does not.
    // While _openCount is still 0 there is no room at all.
    bool HasEmptyOpenSlot() const { return std::ssize(_selected) < _openCount; }
    // Pets are equal when both list and place match, so Owned(2) and Selected(2) are two different
    // pets.
    bool IsAlreadySelected(const Dispatch_Pet& pet) const;
    void OnClick_AdventureStart();
    void Close() { node().setActive(false); }
    void OpenPetSelect();

    const std::vector<Dispatch_Pet>& selected() const { return _selected; }

private:
    Map_Type _type = Map_Type::Forest;
    int _index = 0;
    std::vector<Ref<Node>> Map_img_objs;
    Ref<Text> Stage_txt, Time_txt, Exp_txt, Core_txt, EnterTicket_txt;
    Ref<Adventure_PetSelect_popup> petSelect_popup;
    Ref<Image> RewardCore_img, RewardCore_Panel_img, Enter_Btn_img;
    std::vector<Color> CorePanel_Colors;
    Color Color_EnterAble_txt = Color::rgb(0xffffff), Color_EnterDisable_txt = Color::rgb(0xff4f6d);
    Color Color_EnterAble = Color::rgb(0xffffff), Color_EnterDisable = Color::rgb(0x9a94aa);
    std::vector<Ref<Adventure_Pet_Slot>> Pet_Slot_list;
    // Adventure_Start takes a list of this type and drops repeats, pets that are no longer free
    // and those past MostPets, so fewer may leave than were chosen.
    std::vector<Dispatch_Pet> _selected;
    int _openCount = 0;
    FIELDS(Map_img_objs, Stage_txt, Time_txt, Exp_txt, Core_txt, EnterTicket_txt, petSelect_popup,
           RewardCore_img, RewardCore_Panel_img, Enter_Btn_img, CorePanel_Colors, Color_EnterAble_txt,
           Color_EnterDisable_txt, Color_EnterAble, Color_EnterDisable, Pet_Slot_list, OnClick_AdventureStart,
           Close)
};

class Adventure_PetSelect_Slot final : public Component {
public:
    void Reload(const Dispatch_Pet& pet);
    void OnClick();

    Ref<Adventure_PetSelect_popup> popup;

private:
    Ref<Node> SelectAble_obj, Disable_obj;
    Ref<Pet_Item_Demo> pet_item_demo;
    Dispatch_Pet _pet;
    // Needed beside _pet because Dispatch_Pet has no empty value: a default one reads as the owned
    // pet at place 0.
    bool _hasPet = false, _selectable = false;
    FIELDS(popup, SelectAble_obj, Disable_obj, pet_item_demo, OnClick)
};

// Every equipped slot, then every inventory place.
class Adventure_PetSelect_popup final : public Component {
public:
    void Open();
    void Reload();
    void Pet_Select(const Dispatch_Pet& pet);
    void Close() { node().setActive(false); }

    Ref<Adventure_Enter_popup> enter_popup;

private:
    std::vector<Ref<Adventure_PetSelect_Slot>> Pet_Slot_list;
    FIELDS(enter_popup, Pet_Slot_list, Close)
};

// Gives up a running expedition: its pets come home, and it pays nothing.
class PopupAdventureExit final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupAdventureExit";

    using CommonUIBase::Show;
    // Declaring a Show here hides the base class's own; the using-declaration above keeps those
    // callable.
    static void Show(Map_Type type, int index);
    void Reload(Map_Type type, int index);
    void Cancel();
    // Finishes the expedition now, free: for the developer panel, on no player's layout.
    void Cheat_Clear();

private:
    Map_Type _type = Map_Type::Forest;
    int _index = 0;
    Ref<Text> Reward_Exp_txt, Reward_Core_txt;
    Ref<Image> Reward_Core_img, RewardCore_Panel_img;
    std::vector<Color> CorePanel_Colors;
    FIELDS_WITH(CommonUIBase, Reward_Exp_txt, Reward_Core_txt, Reward_Core_img, RewardCore_Panel_img,
                CorePanel_Colors, Cancel)
};

// What an expedition brought back, with the experience filling its bar.
class PopupAdventureReward final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupAdventureReward";

    // The save already holds the new level and experience once Adventure_Reward_Get has returned,
    // so the starting point of the bar has to be passed in.
    void Reload(Map_Type type, int CoreCount, int ExpCount, int beforeLv, int beforeExp);
    // AdventureSystem::Exp_Need gives 0 at the top level and outside the curve, where experience
    // cannot be divided by the need to get a share of the bar.
    static int Need(int lv);
    void UpdateSliderText(int lv, int exp);
    void OnClick_Exit();

private:
    // The levels to pass are those of Exp_Get. With the built-in curve, 30 gained at level 0 with
    // 40 held spends 10 to reach level 1, and the other 20 count towards the 73 needed there.
    Step sequence(int lv, int exp, int remaining);
    Step bounceIn();
    Step fill(float from, float to, int fromExp, int toExp, int lv);

    Ref<Node> ExpSlider_obj, Endtxt_obj, Exp_obj, Core_obj, Exit_obj, Body_obj;
    Ref<ProgressBar> ExpSlider_Fill;
    Ref<Text> Slider_Lv_txt, Slider_Exp_txt, Reward_Exp_txt, Reward_Core_txt;
    Ref<Image> Reward_Core_img, RewardCore_Panel_img;
    std::vector<Color> CorePanel_Colors;
    float ElementGap = 0.15f, SliderFillDuration = 0.8f, ExitDelay = 0.3f;
    StepHandle sequence_;
    FIELDS_WITH(CommonUIBase, ExpSlider_obj, Endtxt_obj, Exp_obj, Core_obj, Exit_obj, Body_obj,
                ExpSlider_Fill, Slider_Lv_txt, Slider_Exp_txt, Reward_Exp_txt, Reward_Core_txt,
                Reward_Core_img, RewardCore_Panel_img, CorePanel_Colors, ElementGap, SliderFillDuration,
                ExitDelay, OnClick_Exit)
};

// Tickets held, and the time to the next one.
class Adventure_Ticket_UI final : public Component {
public:
    // Ticket_Now just reads the saved count. Tickets that have come due appear in it after
    // Ticket_Refresh has run.
    void Reload();
    // Ticket_Remain_Duration_return does not go below zero, and gives zero as well when the
    // tickets are full.
    static std::string Format_Cooltime(TimeSpan span);

private:
    void onEnable() override;
    Step refreshLoop();

    std::vector<Ref<Text>> Count_txt, Cooltime_txt;
    StepHandle loop_;
    FIELDS(Count_txt, Cooltime_txt)
};

// The four core counts.
class Currency_Core final : public Component {
public:
    void Reload();

private:
    void onCreate() override;
    // Counts may have changed while this was off, so they are read again at each enable.
    void onEnable() override { Reload(); }

    std::vector<Ref<Text>> Core_txt_list;
    FIELDS(Core_txt_list)
};

} // namespace qv
