/*
 * Keeps colliders listed in the index, and solid ones in the solver too, while they are live and
 * any body they have is simulated. Enabling, disabling and Body::setSimulated all go through
 * updatePresence. A move only marks the collider, and the index works its shape out again at the
 * next refresh.
 */
#include "engine/physics/collider.h"

#include "engine/physics/body.h"
#include "engine/physics/collider_index.h"
#include "engine/physics/solver.h"

namespace qv {

REGISTER_COMPONENT(CircleCollider)
REGISTER_COMPONENT(BoxCollider)
REGISTER_COMPONENT(PolygonCollider)
REGISTER_COMPONENT(EdgeCollider)

Body* Collider::body() const {
    return body_;
}

Shape Collider::worldShape() const {
    Affine transform = node().worldTransform();
    // Unturned at scale 2, a node at (5, 0) with offset (1, 0) puts the origin at (7, 0).
    transform.origin = transform.point(offset_);
    return localShape().transformed(transform);
}

void Collider::onEnable() {
    // A malformed shape fails here, once, and not in every step.
    localShape();
    // Enabling again with the body still held must not list this collider twice.
    if (!body_) {
        body_ = node().findInParents<Body>();
        if (body_) body_->colliders_.emplace_back(this);
    }
    updatePresence();
}

void Collider::onDisable() {
    updatePresence();
}

void Collider::onMoved() {
    if (slot_ >= 0 && !std::exchange(moved_, true)) ColliderIndex::get().noteMoved(*this);
}

void Collider::updatePresence() {
    const bool present = live() && (!body_ || body_->simulated());
    // The slot doubles as the record of presence, so a repeated call changes nothing.
    if (present == (slot_ >= 0)) return;
    if (present)
        ColliderIndex::get().add(*this);
    else
        ColliderIndex::get().remove(*this);
    if (trigger) return;
    if (present)
        Solver::get().add(*this);
    else
        Solver::get().remove(*this);
}

Shape BoxCollider::localShape() const {
    const Vec2 half = size * 0.5f;
    return {4, 0, {-half, Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)}};
}

Shape PolygonCollider::localShape() const {
    // Checked before the copy, which has no bound of its own.
    if (points.size() < 3 || points.size() > Shape::maxPoints)
        fail("a polygon needs 3 to {} points", Shape::maxPoints);
    Shape shape{static_cast<int>(points.size())};
    std::ranges::copy(points, shape.points.begin());
    return shape;
}

} // namespace qv
