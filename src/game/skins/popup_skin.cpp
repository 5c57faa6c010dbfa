/*
 * Shows a card for each skin and the bonus totals. Each card gets its number and sprite once on
 * creation, while everything that depends on ownership or selection is redrawn by ReloadAll, both
 * before the popup shows and whenever the skin system reports a change. Tapping a card opens
 * PopupSkinInfo for its number.
 */
#include "game/skins/popup_skin.h"

#include "game/boot/game_root.h"
#include "game/skins/popup_skin_info.h"
#include "game/skins/skin_system.h"

namespace qv {

REGISTER_COMPONENT(Skin_Item_UI)
REGISTER_COMPONENT(PopupSkin)

void Skin_Item_UI::First_Reload(int num) {
    num_ = num;
    Cat_img->sprite = Shadow_img->sprite = SkinSystem::GetSkinSprite(num);
}

void Skin_Item_UI::Reload() {
    const SkinSystem& skins = GameRoot::Instance().skinSystem();
    const bool owned = skins.is_Unlock(num_);
    Selected_obj->setActive(skins.Selected_num() == num_);
    Locked_obj->setActive(!owned);
    backdrop->color = SkinSystem::skinColor(num_);
    price->setText(std::to_string(skins.Price_return(num_)));
}

void Skin_Item_UI::Touch() {
    PopupSkinInfo::Show(num_);
}

void PopupSkin::onCreate() {
    CommonUIBase::onCreate();
    // A card's position in the list is its skin number, so reordering the cards changes which skin
    // each one shows.
    for (int num = 0; num < std::ssize(_items); ++num) _items[num]->First_Reload(num);
}

void PopupSkin::onEnable() {
    whileEnabled(GameRoot::Instance().skinSystem().OnSkinChanged.subscribe([this] { ReloadAll(); }));
}

void PopupSkin::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    ReloadAll();
}

void PopupSkin::ReloadAll() {
    for (const auto& item : _items) item->Reload();
    // The totals include a base of 100, so 135 is shown as +35%.
    _damageAccumTxt->setText(fmt::format("+{}%", SkinSystem::Damage_Accum() - 100));
    _speedAccumTxt->setText(fmt::format("+{}%", SkinSystem::Speed_Accum() - 100));
    _moneyAccumTxt->setText(fmt::format("+{}%", SkinSystem::Money_Accum() - 100));
}

} // namespace qv
