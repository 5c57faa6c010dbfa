#include "game/squad/falling_damage.h"

#include "game/boot/gamemanager.h"
#include "game/squad/battlefield.h"

namespace qv {

bool dealDamage(Collider& collider, const HitDamage& damage, Vec2 point) {
    return Gamemanager::Damage_Collider(collider, damage.amount, point, damage.text, damage.critical);
}

bool FallingDamage::deal(Collider& collider, const HitDamage& full, Vec2 point) const {
    if (Battlefield::inMineRound()) return dealDamage(collider, full, point);
    const Vexnum amount = full.amount * share_;
    if (amount >= 1) return Gamemanager::Damage_Collider(collider, amount, point, full.critical);
    // Below 1 a number shows all its decimals, and most of these are the float's noise.
    return dealDamage(collider, {amount, amount.ToPrecision(2).Vexnum_change(), full.critical}, point);
}

} // namespace qv
