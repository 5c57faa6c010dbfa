#include "game/squad/gun_type_balance.h"

#include "game/tables/define.h"

namespace qv {
namespace {

float TryGetFloat(const Define& table, const std::string& key, float fallback) {
    return parseFloat(table.GetString(key).value_or("")).value_or(fallback);
}

} // namespace

void GunTypeBalance::RefreshFromTable() {
    const Define* table = Define::Resolve();
    if (!table) return;
    LaserDamageFalloff = TryGetFloat(*table, "gun_laser_damage_falloff", LaserDamageFalloff);
    ReflectDamageFalloff = TryGetFloat(*table, "gun_reflect_damage_falloff", ReflectDamageFalloff);
    BulletTravelRangeMult = TryGetFloat(*table, "gun_bullet_travel_range_mult", BulletTravelRangeMult);
}

} // namespace qv
