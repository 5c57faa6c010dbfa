#pragma once

#include "engine/physics/layer.h"
#include "engine/physics/shape.h"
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
    float progressOf(Vec2 point) const {
        const Axis& axis = this->axis();
        return dot(point - axis.spawn, axis.roll);
    }

    static LayerMask GroundMask();
    // The world shapes of every collider of those layers, over the whole of any stage, into a kept vector.
    static void ReadShapes(LayerMask layers, std::vector<Shape>& shapes);
    // The height at which a circle would rest on the ground below it; empty where there is no ground.
    static std::optional<float> GroundRestY(Vec2 center, float radius, Vec2* groundNormal = nullptr);

private:
    // Asked thousands of times a frame: what follows from the two ends is worked out again only when
    // one of them has moved.
    struct Axis {
        Vec2 base, spawn, roll;
        float span;
    };
    const Axis& axis() const;

    mutable std::optional<Axis> axis_;
};

// The top of the ground under an x, as something falling from the sky meets it: what rubble lands on, asked
// for hundreds of times a frame. The ground's polygons and edges are read once a frame and cut straight
// through; ground of any rounder shape is left to the physics' raycast.
class GroundTop {
public:
    static constexpr float sky = 100;

    // Between -sky and sky: the sky itself where the ground reaches above it, -sky where there is none.
    float at(float x);

private:
    void read();
    float cast(float x) const;

    std::int64_t readAt_ = -1;
    std::vector<Shape> ground_;
    bool straight_ = true;
};

} // namespace qv
