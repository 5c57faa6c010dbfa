/*
 * Shows one gun's look, description, damage and attack speed. Show lets only known gun numbers
 * through, which Reload relies on because at() throws for an index outside the list.
 */
#include "game/guns/popup_gun_info.h"

#include "engine/ui/text.h"
#include "game/guns/gun_look.h"
#include "game/merge/show_or_reload.h"
#include "game/squad/gun_assets.h"
#include "game/tables/localize.h"

namespace qv {

REGISTER_COMPONENT(PopupGunInfo)

void PopupGunInfo::Show(int num) {
    if (isKnownGun(num)) showOrReload<PopupGunInfo>(num);
}

void PopupGunInfo::Reload(int gunNum) {
    const Gun_Info& gun = GunSystem::Gun_list().at(gunNum);
    showItem(node(), gunLook(gunNum));
    // The key is built from the type's name, as in Gun_REFLECT_Ex. An unknown type clears the
    // text, so none stays from the gun shown before.
    Explain_txt->setText(isKnown(gun.type) ? localize(fmt::format("Gun_{}_Ex", enumName(gun.type))) : "");
    Damage_txt->setText(std::to_string(gun.Damage));
    Speed_txt->setText(formatText("{0}s", gun.AtkSpeed));
}

} // namespace qv
