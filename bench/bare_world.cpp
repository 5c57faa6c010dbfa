/*
 * Copies the state of the game's physics world before each of a run of steps, then replays those
 * steps in a plain b2World and samples their CPU time. Both halves hang on the solver's single
 * watch function, called before and after a step: record() wraps whatever watch is set, take()
 * fills the recording from inside the game's frames, and timeSteps() puts the old watch back
 * before it replays. GameSteps uses the same hook to count the game's own steps and, when asked,
 * to time them.
 */
#include "bare_world.h"

#include "engine/physics/solver.h"
#include "engine/scene/time.h"

#include <box2d/box2d.h>

#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace qv::bench {
namespace {

constexpr int velocityIterations = 8, positionIterations = 3;

using Id = std::uintptr_t;

// Holds its shape by value, because the game may destroy the original before the replay builds its
// copy.
struct Fixture {
    std::variant<b2CircleShape, b2EdgeShape, b2PolygonShape> shape;
    float friction, density;
    b2Filter filter;
};

// A body as the game's step found it; its fixtures only when the step before had no such body.
struct BodyState {
    Id id;
    b2BodyType type;
    b2Vec2 position, velocity;
    float damping, gravityScale;
    bool fixedRotation;
    b2MassData mass;
    std::vector<Fixture> fixtures;
};

std::vector<Fixture> fixturesOf(const b2Body& body) {
    std::vector<Fixture> fixtures;
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        Fixture copy{b2CircleShape(), fixture->GetFriction(), fixture->GetDensity(),
                     fixture->GetFilterData()};
        const b2Shape& shape = *fixture->GetShape();
        switch (shape.GetType()) {
        case b2Shape::e_circle: copy.shape = static_cast<const b2CircleShape&>(shape); break;
        case b2Shape::e_edge: copy.shape = static_cast<const b2EdgeShape&>(shape); break;
        case b2Shape::e_polygon: copy.shape = static_cast<const b2PolygonShape&>(shape); break;
        default: fail("the game's world holds a shape that the bench cannot copy");
        }
        fixtures.push_back(copy);
    }
    return fixtures;
}

b2Body* make(b2World& world, const BodyState& state) {
    b2BodyDef definition;
    definition.type = state.type;
    definition.position = state.position;
    definition.linearVelocity = state.velocity;
    definition.linearDamping = state.damping;
    definition.gravityScale = state.gravityScale;
    definition.fixedRotation = state.fixedRotation;
    b2Body* body = world.CreateBody(&definition);
    for (const Fixture& fixture : state.fixtures) {
        b2FixtureDef shape;
        // CreateFixture clones the shape, so this pointer into the recorded variant has to last
        // only for that call.
        shape.shape = std::visit([](const b2Shape& held) { return &held; }, fixture.shape);
        shape.friction = fixture.friction;
        shape.density = fixture.density;
        shape.filter = fixture.filter;
        body->CreateFixture(&shape);
    }
    // This must follow the fixtures: creating one with density makes Box2D work out the mass
    // again, which would overwrite the recorded value.
    if (state.type != b2_staticBody) body->SetMassData(&state.mass);
    return body;
}

} // namespace

struct BareWorld::Recording {
    int wanted = 0;
    // The watch that the recording wraps, given back when it ends.
    std::function<void(const b2World&, bool)> previous;
    b2Vec2 gravity;
    bool allowSleeping = false, continuous = false;
    std::vector<std::vector<BodyState>> steps;
    // The ids of the last step taken, replaced each time and not accumulated. A body present in
    // step 3, absent in 4 and back in 5 thus has its fixtures copied again in 5, just when the
    // replay has to make it anew.
    std::unordered_set<Id> seen;

