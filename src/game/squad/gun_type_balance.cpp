/*
 * Copies tuning values from the define table into static fields.
 */
#include "game/squad/gun_type_balance.h"

#include "game/economy/balance.h"
#include "game/tables/define.h"

namespace qv {

void GunTypeBalance::RefreshFromTable() {
    const Define* table = Define::Resolve();
    if (!table) return;
    const auto values = readBalance<Balance::GunType>(*table);
    // The fallback is the current value, so a key that is absent from a later refresh keeps what
    // was last read.
    LaserDamageFalloff = values.LaserDamageFalloff.value_or(LaserDamageFalloff);
    ReflectDamageFalloff = values.ReflectDamageFalloff.value_or(ReflectDamageFalloff);
    BulletTravelRangeMult = values.BulletTravelRangeMult.value_or(BulletTravelRangeMult);
}

} // namespace qv
