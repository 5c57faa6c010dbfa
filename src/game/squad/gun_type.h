#pragma once

#include "base/fields.h"

namespace qv {

enum class GunType { SINGLE, SHOTGUN, EXPLOSIVE, PIERCE, LASER, MISSILE, REFLECT };
ENUM_NAMES(GunType, SINGLE, SHOTGUN, EXPLOSIVE, PIERCE, LASER, MISSILE, REFLECT)

// A table may hold any number in a type's place.
constexpr bool isKnown(GunType type) {
    return type >= GunType::SINGLE && type <= GunType::REFLECT;
}

} // namespace qv
