/*
 * Presents a newly gained gun, using the result of MarkCollected to tell a first time from a
 * repeat.
 */
#include "game/guns/popup_new_gun.h"

#include "game/boot/game_root.h"
#include "game/guns/gun_look.h"
#include "game/merge/show_or_reload.h"

namespace qv {

REGISTER_COMPONENT(PopupNewGun)

void PopupNewGun::Show(int num) {
    if (GameRoot::Instance().gunSystem().MarkCollected(num)) showOrReload<PopupNewGun>(num);
}

void PopupNewGun::ForceShow(int num) {
    // The result is ignored, so a gun already collected is presented too.
    GameRoot::Instance().gunSystem().MarkCollected(num);
    showOrReload<PopupNewGun>(num);
}

void PopupNewGun::Reload(int gunNum) {
    reveal(gunLook(gunNum));
}

} // namespace qv