    void take(const b2World& world) {
        // The watch stays in place until timeSteps() or the destructor, so steps beyond the wanted
        // count still arrive here and are ignored.
        if (static_cast<int>(steps.size()) >= wanted) return;
        if (steps.empty()) {
            gravity = world.GetGravity();
            allowSleeping = world.GetAllowSleeping();
            continuous = world.GetContinuousPhysics();
        }
        std::vector<BodyState>& step = steps.emplace_back();
        std::unordered_set<Id> present;
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            // Box2D lends a body's user data only from a body it may change.
            const Id id = const_cast<b2Body*>(body)->GetUserData().pointer;
            BodyState& state = step.emplace_back(
                BodyState{id, body->GetType(), body->GetPosition(), body->GetLinearVelocity(),
                          body->GetLinearDamping(), body->GetGravityScale(), body->IsFixedRotation()});
            body->GetMassData(&state.mass);
            if (!seen.contains(id)) state.fixtures = fixturesOf(*body);
            present.insert(id);
        }
        seen = std::move(present);
    }
};

BareWorld::BareWorld() = default;
BareWorld::~BareWorld() {
    if (recording_) Solver::get().watch = recording_->previous;
}

void BareWorld::record(int count) {
    recording_ = std::make_unique<Recording>();
    recording_->wanted = count;
    Solver& solver = Solver::get();
    recording_->previous = solver.watch;
    // The lambda refers to the Recording on the heap, which stays put when recording_ is moved
    // from. The watch must be replaced before that object dies. The earlier watch is still called,
    // so a GameSteps keeps counting during a recording.
    solver.watch = [&recording = *recording_](const b2World& world, bool after) {
        if (recording.previous) recording.previous(world, after);
        if (!after) recording.take(world);
    };
}

bool BareWorld::recorded() const {
    return recording_ && static_cast<int>(recording_->steps.size()) >= recording_->wanted;
}

void BareWorld::timeSteps() {
    if (!recorded()) fail("the game's steps were not recorded");
    const std::unique_ptr<Recording> recording = std::move(recording_);
    Solver::get().watch = recording->previous;
    b2World bare(recording->gravity);
    bare.SetAllowSleeping(recording->allowSleeping);
    bare.SetContinuousPhysics(recording->continuous);
    std::unordered_map<Id, b2Body*> bodies;
    for (size_t i = 0; i < recording->steps.size(); ++i) {
        std::unordered_set<Id> present;
        for (const BodyState& state : recording->steps[i]) {
            present.insert(state.id);
            // An id not yet in the map yields a null pointer, which make() then fills through the
            // reference. A known body gets only its velocity and mass from the recording; its
            // position is left to the bare world's own solver.
            if (b2Body*& body = bodies[state.id]) {
                body->SetLinearVelocity(state.velocity);
                if (body->GetMass() != state.mass.mass) body->SetMassData(&state.mass);
            } else {
                body = make(bare, state);
            }
        }
        // Bodies gone from this step leave before it runs. Erasing their entries also means that
        // an id that returns is made again from its new fixtures.
        std::erase_if(bodies, [&](const auto& entry) {
            if (present.contains(entry.first)) return false;
            bare.DestroyBody(entry.second);
            return true;
        });
        // Only the Step call is timed, not the edits to bodies above. A recording of 20 steps adds
        // 19 samples.
        const auto step = [&] { bare.Step(Time::fixedDelta, velocityIterations, positionIterations); };
        // The first step makes every contact at once, which the game's world never does.
        if (i == 0)
            step();
        else
            steps_.add(cpuSecondsOf(step));
    }
}

GameSteps::GameSteps() {
    Solver::get().watch = [this](const b2World&, bool after) {
        if (!after) {
            ++count_;
            if (timing) startedAt_ = cpuSeconds();
        } else if (timing) {
            timing->add(cpuSeconds() - startedAt_);
        }
    };
}

GameSteps::~GameSteps() {
    // This clears the watch, so a BareWorld that wrapped it must end its recording first, or it
    // would later put back a function that points to this object.
    Solver::get().watch = nullptr;
}

} // namespace qv::bench
