#include "engine/physics/body.h"

#include "engine/physics/collider.h"
#include "engine/physics/collider_index.h"
#include "engine/physics/solver.h"

namespace qv {

REGISTER_COMPONENT(Body)

Vec2 Body::position() const {
    const Vec2 place = node().worldPosition();
    return place == shown_ ? position_ : place;
}

void Body::setPosition(Vec2 position) {
    show(position);
    position_ = previous_ = shown_;
}

void Body::addImpulse(Vec2 impulse) {
    if (!kinematic && mass > 0) velocity += impulse / mass;
}

void Body::setSimulated(bool simulated) {
    if (std::exchange(simulated_, simulated) == simulated) return;
    position_ = previous_ = shown_ = node().worldPosition();
    for (Collider* collider : colliders_)
        if (collider) collider->updatePresence();
}

std::span<const Body::Touch> Body::touches() const {
    return Solver::get().touchesOf(*this);
}

bool Body::touchesAny(const std::function<bool(const Touch&)>& test) const {
    return Solver::get().anyTouchOf(*this, test);
}

bool Body::blockedFrom(Vec2 ahead, float alignment, Layer layer) const {
    return Solver::blockedFrom(*this, ahead, alignment, layer);
}

// Colliders that came before it do not know it yet.
void Body::onCreate() {
    for (const Collider* collider : node().allInChildren<Collider>())
        ColliderIndex::get().noteBodied(*collider);
}

void Body::onEnable() {
    position_ = previous_ = shown_ = node().worldPosition();
    force_ = Vec2(0);
    Solver::get().add(*this);
}

void Body::onDisable() {
    Solver::get().remove(*this);
}

void Body::adoptTeleport() {
    if (node().worldPosition() != shown_) position_ = previous_ = shown_ = node().worldPosition();
}

// The moves of bodies are the most frequent of all, and their colliders the only components that hear them:
// the index is told once that bodies moved, rather than each collider along its node's paths.
void Body::show(Vec2 position) {
    if (position != node().worldPosition()) {
        node().setWorldPositionUntold(position);
        ColliderIndex::noteBodyMoved();
    }
    shown_ = node().worldPosition();
}

} // namespace qv
