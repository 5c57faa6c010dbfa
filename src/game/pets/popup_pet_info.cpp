/*
 * Shows one pet grade with its look and bonuses; Show opens the popup, and Reload fills its item
 * view and texts.
 */
#include "game/pets/popup_pet_info.h"

#include "engine/ui/text.h"
#include "game/merge/show_or_reload.h"
#include "game/pets/pet_look.h"

namespace qv {

REGISTER_COMPONENT(PopupPetInfo)

void PopupPetInfo::Show(int num) {
    showOrReload<PopupPetInfo>(num);
}

void PopupPetInfo::Reload(int petNum) {
    showItem(node(), petLook(petNum));
    showPetBonuses(petNum, *Money_txt, *Skip_txt);
}

} // namespace qv
