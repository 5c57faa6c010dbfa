/*
 * Drives the gun screen: opening it refreshes the grid and the deploy count, and its buttons draw
 * a gun for Dia or open the draw info and the collection. While it is open, Dia rewards can be
 * sent to an anchor on this screen.
 */
#include "game/guns/popup_gun.h"

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/guns/gun_item.h"
#include "game/guns/gun_system.h"
#include "game/guns/popup_gun_collection.h"
#include "game/guns/popup_new_gun.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupGun)
REGISTER_COMPONENT(PopupGunDrawInfo)

void PopupGun::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    // Lasts until onDisable clears it with the same anchor.
    if (_diaEffectAnchor) RewardSystem::SetDestinationOverride(RewardType::Dia, _diaEffectAnchor);
    GameRoot::Instance().gunSystem().ReloadGunUI();
    _unitCountTxt->setText(std::to_string(Gun_Item::DeployUnitCount()));
}

void PopupGun::onDisable() {
    CommonUIBase::onDisable();
    RewardSystem::ClearDestinationOverride(RewardType::Dia, _diaEffectAnchor);
}

void PopupGun::OnClick_DrawNormal() {
    if (CurrencySystem::Dia() < drawCost) return Sound_manager::PlaySfx(SfxType::Dont);
    const int gun = GameRoot::Instance().gunSystem().DrawRandomGun(0);
    // The draw comes before the payment, so a draw that gives no gun costs nothing.
    if (gun < 0) return;
    CurrencySystem::Lose_Dia(drawCost, CurrencySystem::DiaUse_Type::Gun);
    PopupNewGun::Show(gun);
    Sound_manager::PlaySfx(SfxType::Spawn);
}

void PopupGun::OnClick_DrawInfo() {
    ui().OpenUI<PopupGunDrawInfo>();
}

void PopupGun::OnClick_Collection() {
    ui().OpenUI<PopupGunCollection>();
}

} // namespace qv
