/*
 * Draws an inventory card from its pet number and opens the pet's info popup on a tap.
 */
#include "game/pets/pet_item.h"

#include "game/pets/pet_look.h"
#include "game/pets/pet_place.h"
#include "game/pets/popup_pet_info.h"
#include "game/sound/sound_manager.h"

namespace qv {

REGISTER_COMPONENT(Pet_Item)

void Pet_Item::dress() {
    showItem(node(), petLook(PetNum()));
    // The lock is looked up by place, not by pet number, since two pets of one grade can differ in
    // it.
    setActive(Lock_obj, PetPlace::owned(ListIndex()).isLocked());
}

void Pet_Item::tapped() {
    PopupPetInfo::Show(PetNum());
    Sound_manager::PlaySfx(SfxType::Button);
}

} // namespace qv
