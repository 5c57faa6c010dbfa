/*
 * Names the kinds of sound effect that a sound entry or a play call can refer to. The macro below
 * repeats the list, so a new kind has to be added in both places.
 */
#pragma once

#include "base/fields.h"

namespace qv {

enum class SfxType {
    Pop,
    Button,
    Spawn,
    Fusion,
    Upgrade,
    Dont,
    Rebirth,
    Purchase,
    Shoot,
    Select,
    Enter,
    Win,
    Fail,
    UnSelect,
    Tick,
    // In the order of the gun types.
    Shoot_Single,
    Shoot_Shotgun,
    Shoot_Explosive,
    Shoot_Pierce,
    Shoot_Laser,
    Shoot_Missile,
    Shoot_Reflect,
};
ENUM_NAMES(SfxType, Pop, Button, Spawn, Fusion, Upgrade, Dont, Rebirth, Purchase, Shoot, Select, Enter, Win,
           Fail, UnSelect, Tick, Shoot_Single, Shoot_Shotgun, Shoot_Explosive, Shoot_Pierce, Shoot_Laser,
           Shoot_Missile, Shoot_Reflect)

} // namespace qv
