/*
 * Works out the road's direction and length from its two end points, and finds the ground beneath
 * things. Road caches the axis until an end moves, and its direction, span and progress queries
 * share that cache. GroundTop takes the ground's shapes through Road once a frame and intersects
 * them itself, falling back to a raycast for round ones.
 */
#include "game/battle/road.h"

#include "engine/physics/physics.h"
#include "game/battle/layers.h"

#include <cstring>

namespace qv {

REGISTER_COMPONENT(Road)

Vec2 Road::BasePos() const {
    return Base_trans ? Base_trans->worldPosition() : FallbackBasePos;
}

Vec2 Road::SpawnPos() const {
    const Node* marker = spawnOverride ? spawnOverride.get() : Spawn_trans.get();
    return marker ? marker->worldPosition() : BasePos() + Vec2(30, 60);
}

const Road::Axis& Road::axis() const {
    const Vec2 base = BasePos(), spawn = SpawnPos();
    // To the bit, so that the answers are those of the ends as they are.
    const auto same = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; };
    if (axis_ && same(axis_->base, base) && same(axis_->spawn, spawn)) return *axis_;
    const Vec2 span = base - spawn;
    const float size = length(span);
    // Ends that nearly coincide give no direction, so the road then runs straight down. The span
    // is kept at 1 or more, so callers can divide by it.
    const Vec2 roll = size < 0.01f ? Vec2(0, -1) : span / size;
    return axis_.emplace(Axis{base, spawn, roll, std::max(1.f, dot(base - spawn, roll))});
}

Vec2 Road::RollDir() const {
    return axis().roll;
}

Vec2 Road::DepthDir() const {
    const Vec2 roll = RollDir();
    // The roll is turned rightward first, so the answer is the same side whichever way the road
    // leans.
    return perpendicular(roll.x <= 0 ? -roll : roll);
}

float Road::RoadSpan() const {
    return axis().span;
}

LayerMask Road::GroundMask() {
    // Taken from the collision rules, so any other layer set to meet boulders counts as ground.
    return LayerMask::metBy(Layers::Boulder).without(Layers::Boulder);
}

std::optional<float> Road::GroundRestY(Vec2 center, float radius, Vec2* groundNormal) {
    constexpr float GroundProbeUp = 20, probeLength = 60;
    // Reaches from 20 above the centre to 40 below it, which also finds ground the circle has sunk
    // into.
    const CastHit hit = Physics::raycast(center + Vec2(0, GroundProbeUp), {0, -1}, probeLength, GroundMask());
    if (groundNormal) *groundNormal = hit ? hit.normal : Vec2(0, 1);
    if (!hit) return std::nullopt;
    // On a slope the centre sits more than a radius above the hit: radius 2 and normal.y 0.8 give
    // 2.5. The floor of 0.5 limits this to twice the radius.
    return hit.point.y + radius / std::max(0.5f, hit.normal.y);
}

void Road::ReadShapes(LayerMask layers, std::vector<Shape>& shapes) {
    constexpr float everywhere = 1e6f;
    shapes.clear();
    for (const Collider* collider : Physics::overlapCircleAll(Vec2(0), everywhere, layers))
        shapes.push_back(collider->worldShape());
}

float GroundTop::at(float x) {
    if (readAt_ != Time::frameCount()) read();
    if (!straight_) return cast(x);
    float top = -sky;
    for (const Shape& ground : ground_) {
        // The stretch of the line through x that lies within the shape.
        float low = std::numeric_limits<float>::infinity(), high = -low;
        for (int i = 0; i < ground.count; ++i) {
            const Vec2 a = ground.points[i], b = ground.points[(i + 1) % ground.count];
            if (!(std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x))) continue;
            // A vertical edge would divide by zero in the interpolation, so both its ends count.
            if (a.x == b.x) {
                low = std::min({low, a.y, b.y});
                high = std::max({high, a.y, b.y});
                continue;
            }
            const float y = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
            low = std::min(low, y);
            high = std::max(high, y);
        }
        if (low > sky || high < -sky) continue;
        top = std::max(top, std::min(high, sky));
    }
    return top;
}

void GroundTop::read() {
    readAt_ = Time::frameCount();
    Road::ReadShapes(Road::GroundMask(), ground_);
    // One rounded shape sends the whole frame to the raycast. With no ground at all this is true,
    // and the top is -sky.
    straight_ =
        std::ranges::all_of(ground_, [](const Shape& shape) { return shape.count > 1 && shape.radius == 0; });
}

float GroundTop::cast(float x) const {
    const CastHit ground = Physics::raycast({x, sky}, {0, -1}, 2 * sky, Road::GroundMask());
    return ground ? ground.point.y : -sky;
}

} // namespace qv
