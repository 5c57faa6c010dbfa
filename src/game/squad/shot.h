#pragma once

#include "engine/physics/layer.h"
#include "engine/scene/geometry.h"
#include "game/squad/unit_stats.h"

namespace qv {

// One pull of a trigger. Every pellet, blast and bounce that comes of it shares its damage roll.
struct Shot {
    int gunNum = 0;
    const Gun_Info& gun;
    HitDamage damage;
    LayerMask enemyLayer;
    Vec2 muzzle{0}, aimPoint{0};
    // Degrees to either side.
    float spread = 0;
    float range = 0, lifetimeScale = 1;

    // By the gun's type. False when there was no projectile to be had.
    bool fire() const;
};

} // namespace qv
