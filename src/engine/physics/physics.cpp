/*
 * Answers cast and overlap queries, and drives the fixed step and the display between steps.
 * ColliderIndex proposes the colliders near a box, forEachHit or forEachOverlap tests their exact
 * shapes, and the public queries differ in what they keep of the results.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider_index.h"
#include "engine/physics/solver.h"

namespace qv {
namespace {

void forEachHit(Vec2 origin, float radius, Vec2 direction, float range, LayerMask mask, auto&& visit) {
    const Vec2 heading = normalized(direction), side = perpendicular(heading);
    // The swept circle covers a capsule, that is a two-point shape with the circle's radius, so
    // its bounds hold all that the cast can touch.
    const Rect path = Shape{2, radius, {origin, origin + heading * range}}.bounds();
    ColliderIndex::get().forEachNear(path, mask, [&](Collider& collider, const Shape& shape) {
        // Most circles in the box around a slanted ray lie well to its side.
        if (shape.count == 1 && std::abs(dot(shape.points[0] - origin, side)) > shape.radius + radius) return;
        if (const auto impact = shape.sweep(origin, radius, heading, range))
            visit(CastHit{*impact, &collider});
    });
}

void forEachOverlap(Vec2 center, float radius, LayerMask mask, auto&& visit) {
    const Shape circle = Shape::circle(center, radius);
    ColliderIndex::get().forEachNear(circle.bounds(), mask, [&](Collider& collider, const Shape& shape) {
        if (shape.overlaps(circle)) visit(collider);
    });
}

} // namespace

CastHit Physics::raycast(Vec2 origin, Vec2 direction, float range, LayerMask mask) {
    CastHit nearest;
    forEachHit(origin, 0, direction, range, mask, [&](const CastHit& hit) {
        if (!nearest || hit.distance < nearest.distance) nearest = hit;
    });
    return nearest;
}

int Physics::circleCast(Vec2 origin, float radius, Vec2 direction, float range, LayerMask mask,
                        std::span<CastHit> hits) {
    size_t count = 0;
    forEachHit(origin, radius, direction, range, mask, [&](const CastHit& hit) {
        // Equal distances keep their order of arrival. Once the buffer is full, a hit no nearer
        // than the last one lands at the end and is dropped; an empty buffer drops them all.
        const auto place = std::ranges::upper_bound(hits.first(count), hit.distance, {}, &CastHit::distance);
        if (place == hits.end()) return;
        count = std::min(count + 1, hits.size());
        // Makes room at `place`, pushing out the farthest hit if the buffer is full: with 2, 5, 9
        // in three slots, a hit at 4 leaves 2, 4, 5.
        std::shift_right(place, hits.begin() + count, 1);
        *place = hit;
    });
    return static_cast<int>(count);
}

int Physics::overlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider*> found) {
    size_t count = 0;
    forEachOverlap(center, radius, mask, [&](Collider& collider) {
        // A full buffer ignores further colliders, so which ones are kept depends on the order of
        // the index, not on distance.
        if (count < found.size()) found[count++] = &collider;
    });
    return static_cast<int>(count);
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider*> found;
    forEachOverlap(center, radius, mask, [&](Collider& collider) { found.push_back(&collider); });
    return found;
}

bool Physics::anyInCircle(Vec2 center, float radius, LayerMask mask) {
    Collider* first[1];
    return overlapCircle(center, radius, mask, first) > 0;
}

void Physics::step() {
    // The bodies move before the triggers are delivered.
    Solver::get().step(Time::fixedDelta);
    ColliderIndex::get().deliverTriggers();
}

void Physics::interpolate() {
    Solver::get().interpolate(Time::fixedStepFraction());
}

} // namespace qv
