#include "bare_world.h"

#include "engine/scene/time.h"

#include <box2d/box2d.h>

namespace qv::bench {
namespace {

constexpr int velocityIterations = 8, positionIterations = 3;
// A copy has none of the game's breaks and drops, so its pile thins out as it rolls on: after 50 steps it
// touches a third less than the game's does. So it is made anew after this many. Its first step makes every
// contact, which the game's world never does at once, and is left out.
constexpr int stepsPerCopy = 10;

struct Copy {
    b2Body* body;
    b2Vec2 velocity;
};

std::vector<Copy> copyBodies(const b2World& from, b2World& to) {
    std::vector<Copy> copies;
    for (const b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef definition;
        definition.type = body->GetType();
        definition.position = body->GetPosition();
        definition.linearVelocity = body->GetLinearVelocity();
        definition.linearDamping = body->GetLinearDamping();
        definition.gravityScale = body->GetGravityScale();
        definition.fixedRotation = body->IsFixedRotation();
        b2Body* copy = to.CreateBody(&definition);
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef shape;
            shape.shape = fixture->GetShape();
            shape.friction = fixture->GetFriction();
            shape.density = fixture->GetDensity();
            shape.filter = fixture->GetFilterData();
            copy->CreateFixture(&shape);
        }
        if (definition.type != b2_staticBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        copies.push_back({copy, definition.linearVelocity});
    }
    return copies;
}

} // namespace

BareWorld::BareWorld() = default;
BareWorld::~BareWorld() = default;

void BareWorld::timeSteps(const b2World& world, int count) {
    for (int done = 0; done < count; done += stepsPerCopy) {
        b2World bare(world.GetGravity());
        bare.SetAllowSleeping(world.GetAllowSleeping());
        bare.SetContinuousPhysics(world.GetContinuousPhysics());
        const std::vector<Copy> copies = copyBodies(world, bare);
        const auto step = [&] {
            for (const Copy& copy : copies)
                if (copy.body->GetType() != b2_staticBody) copy.body->SetLinearVelocity(copy.velocity);
            bare.Step(Time::fixedDelta, velocityIterations, positionIterations);
        };
        step();
        for (int i = done; i < std::min(done + stepsPerCopy, count); ++i) steps_.add(cpuSecondsOf(step));
    }
}

} // namespace qv::bench
