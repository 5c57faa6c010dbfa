#include "game/battle/road.h"

#include "engine/physics/physics.h"
#include "game/battle/layers.h"

namespace qv {

REGISTER_COMPONENT(Road)

Vec2 Road::BasePos() const {
    return Base_trans ? Base_trans->worldPosition() : FallbackBasePos;
}

Vec2 Road::SpawnPos() const {
    const Node* marker = spawnOverride ? spawnOverride.get() : Spawn_trans.get();
    return marker ? marker->worldPosition() : BasePos() + Vec2(30, 60);
}

Vec2 Road::RollDir() const {
    const Vec2 span = BasePos() - SpawnPos();
    const float size = length(span);
    return size < 0.01f ? Vec2(0, -1) : span / size;
}

Vec2 Road::DepthDir() const {
    const Vec2 roll = RollDir();
    return perpendicular(roll.x <= 0 ? -roll : roll);
}

float Road::RoadSpan() const {
    return std::max(1.f, progressOf(BasePos()));
}

LayerMask Road::GroundMask() {
    return LayerMask::metBy(Layers::Boulder).without(Layers::Boulder);
}

std::optional<float> Road::GroundRestY(Vec2 center, float radius, Vec2* groundNormal) {
    constexpr float GroundProbeUp = 20, probeLength = 60;
    const CastHit hit = Physics::raycast(center + Vec2(0, GroundProbeUp), {0, -1}, probeLength, GroundMask());
    if (groundNormal) *groundNormal = hit ? hit.normal : Vec2(0, 1);
    if (!hit) return std::nullopt;
    return hit.point.y + radius / std::max(0.5f, hit.normal.y);
}

} // namespace qv
