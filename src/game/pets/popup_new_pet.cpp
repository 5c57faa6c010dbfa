/*
 * Presents a newly obtained grade once: MarkCollected records it and answers true the first time,
 * and Reload fills the popup.
 */
#include "game/pets/popup_new_pet.h"

#include "game/boot/game_root.h"
#include "game/merge/show_or_reload.h"
#include "game/pets/pet_look.h"
#include "game/pets/pet_system.h"

namespace qv {

REGISTER_COMPONENT(PopupNewPet)

void PopupNewPet::Show(int num) {
    if (GameRoot::Instance().petSystem().MarkCollected(num)) showOrReload<PopupNewPet>(num);
}

void PopupNewPet::Reload(int petNum) {
    reveal(petLook(petNum));
}

} // namespace qv
