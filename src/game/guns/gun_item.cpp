/*
 * Dresses a gun's card in the grid with its look, its squad mark and, for the ad gun, a countdown.
 * dress decides whether the card is the ad gun, and taps, updates and the equip pop go by that
 * until the next dressing.
 */
#include "game/guns/gun_item.h"

#include "base/format.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/guns/gun_look.h"
#include "game/guns/popup_gun_info.h"
#include "game/rebirth/rebirth_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/ui/ui_equip_corners.h"

namespace qv {
namespace {

constexpr float countdownInterval = 0.2f;

GunSystem& guns() {
    return GameRoot::Instance().gunSystem();
}

} // namespace

REGISTER_COMPONENT(Gun_Item)

int Gun_Item::DeployUnitCount() {
    // The unit manager's count wins while there is one; otherwise the rebirth count, at least 1.
    if (Unit_manager::instance) return Unit_manager::instance->EffectiveMaxUnits();
    return GameRoot::LoadComplete() ? std::max(1, RebirthSystem::UnitCount_return()) : 1;
}

void Gun_Item::dress() {
    showItem(node(), gunLook(GunNum()));
    isAdReward_ = guns().Is_AdRewardSlot(ListIndex());
    setActive(AD_Reward_obj, isAdReward_);
    setActive(AD_Line, isAdReward_);
    if (isAdReward_) showAdTime();

    const bool equipped = !isAdReward_ && ListIndex() < DeployUnitCount();
    setActive(Equip_Icon, equipped);
    setActive(Equip_Line, equipped);
}

void Gun_Item::playEquipPop() {
    if (Equip_Corners && !isAdReward_) Equip_Corners->Play();
}

void Gun_Item::tapped() {
    Sound_manager::PlaySfx(SfxType::Button);
    if (isAdReward_)
        guns().AdRewardGun_TryWatch();
    else
        PopupGunInfo::Show(GunNum());
}

void Gun_Item::onUpdate() {
    // Unscaled time keeps the text refreshing at any game speed.
    if (isAdReward_ && (_adTxtTimer += Time::unscaledDelta()) >= countdownInterval) showAdTime();
}

void Gun_Item::showAdTime() {
    _adTxtTimer = 0;
    // Rounded up, so 59.2 seconds reads 01:00 and 00:00 appears only when the time is up.
    const int left = ceilToInt(std::max(0.0, guns().AD_Gun_RemainSec()));
    AD_Time_txt->setText(formatText("{0:00}:{1:00}", left / 60, left % 60));
}

} // namespace qv
