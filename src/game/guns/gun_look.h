/*
 * Turns a gun number into the look its card shows: sprite, grade, name and type, or an empty look
 * if unknown.
 */
#pragma once

#include "game/guns/gun_system.h"
#include "game/merge/item_face.h"

namespace qv {

inline bool isKnownGun(int gunNum) {
    return gunNum >= 0 && gunNum < GunSystem::GunCount();
}

inline ItemLook gunLook(int gunNum) {
    if (!isKnownGun(gunNum)) return {};
    return {GunSystem::GetGunSprite(gunNum), GunSystem::GradeOf(gunNum), GunSystem::gunName(gunNum),
            GunSystem::Gun_Type_str_return(gunNum)};
}

} // namespace qv
