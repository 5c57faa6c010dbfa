/*
 * Advances the bodies by fixed steps, mirroring those with solid colliders into a Box2D world and
 * summing the motion of the others directly. A step refits fixtures, sends body state to Box2D,
 * runs it, then reads positions and velocities back. The fields of Body are the master copy
 * between steps, so changes made to them take effect at the next one. Bodies and colliders are
 * held by bare pointer and must be removed before they are destroyed.
 */
#include "engine/physics/solver.h"

#include "engine/physics/collider.h"

#include <box2d/box2d.h>

namespace qv {
namespace {

constexpr int velocityIterations = 8, positionIterations = 3;
// Box2D cannot make a polygon much smaller than this.
constexpr float smallestExtent = 0.05f;

b2Vec2 asB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 asVec2(b2Vec2 v) {
    return {v.x, v.y};
}

// makeFixture stores the collider's address in the user data, so this holds for fixtures made
// there.
Collider* ownerOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// From A toward B, as b2WorldManifold gives it, but without the points: so a pair of circles needs
// neither shape, only the two bodies.
Vec2 normalOf(const b2Contact& contact) {
    const b2Manifold& manifold = *contact.GetManifold();
    const b2Transform& a = contact.GetFixtureA()->GetBody()->GetTransform();
    const b2Transform& b = contact.GetFixtureB()->GetBody()->GetTransform();
    switch (manifold.type) {
    case b2Manifold::e_circles: {
        // Coincident centres give no direction, so a fixed unit vector stands in and nothing is
        // divided by zero.
        b2Vec2 normal(1, 0);
        const b2Vec2 centerA = b2Mul(a, manifold.localPoint),
                     centerB = b2Mul(b, manifold.points[0].localPoint);
        if (b2DistanceSquared(centerA, centerB) > b2_epsilon * b2_epsilon) {
            normal = centerB - centerA;
            normal.Normalize();
        }
        return asVec2(normal);
    }
    case b2Manifold::e_faceA: return asVec2(b2Mul(a.q, manifold.localNormal));
    // This normal belongs to B's face and points toward A, hence the sign.
    case b2Manifold::e_faceB: return -asVec2(b2Mul(b.q, manifold.localNormal));
    }
    return {1, 0};
}

// Compares the summed squares of all differences, so a shift of more than about 0.001 units counts
// as a change.
bool nearlyEqual(const Affine& a, const Affine& b) {
    return lengthSquared(a.xAxis - b.xAxis) + lengthSquared(a.yAxis - b.yAxis) +
               lengthSquared(a.origin - b.origin) <
           1e-6f;
}

b2Fixture* makeFixture(b2Body& body, const Shape& shape, Collider& owner) {
    // These can live on the stack because CreateFixture clones the shape it is given.
    b2CircleShape circle;
    b2EdgeShape edge;
    b2PolygonShape polygon;
    b2Vec2 points[Shape::maxPoints];
    for (int i = 0; i < shape.count; ++i) points[i] = asB2(shape.points[i]);
    const Vec2 extent = shape.bounds().size();

    b2FixtureDef definition;
    if (shape.count == 2) {
        edge.SetTwoSided(points[0], points[1]);
        definition.shape = &edge;
    } else if (shape.count > 2 && std::min(extent.x, extent.y) > smallestExtent) {
        polygon.Set(points, shape.count);
        definition.shape = &polygon;
    } else {
        circle.m_p = points[0];
        circle.m_radius = shape.radius;
        definition.shape = &circle;
    }
    // Friction, layer and meetings are copied here, so a later change to them reaches Box2D only
    // when refit makes the fixture anew.
    definition.friction = owner.friction;
    definition.filter.categoryBits = LayerMask(owner.layer).bits;
    definition.filter.maskBits = LayerMask::metBy(owner.layer).bits;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    return body.CreateFixture(&definition);
}

} // namespace

Solver& Solver::get() {
    // Never torn down, like the scene whose components it holds.
    static Solver& solver = *new Solver;
    return solver;
}

Solver::Solver() : world_(std::make_unique<b2World>(b2Vec2_zero)) {
    world_->SetAllowSleeping(false);
    // Nothing solid covers more than a fraction of its own size in one step.
    world_->SetContinuousPhysics(false);
    // A default definition is a static body at the origin. It carries the fixtures of colliders
    // that have no Body, whose coordinates are therefore world coordinates.
    const b2BodyDef standingStill;
    scenery_ = world_->CreateBody(&standingStill);
}

// Defined here because b2World is only declared in the header, and unique_ptr needs the full type
// to delete it.
Solver::~Solver() = default;

void Solver::add(Body& body) {
    bodies_.push_back(&body);
}

void Solver::remove(Body& body) {
    std::erase(bodies_, &body);
}

void Solver::add(Collider& solid) {
    // The fixture is made by refit at the start of the next step.
    solids_.push_back({&solid});
}

void Solver::remove(Collider& solid) {
    const auto found = std::ranges::find(solids_, &solid, &Solid::collider);
    if (found == solids_.end()) return;
    dropFixture(*found);
    solids_.erase(found);
}

void Solver::dropFixture(Solid& solid) {
    if (!solid.fixture) return;
    b2Body* holder = solid.fixture->GetBody();
    holder->DestroyFixture(std::exchange(solid.fixture, nullptr));
    // A Box2D body lives only as long as it has fixtures, except the shared scenery. Clearing
    // `solid_` hands the Body back to drift until another fixture is made.
    if (holder == scenery_ || holder->GetFixtureList()) return;
    world_->DestroyBody(holder);
    if (Body* body = solid.collider->body()) body->solid_ = nullptr;
}

// Box2D has no scaling, so a shape that changed is made anew.
void Solver::refit(Solid& solid) {
    Collider& collider = *solid.collider;
    Body* body = collider.body();
    const Vec2 origin = body ? body->node().worldPosition() : Vec2(0);
    Affine transform = collider.node().worldTransform();
    // Measured from the body, a collider that merely travels with it keeps the same transform and
    // its fixture: with the body at 3 and the collider at 4, or at 5 and 6, the offset is 1.
    // Without a body the origin is the world's, so any noticeable movement rebuilds the fixture.
    transform.origin -= origin;
    // The flag is cleared before the test, so a rebuild made for another reason does not cause a
    // second one next step.
    const bool reshaped = std::exchange(collider.reshaped_, false);
    if (solid.fixture && !reshaped && nearlyEqual(transform, solid.builtFor)) return;

    // This may destroy the Box2D body along with its last fixture, so it has to come before the
    // check that makes a missing one.
    dropFixture(solid);
    if (body && !body->solid_) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.fixedRotation = true;
        definition.position = asB2(body->position());
        definition.userData.pointer = ++bodiesMade_;
        body->solid_ = world_->CreateBody(&definition);
    }
    const Shape shape = collider.worldShape().transformed({.origin = -origin});
    solid.fixture = makeFixture(body ? *body->solid_ : *scenery_, shape, collider);
    solid.builtFor = transform;
}

