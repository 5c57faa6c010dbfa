#pragma once

namespace qv {

// Tuning that holds for every gun of a type. Read at each shot.
struct GunTypeBalance {
    // Each further target of a beam, and each further bounce, takes this share of the one before.
    static inline float LaserDamageFalloff = 0.55f, ReflectDamageFalloff = 0.7f;
    // A projectile travels this many attack ranges.
    static inline float BulletTravelRangeMult = 1.25f;

    // A key that is missing or unreadable leaves its value as it is.
    static void RefreshFromTable();
};

} // namespace qv
