#pragma once

#include "engine/physics/layer.h"
#include "engine/scene/component.h"

namespace qv {

// The straight slope from the spawn point down to the house, in world units.
class Road : public Component {
public:
    static constexpr Vec2 FallbackBasePos{-100, 0};

    Ref<Node> Spawn_trans, Base_trans;
    FIELDS(Spawn_trans, Base_trans)
    // A side round's own spawn point.
    Ref<Node> spawnOverride;

    Vec2 BasePos() const;
    Vec2 SpawnPos() const;
    Vec2 RollDir() const;
    // Across the road, toward its far side.
    Vec2 DepthDir() const;
    float RoadSpan() const;
    // How far down from the spawn point.
    float progressOf(Vec2 point) const { return dot(point - SpawnPos(), RollDir()); }

    static LayerMask GroundMask();
    // The height at which a circle would rest on the ground below it; empty where there is no ground.
    static std::optional<float> GroundRestY(Vec2 center, float radius, Vec2* groundNormal = nullptr);
};

} // namespace qv
