/*
 * Fills gun cards that stand outside the grid, on enable or when given a gun.
 */
#include "game/guns/gun_item_demo.h"

#include "game/boot/game_root.h"
#include "game/guns/gun_look.h"
#include "game/guns/popup_gun_info.h"
#include "game/tables/localize.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(GunItemDemo)
REGISTER_COMPONENT(GunGradeDemo)

void GunGradeDemo::onEnable() {
    if (GameRoot::LoadComplete()) showItem(node(), {.grade = grade, .type = localize("Gun_Merge_Random")});
}

void GunItemDemo::Reload(int gunNum) {
    // Kept even before loading is complete: onEnable reloads from it.
    GunNum = gunNum;
    if (gunNum >= 0 && GameRoot::LoadComplete()) showItem(node(), gunLook(gunNum));
}

void GunItemDemo::Touch() {
    if (!GameRoot::LoadComplete() || !isKnownGun(GunNum)) return;
    // The number is copied, so the callback does not depend on this card.
    ui().OpenUI<PopupGunInfo>([gun = GunNum](PopupGunInfo& popup) { popup.Reload(gun); });
}

} // namespace qv
