#pragma once

#include "engine/scene/geometry.h"
#include "game/squad/unit_stats.h"

namespace qv {

class Collider;

// False when the collider belongs to no damage target.
bool dealDamage(Collider& collider, const HitDamage& damage, Vec2 point);

// The damage of a beam or a bouncing shot, which weakens from target to target except in the mine.
class FallingDamage {
public:
    bool deal(Collider& collider, const HitDamage& full, Vec2 point) const;
    void weaken(float falloff) { share_ *= falloff; }

private:
    float share_ = 1;
};

} // namespace qv
