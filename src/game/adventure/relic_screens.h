/*
 * Declares the widgets of the relic tab and its two popups. The tab holds the cards and the panel,
 * the panel holds the mode and draw buttons, and the buttons refer back to the panel for the
 * selected core type. Reload methods push state down to the widgets, while click handlers pass the
 * player's choice up.
 */
#pragma once

#include "game/adventure/relic_system.h"
#include "game/ui/ui_base.h"

namespace qv {

class Image;
class ProgressBar;
class Text;
// Declared ahead because the buttons refer to the panel and the panel refers to the buttons.
class Relic_DownPanel;

// A relic's face: its picture, its core and its frame. A tap shows the relic's details.
class Relic_Item_Demo final : public Component {
public:
    void Reload(const Relic_Info& info);
    static std::string_view PanelSpriteKey(Core_Type coreType);
    void onClick();

private:
    // Empty until the first Reload; a tap does nothing until then.
    std::optional<Relic_Info> _info;
    // One node for each Relic_Type, in enum order.
    std::vector<Ref<Node>> Relic_Type_objs;
    Ref<Image> Core_img, Panel_img;
    FIELDS(Relic_Type_objs, Core_img, Panel_img, onClick)
};

// One relic's card on the relic tab.
class Relic_Item final : public Component {
public:
    void Reload(const Relic_Info& info);
    // Forwards to the face's mapping, so locked and unlocked cards choose their frame by the same
    // rule.
    static std::string_view PanelSpriteKey(Core_Type coreType) {
        return Relic_Item_Demo::PanelSpriteKey(coreType);
    }

private:
    Ref<Relic_Item_Demo> relic_item_demo;
    Ref<Text> Lv_txt, Count_txt;
    Ref<ProgressBar> Fill;
    // After a Reload either Unlock_obj or Locked_obj is on, never both. Alert_obj is off on a
    // locked card.
    Ref<Node> Unlock_obj, Locked_obj, Alert_obj;
    Ref<Image> LockedPanel_img, LockedCore_img;
    FIELDS(relic_item_demo, Lv_txt, Count_txt, Fill, Unlock_obj, Locked_obj, Alert_obj, LockedPanel_img,
           LockedCore_img)
};

// Chooses the core type to draw with. It changes its look only when the panel reloads it.
class Relic_DrawMode_Btn final : public Component {
public:
    void Reload(bool isOn);
    void onClick();

private:
    // Has to agree with the button's place in the panel's list, because the panel lights buttons
    // by position.
    Core_Type _type = Core_Type::Forest;
    Ref<Relic_DownPanel> downPanel;
    Ref<Node> On_obj, Off_obj;
    FIELDS(_type, downPanel, On_obj, Off_obj, onClick)
};

// Draws DrawCount relics with the core type selected on the panel at the moment of the click.
class Draw_Relic_Btn final : public Component {
public:
    void Reload(bool affordable, const Sprite& icon);
    void onClick();

    // Public because the panel reads it to price a button that its own count list does not reach.
    int DrawCount = 1;

private:
    Ref<Relic_DownPanel> downPanel;
    Ref<Image> Panel_img, Core_img;
    Ref<Text> Price_txt;
    Color Color_Panel_Able = Color::rgb(0xffffff), Colo_Paner_Disable = Color::rgb(0xb5b0c2),
          Color_Price_Disable = Color::rgb(0xff4f6d);
    FIELDS(DrawCount, downPanel, Panel_img, Core_img, Price_txt, Color_Panel_Able, Colo_Paner_Disable,
           Color_Price_Disable, onClick)
};

// Which cores to spend, and the two draws.
class Relic_DownPanel final : public Component {
public:
    void UI_Reload();
    std::string Percent_str_return(int group) const;
    void DrawMode_Change(Core_Type type);

    // The draw buttons read this when clicked. DrawMode_Change sets it and repaints; a bare write
    // leaves the old selection on screen until the next UI_Reload.
    Core_Type currentCoreType = Core_Type::Forest;

private:
    std::vector<Ref<Relic_DrawMode_Btn>> DrawMode_Btn_list;
    std::vector<Ref<Draw_Relic_Btn>> Draw_Relic_Btn_list;
    Ref<Image> Core_img;
    Ref<Text> Count_txt;
    std::vector<Ref<Text>> Draw_Percent_txt_list;
    std::vector<Ref<Node>> Core_Alert_objs;
    // Parallel to Draw_Relic_Btn_list and used for pricing, while a click draws the button's own
    // DrawCount, so the two have to agree.
    std::vector<int> DrawCount{1, 10};
    FIELDS(currentCoreType, DrawMode_Btn_list, Draw_Relic_Btn_list, Core_img, Count_txt,
           Draw_Percent_txt_list, Core_Alert_objs, DrawCount)
};

// The relic tab of the adventure.
class Relic_Tab_UI final : public Component {
public:
    void UI_Reload();

private:
    void onEnable() override;

    std::vector<Ref<Relic_Item>> _items;
    Ref<Relic_DownPanel> _downPanel;
    FIELDS(_items, _downPanel)
};

// Turns over the relics of a draw.
class PopupRelicDraw final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupRelicDraw";

    static void Show(const std::vector<Relic_Info>& relics);
    void Reload(const std::vector<Relic_Info>& relics);

private:
    // Both reveals take copies, since they run on after Reload has returned.
    Step singleReveal(Relic_Info relic);
    Step multipleReveal(std::vector<Relic_Info> relics);

    Ref<Relic_Item_Demo> Relic_Item_Single;
    std::vector<Ref<Relic_Item_Demo>> Relic_Item_List;
    Ref<Node> Relic_Item_obj, Close_Btn;
    // Parallel to Relic_Item_List: entry i is the node switched on to reveal face i.
    std::vector<Ref<Node>> Relic_Item_obj_List;
    // In seconds: the wait before the close button after a single relic, and the pause after each
    // relic of a larger draw.
    float Single_CloseDelay = 0.3f, Multi_Interval = 0.1f;
    // Kept so that a new Reload can stop the reveal before it.
    StepHandle reveal_;
    FIELDS_WITH(CommonUIBase, Relic_Item_Single, Relic_Item_List, Relic_Item_obj, Close_Btn,
                Relic_Item_obj_List, Single_CloseDelay, Multi_Interval)
};

// One relic's details, with its upgrade.
class PopupRelicInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupRelicInfo";

    using CommonUIBase::Show;
    // Would hide the base's Show without the using-declaration above.
    static void Show(const Relic_Info& info);
    void Reload(const Relic_Info& info);
    void Relic_Upgrade();

private:
    // Empty until the first Reload; Relic_Upgrade does nothing without it.
    std::optional<Relic_Info> _info;
    Ref<Relic_Item_Demo> relic_item_demo;
    Ref<Text> Name_txt, Lv_txt, Count_txt, Explain_txt;
    Ref<ProgressBar> Fill;
    Ref<Image> Upgrade_Btn_img;
    Color Color_UpgradeAble = Color::rgb(0xffffff), Color_UpgradeDisable = Color::rgb(0x9a94aa);
    FIELDS_WITH(CommonUIBase, relic_item_demo, Name_txt, Lv_txt, Count_txt, Explain_txt, Fill,
                Upgrade_Btn_img, Color_UpgradeAble, Color_UpgradeDisable, Relic_Upgrade)
};

} // namespace qv
