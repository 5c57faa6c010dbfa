/*
 * Two shortcuts that change skin state directly, then recompute the bonus totals and raise the
 * change event.
 */
#include "game/skins/skin_system.h"

namespace qv {

void SkinSystem::CheatUnlockAll() {
    Skin_Unlock().assign(SkinCount, true);
    RecalcAccums();
    OnSkinChanged.raise();
}

void SkinSystem::CheatSetValueZero(bool zero) {
    is_skinValueZero = zero;
    RecalcAccums();
    OnSkinChanged.raise();
}

} // namespace qv
