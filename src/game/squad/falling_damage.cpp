#include "game/squad/falling_damage.h"

#include "game/boot/gamemanager.h"
#include "game/squad/battlefield.h"

namespace qv {

bool dealDamage(Collider& collider, const HitDamage& damage, Vec2 point) {
    return Gamemanager::Damage_Collider(collider, damage.amount, point, damage.text, damage.critical);
}

bool FallingDamage::deal(Collider& collider, const HitDamage& full, Vec2 point) const {
    if (Battlefield::inMineRound()) return dealDamage(collider, full, point);
    return Gamemanager::Damage_Collider(collider, full.amount * share_, point, full.critical);
}

} // namespace qv