void Solver::send(const Body& body) {
    b2Body& solid = *body.solid_;
    // The type goes first, because changing it makes Box2D reset the mass and clear the forces.
    solid.SetType(body.kinematic ? b2_kinematicBody : b2_dynamicBody);
    // The position was read back from Box2D after the last step, so an exact comparison finds only
    // bodies that were moved from outside, and the rest skip the broad-phase update.
    if (asVec2(solid.GetPosition()) != body.position_) solid.SetTransform(asB2(body.position_), 0);
    if (solid.GetMass() != body.mass) {
        // Zero inertia is acceptable because these bodies are made with fixed rotation.
        const b2MassData mass{body.mass, b2Vec2_zero, 0};
        solid.SetMassData(&mass);
    }
    solid.SetLinearVelocity(asB2(body.velocity));
    solid.SetLinearDamping(body.damping);
    solid.SetGravityScale(body.gravityScale);
    solid.ApplyForceToCenter(asB2(body.force_), true);
}

void Solver::drift(Body& body, float seconds) const {
    if (!body.kinematic) {
        body.addImpulse((body.force_ + gravity * body.gravityScale * body.mass) * seconds);
        // Dividing, as Box2D does, slows the body without reversing it however large a
        // non-negative damping is: damping 2 over 0.02 seconds divides by 1.04. The position then
        // uses the new velocity.
        body.velocity /= 1 + seconds * body.damping;
    }
    body.position_ += body.velocity * seconds;
}

