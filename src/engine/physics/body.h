#pragma once

#include "engine/physics/layer.h"
#include "engine/scene/component.h"

#include <functional>

class b2Body;

namespace qv {

class Collider;

// Moves its node by a velocity in every fixed step, and never turns it. Between steps the node shows an
// interpolated position. Moving the node by hand teleports the body.
class Body : public Component {
public:
    // Goes by its velocity alone: no gravity, no force, and nothing pushes it.
    bool kinematic = false;
    float gravityScale = 1, damping = 0, mass = 1;
    FIELDS(kinematic, gravityScale, damping, mass)

    Vec2 velocity{0};

    // As of the last step or teleport.
    Vec2 position() const;
    void setPosition(Vec2 position);

    void addImpulse(Vec2 impulse);
    // Acts through the next step.
    void addForce(Vec2 force) { force_ += force; }

    // While off, the body stands still and neither contacts nor queries see its colliders.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    struct Touch {
        Collider* other;
        // From the other collider toward this body.
        Vec2 normal;
    };
    // What its solid colliders rested against in the last step. Good until the next call on any body.
    std::span<const Touch> touches() const;
    // Whether any of those passes the test, taken in the same order; it stops at the first that does.
    bool touchesAny(const std::function<bool(const Touch&)>& test) const;
    // Whether any of those is with a collider of `layer` and has a normal whose dot product with `ahead`
    // is below `alignment`. Only the touches of that layer have their normals worked out.
    bool blockedFrom(Vec2 ahead, float alignment, Layer layer) const;

private:
    friend class Collider;
    friend class Solver;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void adoptTeleport();
    void show(Vec2 position);

    std::vector<Ref<Collider>> colliders_;
    Vec2 position_{0}, previous_{0}, shown_{0}, force_{0};
    bool simulated_ = true;
    // Only while it has a solid collider; the solver owns it.
    b2Body* solid_ = nullptr;
};

} // namespace qv
