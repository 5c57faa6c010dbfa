/*
 * Builds a Box2D world of circles piled in an open-topped pit and samples the CPU time of its
 * steps. The constructor settles the pile through the same step() that timeSteps() measures, but
 * adds no samples.
 */
#include "bare_pile.h"

#include "engine/scene/time.h"

#include <box2d/box2d.h>

namespace qv::bench {
namespace {

constexpr int columns = 14, settleSteps = 400;
constexpr float radius = 1.8f, spacing = 3.7f, pitWidth = 54, pitHeight = 200;

} // namespace

BarePile::BarePile() : world_(std::make_unique<b2World>(b2Vec2(0, -20))) {
    // Sleeping bodies would skip the solver and make a settled pile look cheap.
    world_->SetAllowSleeping(false);
    b2BodyDef definition;
    b2Body* walls = world_->CreateBody(&definition);
    const b2Vec2 pit[] = {{0, pitHeight}, {0, 0}, {pitWidth, 0}, {pitWidth, pitHeight}};
    for (int i = 0; i < 3; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(pit[i], pit[i + 1]);
        walls->CreateFixture(&edge, 0);
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    definition.type = b2_dynamicBody;
    definition.fixedRotation = true;
    for (int i = 0; i < crowdSize; ++i) {
        // Spacing 3.7 exceeds the diameter 3.6, so no circles start overlapped. The last of an odd
        // row sits at x = 3.7 * 13.9 = 51.43, inside the pit's 54.
        const int row = i / columns;
        definition.position = spacing * b2Vec2(i % columns + 0.6f + row % 2 * 0.3f, row + 0.6f);
        world_->CreateBody(&definition)->CreateFixture(&circle, 1);
    }
    for (int i = 0; i < settleSteps; ++i) step();
}

BarePile::~BarePile() = default;

void BarePile::timeSteps(int count) {
    for (int i = 0; i < count; ++i) steps_.add(cpuSecondsOf([this] { step(); }));
}

void BarePile::step() {
    world_->Step(Time::fixedDelta, 8, 3);
}

} // namespace qv::bench
