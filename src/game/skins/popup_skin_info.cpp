/*
 * Shows one skin at a time and lets the player buy it, wear it or page to its neighbours. Reload
 * fixes the current skin number and redraws everything from the skin system, and the price part is
 * redrawn alone when the gem balance changes. Purchase and Skin_Select act on that number and
 * redraw only after success.
 */
#include "game/skins/popup_skin_info.h"

#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/merge/show_or_reload.h"
#include "game/skins/skin_system.h"
#include "game/sound/sound_manager.h"

namespace qv {
namespace {

SkinSystem& skins() {
    return GameRoot::Instance().skinSystem();
}

} // namespace

REGISTER_COMPONENT(PopupSkinInfo)

void PopupSkinInfo::Show(int num) {
    showOrReload<PopupSkinInfo>(num);
}

void PopupSkinInfo::onEnable() {
    // Gems can change while the popup is open, which may switch the price colour and the buy
    // button.
    whileEnabled(CurrencySystem::DiaRx.subscribe([this](int) { reloadPurchase(); }));
}

void PopupSkinInfo::Reload(int num) {
    // Clamps both the stored number and the parameter, so the list access below stays in range:
    // one step past the last skin shows the last skin again.
    _skinNum = num = std::clamp(num, 0, SkinSystem::SkinCount - 1);
    Cat_img->sprite = Shadow_img->sprite = Locked_img->sprite = SkinSystem::GetSkinSprite(num);
    backdrop->color = SkinSystem::skinColor(num);
    Before_Btn_obj->setActive(num > 0);
    Next_Btn_obj->setActive(num < SkinSystem::SkinCount - 1);

    const Skin_info& bonus = skins().Skin_list[num];
    Num_txt->setText(std::to_string(num + 1));
    nameText->setText(SkinSystem::skinName(num));
    Damage_txt->setText(fmt::format("+{}%", bonus.Damage));
    Speed_txt->setText(fmt::format("+{}%", bonus.Speed));
    Money_txt->setText(fmt::format("+{}%", bonus.Money));

    // At most one of the buy button, the select button and the worn mark shows: not owned, owned
    // but not worn, or owned and worn.
    const bool owned = skins().is_Unlock(num), worn = skins().Selected_num() == num;
    setActive(Locked_img, !owned);
    Purchase_Btn_obj->setActive(!owned);
    Select_Btn_obj->setActive(owned && !worn);
    Selected_obj->setActive(owned && worn);
    reloadPurchase();
}

void PopupSkinInfo::reloadPurchase() {
    const int price = skins().Price_return(_skinNum);
    // A balance equal to the price is enough.
    const bool affordable = CurrencySystem::Dia() >= price;
    gemsText->setText(std::to_string(CurrencySystem::Dia()));
    Price_txt->setText(std::to_string(price));
    Price_txt->color = affordable ? Color() : Color_Disable;
    Purchase_Btn->setInteractable(affordable);
}

void PopupSkinInfo::Purchase() {
    // A refused purchase changes nothing here and plays no effect.
    if (!skins().TryPurchase(_skinNum)) return;
    Sound_manager::PlaySfx(SfxType::Purchase);
    sparkles->emit(18);
    celebrate();
}

void PopupSkinInfo::Skin_Select() {
    if (!skins().TrySelect(_skinNum)) return;
    Sound_manager::PlaySfx(SfxType::Select);
    celebrate();
}

void PopupSkinInfo::celebrate() {
    // Redraws first, so the new owned or worn state is already visible during the animation.
    Reload();
    Node& portrait = *Cat_img->node().parent();
    // Finishes tweens still running on the portrait, so quick repeats don't stack their punches.
    completeTweens(portrait);
    punchScale(portrait, Vec2(0.18f), 0.4f, 6, 0.5f).unscaled();
}

} // namespace qv