void Solver::step(float seconds) {
    // Refitting can create or destroy the `solid_` of a body, so it precedes the loop that sends
    // to it.
    for (Solid& solid : solids_) refit(solid);
    for (Body* body : bodies_) {
        body->adoptTeleport();
        if (body->solid_) send(*body);
    }
    // The scenery body always exists, so a count of 1 means that nothing can move and the step is
    // skipped.
    if (world_->GetBodyCount() > 1) {
        world_->SetGravity(asB2(gravity));
        if (watch) watch(*world_, false);
        world_->Step(seconds, velocityIterations, positionIterations);
        if (watch) watch(*world_, true);
    }
    for (Body* body : bodies_) {
        // Saved before the new position arrives, giving interpolate its starting point.
        body->previous_ = body->position_;
        if (body->solid_) {
            body->position_ = asVec2(body->solid_->GetPosition());
            body->velocity = asVec2(body->solid_->GetLinearVelocity());
        } else if (body->simulated_) {
            drift(*body, seconds);
        }
        // Forces last for one step; whoever wants a steady push must add it again before each.
        body->force_ = Vec2(0);
        body->show(body->position_);
    }
}

void Solver::interpolate(float fraction) {
    for (Body* body : bodies_) {
        body->adoptTeleport();
        // Fraction 0 shows the previous step and 1 the latest: from 2 to 4 at 0.25 shows 2.5. A
        // body that did not move was already shown by step.
        if (body->previous_ != body->position_) body->show(lerp(body->previous_, body->position_, fraction));
    }
}

// Calls `visit` with each touch of the body, in the order of Box2D's contact list, until it returns true.
bool Solver::visitTouches(const Body& body, auto&& visit) {
    for (b2ContactEdge* edge = body.solid_ ? body.solid_->GetContactList() : nullptr; edge;
         edge = edge->next) {
        b2Contact& contact = *edge->contact;
        // The list also holds pairs whose bounding boxes overlap without contact.
        if (!contact.IsTouching()) continue;
        const Vec2 fromAToB = normalOf(contact);
        // The normal is turned to point from the other collider toward this body, whichever side
        // of the contact the body is on.
        const Body::Touch touch = contact.GetFixtureB()->GetBody() == body.solid_
                                      ? Body::Touch{ownerOf(contact.GetFixtureA()), fromAToB}
                                      : Body::Touch{ownerOf(contact.GetFixtureB()), -fromAToB};
        if (visit(touch)) return true;
    }
    return false;
}

// The span views one buffer shared by all bodies, so the next call, for whatever body, overwrites
// it.
std::span<const Body::Touch> Solver::touchesOf(const Body& body) {
    touches_.clear();
    visitTouches(body, [&](const Body::Touch& touch) {
        touches_.push_back(touch);
        return false;
    });
    return touches_;
}

bool Solver::anyTouchOf(const Body& body, const std::function<bool(const Body::Touch&)>& test) const {
    return visitTouches(body, test);
}

// Walks the contacts as visitTouches does, but checks the layer first, so that normals are worked
// out only for the layer asked about.
bool Solver::blockedFrom(const Body& body, Vec2 ahead, float alignment, Layer layer) {
    for (b2ContactEdge* edge = body.solid_ ? body.solid_->GetContactList() : nullptr; edge;
         edge = edge->next) {
        b2Contact& contact = *edge->contact;
        if (!contact.IsTouching()) continue;
        const bool isB = contact.GetFixtureB()->GetBody() == body.solid_;
        if (ownerOf(isB ? contact.GetFixtureA() : contact.GetFixtureB())->layer != layer) continue;
        const Vec2 normal = isB ? normalOf(contact) : -normalOf(contact);
        // The normal points back at the body, so an obstacle straight ahead gives -1. With
        // alignment -0.5, moving right into a wall gives -1 and is blocked, while the floor gives
        // 0 and is not.
        if (dot(normal, ahead) < alignment) return true;
    }
    return false;
}

} // namespace qv
