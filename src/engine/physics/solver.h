#pragma once

#include "engine/physics/body.h"

class b2Fixture;
class b2World;

namespace qv {

// Moves the bodies. Those with solid colliders go through Box2D; the rest (projectiles) need only a sum.
class Solver {
public:
    static Solver& get();

    Vec2 gravity{0, -20};

    void add(Body& body);
    void remove(Body& body);
    void add(Collider& solid);
    void remove(Collider& solid);

    void step(float seconds);
    void interpolate(float fraction);
    std::span<const Body::Touch> touchesOf(const Body& body);
    bool anyTouchOf(const Body& body, const std::function<bool(const Body::Touch&)>& test) const;
    static bool blockedFrom(const Body& body, Vec2 ahead, float alignment, Layer layer);
    // What Box2D holds, for measuring it against a world of the same bodies. Each body's user data is a
    // number of its own, so that one made anew is told from one that took the place of another.
    const b2World& world() const { return *world_; }
    // Told just before and just after each of Box2D's steps, for measuring them.
    std::function<void(const b2World&, bool after)> watch;

private:
    struct Solid {
        Collider* collider;
        b2Fixture* fixture = nullptr;
        // The collider's transform, from its body's position, when the fixture was made.
        Affine builtFor;
    };

    Solver();
    ~Solver();

    void refit(Solid& solid);
    void dropFixture(Solid& solid);
    void send(const Body& body);
    static bool visitTouches(const Body& body, auto&& visit);
    void drift(Body& body, float seconds) const;

    std::unique_ptr<b2World> world_;
    b2Body* scenery_;
    std::vector<Body*> bodies_;
    std::vector<Solid> solids_;
    std::vector<Body::Touch> touches_;
    std::uintptr_t bodiesMade_ = 0;
};

} // namespace qv
