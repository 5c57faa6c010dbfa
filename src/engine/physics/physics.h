#pragma once

#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace qv {

// From inside a collider the distance is 0 and the point is the origin.
struct CastHit : Shape::Impact {
    Collider* collider = nullptr;

    explicit operator bool() const { return collider; }
};

// Queries see triggers as well as solid colliders, each where its node is now.
namespace Physics {

// The nearest hit. Directions need not have unit length.
CastHit raycast(Vec2 origin, Vec2 direction, float range, LayerMask mask);
// Fills the buffer with the nearest hits, nearest first, and returns their number.
int circleCast(Vec2 origin, float radius, Vec2 direction, float range, LayerMask mask,
               std::span<CastHit> hits);

// Fills the buffer and returns the number found.
int overlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider*> found);
std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, LayerMask mask);
bool anyInCircle(Vec2 center, float radius, LayerMask mask);

// For the frame loop.
void step();
void interpolate();

} // namespace Physics
} // namespace qv
