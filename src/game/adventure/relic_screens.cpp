/*
 * Puts relic data on screen: the cards of the tab, the draw panel with its buttons, and the popups
 * for a draw and for one relic. Relic and core events make the tab repaint its cards and then the
 * panel. Clicks run the other way, from a button through the panel's selected core type into
 * RelicSystem, and a successful draw or a tapped face opens a popup. Levels and counts are read
 * through Relic_Info handles to the saved records, so a reload shows the current numbers.
 */
#include "game/adventure/relic_screens.h"

#include "base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/merge/show_or_reload.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_system.h"

#include <algorithm>

namespace qv {
namespace {

RelicSystem* relics() {
    return RelicSystem::Sys();
}

// Saved levels count from 0 and the player sees them from 1, so level 0 reads "Lv.1".
std::string levelText(int lv) {
    return formatText("Lv.{0}", lv + 1);
}

} // namespace

REGISTER_COMPONENT(Relic_Item_Demo)
REGISTER_COMPONENT(Relic_Item)
REGISTER_COMPONENT(Relic_DrawMode_Btn)
REGISTER_COMPONENT(Draw_Relic_Btn)
REGISTER_COMPONENT(Relic_DownPanel)
REGISTER_COMPONENT(Relic_Tab_UI)
REGISTER_COMPONENT(PopupRelicDraw)
REGISTER_COMPONENT(PopupRelicInfo)

std::string_view Relic_Item_Demo::PanelSpriteKey(Core_Type coreType) {
    switch (coreType) {
    case Core_Type::Forest: return "Common_Frame_Relic_Forest";
    case Core_Type::Desert: return "Common_Frame_Relic_Desert";
    case Core_Type::Tundra: return "Common_Frame_Relic_Tundra";
    // ALL, or a value outside the three groups, gets the locked frame, so the key is never empty.
    default: return "Common_Frame_Relic_Locked";
    }
}

void Relic_Item_Demo::Reload(const Relic_Info& info) {
    _info = info;
    // The list is indexed by the number of the Relic_Type, so its order has to follow the enum. At
    // most one picture stays on, and a type past the end of the list hides them all.
    for (int i = 0; i < std::ssize(Relic_Type_objs); ++i)
        setActive(Relic_Type_objs[i].get(), i == static_cast<int>(info.Type));
    if (Core_img) Core_img->sprite = AdventureSystem::Core_sprite_return(static_cast<int>(info.CoreType));
    if (Panel_img) Panel_img->sprite = Sprite::find(PanelSpriteKey(info.CoreType));
}

void Relic_Item_Demo::onClick() {
    // A face that has not been loaded yet has no relic to show, so the tap does nothing.
    if (_info) PopupRelicInfo::Show(*_info);
}

void Relic_Item::Reload(const Relic_Info& info) {
    if (relic_item_demo) relic_item_demo->Reload(info);
    const bool unlocked = info.is_Unlock();
    setActive(Unlock_obj.get(), unlocked);
    setActive(Locked_obj.get(), !unlocked);
    // A locked card dresses its own frame and core, drops the alert and stops here. The level,
    // count and bar keep their earlier content, hidden or not.
    if (!unlocked) {
        if (LockedPanel_img) LockedPanel_img->sprite = Sprite::find(PanelSpriteKey(info.CoreType));
        if (LockedCore_img)
            LockedCore_img->sprite = AdventureSystem::Core_sprite_return(static_cast<int>(info.CoreType));
        setActive(Alert_obj.get(), false);
        return;
    }
    // The price depends on the current level: with the built-in balance, level 3 costs 2 + 3 × 2 =
    // 8 copies.
    const int price = RelicSystem::Relic_UpgradePrice_return(info.Lv());
    Lv_txt->setText(levelText(info.Lv()));
    if (info.Lv() < RelicSystem::MaxLv_return(info.Type)) {
        Count_txt->setText(formatText("{0}/{1}", info.Count(), price));
        // 4 copies against a price of 8 fill half the bar. Surplus copies stop at 1, and a price
        // of 0 or less gives a full bar instead of being divided by.
        Fill->setFraction(price > 0 ? std::min(static_cast<float>(info.Count()) / price, 1.f) : 1);
    } else {
        Count_txt->setText("Max");
        Fill->setFraction(0);
    }
    setActive(Alert_obj.get(), info.Count() >= price);
}

void Relic_DrawMode_Btn::Reload(bool isOn) {
    setActive(On_obj.get(), isOn);
    setActive(Off_obj.get(), !isOn);
}

void Relic_DrawMode_Btn::onClick() {
    // The button does not light itself. The panel stores the type and reloads every mode button,
    // which also turns the former one off.
    if (downPanel) downPanel->DrawMode_Change(_type);
}

// The panel works out whether the draw is affordable. The result only changes colours: a dimmed
// button still takes clicks, and Relic_Draw checks the cores again.
void Draw_Relic_Btn::Reload(bool affordable, const Sprite& icon) {
    if (Panel_img) Panel_img->color = affordable ? Color_Panel_Able : Colo_Paner_Disable;
    if (Core_img) Core_img->sprite = icon;
    if (Price_txt) Price_txt->color = affordable ? Color::rgb(0xffffff) : Color_Price_Disable;
}

void Draw_Relic_Btn::onClick() {
    RelicSystem* system = relics();
    if (!system || !downPanel) return;
    // Too few cores draw nothing, and nothing more happens.
    if (const auto drawn = system->Relic_Draw(downPanel->currentCoreType, DrawCount))
        PopupRelicDraw::Show(*drawn);
}

void Relic_DownPanel::UI_Reload() {
    const int type = static_cast<int>(currentCoreType);
    const int count = AdventureSystem::CoreCount_return(type);
    const Sprite icon = AdventureSystem::Core_sprite_return(type);
    if (Core_img) Core_img->sprite = icon;
    if (Count_txt) Count_txt->setText(std::to_string(count));
    for (int i = 0; i < std::ssize(Draw_Relic_Btn_list); ++i)
        if (Draw_Relic_Btn* button = Draw_Relic_Btn_list[i].get()) {
            // The panel's count for this slot comes first, and the button's own count serves slots
            // past the end of that list. Widening to 64 bits before the multiplication keeps a
            // large count from overflowing. At the built-in price of 20, ten draws need 200 cores.
            const std::int64_t needed =
                std::int64_t{i < std::ssize(DrawCount) ? DrawCount[i] : button->DrawCount} *
                RelicSystem::DrawPrice();
            button->Reload(count >= needed, icon);
        }
    // The position in the list is compared with the core type's number, so the buttons have to be
    // in Core_Type order.
    for (int i = 0; i < std::ssize(DrawMode_Btn_list); ++i)
        if (DrawMode_Btn_list[i]) DrawMode_Btn_list[i]->Reload(i == type);
    for (int i = 0; i < std::ssize(Draw_Percent_txt_list); ++i)
        if (Draw_Percent_txt_list[i]) Draw_Percent_txt_list[i]->setText(Percent_str_return(i));
    // Each alert looks at its own core, whatever is selected, and lights once a single draw is
    // covered: at the built-in price with 20 cores, not with 19.
    for (int i = 0; i < std::ssize(Core_Alert_objs); ++i)
        setActive(Core_Alert_objs[i].get(), AdventureSystem::CoreCount_return(i) >= RelicSystem::DrawPrice());
}

// The texts are fixed. ALL shows 33% for each group; a single core type shows 100% for its own
// group and 0% for the others.
std::string Relic_DownPanel::Percent_str_return(int group) const {
    if (currentCoreType == Core_Type::ALL) return "33%";
    return group == static_cast<int>(currentCoreType) ? "100%" : "0%";
}

void Relic_DownPanel::DrawMode_Change(Core_Type type) {
    currentCoreType = type;
    UI_Reload();
}

void Relic_Tab_UI::onEnable() {
    whileEnabled(RelicSystem::OnRelicChanged().subscribe([this] { UI_Reload(); }));
    whileEnabled(AdventureSystem::OnCoreChanged().subscribe([this] { UI_Reload(); }));
    // Picks up whatever changed before the two subscriptions were in place.
    UI_Reload();
}

void Relic_Tab_UI::UI_Reload() {
    const RelicSystem* system = relics();
    if (!system) return;
    // Card i shows relic i, so the cards have to be in Relic_list order. The shorter list sets the
    // bound: spare cards keep what they had.
    const int shown = std::min<int>(std::ssize(_items), std::ssize(system->Relic_list));
    for (int i = 0; i < shown; ++i)
        if (_items[i]) _items[i]->Reload(system->Relic_list[i]);
    if (_downPanel) _downPanel->UI_Reload();
}

void PopupRelicDraw::Show(const std::vector<Relic_Info>& relics) {
    // The callback holds its own copy of the list and does not depend on the caller's vector.
    showOrReloadWith<PopupRelicDraw>([relics](PopupRelicDraw& popup) { popup.Reload(relics); });
}

void PopupRelicDraw::Reload(const std::vector<Relic_Info>& relics) {
    if (relics.empty()) return;
    // A reveal still in progress has to end first, or its remaining steps could switch on slots or
    // the close button in the middle of the new draw.
    reveal_.stop();
    node().setActive(true);
    setActive(Close_Btn.get(), false);
    if (relics.size() == 1)
        restart(reveal_, singleReveal(relics.front()));
    else
        restart(reveal_, multipleReveal(relics));
    Sound_manager::PlaySfx(SfxType::Purchase);
}

// The relic comes by value because the coroutine goes on after Reload has returned, when a
// reference to the caller's relic could dangle.
Step PopupRelicDraw::singleReveal(Relic_Info relic) {
    for (const auto& element : Relic_Item_obj_List) setActive(element.get(), false);
    if (Relic_Item_Single) Relic_Item_Single->Reload(relic);
    setActive(Relic_Item_obj.get(), true);
    co_await seconds(Single_CloseDelay);
    setActive(Close_Btn.get(), true);
}

Step PopupRelicDraw::multipleReveal(std::vector<Relic_Info> relics) {
    setActive(Relic_Item_obj.get(), false);
    // A slot needs both a face and a node, so the shortest of the three lists bounds the loops.
    // Relics beyond it are already saved, just not shown.
    const int n = std::min({static_cast<int>(relics.size()), static_cast<int>(Relic_Item_List.size()),
                            static_cast<int>(Relic_Item_obj_List.size())});
    for (int i = 0; i < n; ++i)
        if (Relic_Item_List[i]) Relic_Item_List[i]->Reload(relics[i]);
    // Slots past n are cleared too, since a larger draw may have left them on. With the default
    // interval, ten relics take about a second before the close button appears.
    for (const auto& element : Relic_Item_obj_List) setActive(element.get(), false);
    for (int i = 0; i < n; ++i) {
        setActive(Relic_Item_obj_List[i].get(), true);
        Sound_manager::PlaySfx(SfxType::Tick);
        co_await seconds(Multi_Interval);
    }
    setActive(Close_Btn.get(), true);
}

void PopupRelicInfo::Show(const Relic_Info& info) {
    showOrReloadWith<PopupRelicInfo>([info](PopupRelicInfo& popup) { popup.Reload(info); });
}

void PopupRelicInfo::Reload(const Relic_Info& info) {
    _info = info;
    if (relic_item_demo) relic_item_demo->Reload(info);
    Lv_txt->setText(levelText(info.Lv()));
    const int price = RelicSystem::Relic_UpgradePrice_return(info.Lv());
    if (info.Lv() >= RelicSystem::MaxLv_return(info.Type)) {
        Count_txt->setText("Max");
        Fill->setFraction(1);
        if (Upgrade_Btn_img) Upgrade_Btn_img->color = Color_UpgradeDisable;
    } else {
        Count_txt->setText(formatText("{0}/{1}", info.Count(), price));
        Fill->setFraction(
            price > 0 ? std::min(static_cast<float>(info.Count()) / static_cast<float>(price), 1.f) : 1);
        if (Upgrade_Btn_img)
            Upgrade_Btn_img->color = info.Count() >= price ? Color_UpgradeAble : Color_UpgradeDisable;
    }
    // The description is itself a format string, and the coloured value is put into it.
    const std::string value = "<color=yellow>" + RelicSystem::Relic_Value_return(info).Vexnum_change();
    Explain_txt->setText(formatText(RelicSystem::Relic_Explain_return(info), value));
    Name_txt->setText(RelicSystem::Relic_Name_return(info));
    node().setActive(true);
}

void PopupRelicInfo::Relic_Upgrade() {
    RelicSystem* system = relics();
    if (!system || !_info) return;
    // A refused upgrade only changes the sound. _info finds the saved record by index, so the same
    // handle shows the new level and count in the reload that follows.
    Sound_manager::PlaySfx(system->Relic_Upgrade(*_info) ? SfxType::Upgrade : SfxType::Dont);
    Reload(*_info);
}

} // namespace qv
