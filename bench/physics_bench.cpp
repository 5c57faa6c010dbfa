// Compare each frame with BareBox2DStep of the same run: a crowded one should cost at most four of those.

#include "base/random.h"
#include "engine/host/application.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/battle/layers.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

namespace qv {
namespace {

constexpr int pileSize = 280, pileColumns = 14, settleSteps = 400;
constexpr float boulderRadius = 1.8f, pitWidth = 54;
constexpr int raysInRing = 36, framesBetweenRings = 6, bulletFrames = 36;

// Odd rows are shifted by 0.3 of the 3.7 spacing, which keeps the boulders from standing in
// straight columns. Index 15 is row 1, column 1: x = 1.9 * 3.7 = 7.03, y = 1.6 * 3.7 = 5.92. The
// spacing exceeds the diameter of 3.6, so none overlap at the start.
Vec2 pilePlace(int index) {
    const int row = index / pileColumns;
    return Vec2(index % pileColumns + 0.6f + row % 2 * 0.3f, row + 0.6f) * 3.7f;
}

// Corners joined in turn by three edges: left wall, floor, right wall. The top stays open.
const Vec2 pit[] = {{0, 200}, {0, 0}, {pitWidth, 0}, {pitWidth, 200}};

void BareBox2DStep(benchmark::State& state) {
    b2World world({0, -20});
    // A settled pile would fall asleep, and its steps would then cost next to nothing.
    world.SetAllowSleeping(false);
    b2BodyDef definition;
    b2Body* walls = world.CreateBody(&definition);
    for (int i = 0; i < 3; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided({pit[i].x, pit[i].y}, {pit[i + 1].x, pit[i + 1].y});
        walls->CreateFixture(&edge, 0);
    }
    b2CircleShape circle;
    circle.m_radius = boulderRadius;
    // The walls came from this same definition while its type was still the default, static.
    definition.type = b2_dynamicBody;
    definition.fixedRotation = true;
    for (int i = 0; i < pileSize; ++i) {
        definition.position = {pilePlace(i).x, pilePlace(i).y};
        world.CreateBody(&definition)->CreateFixture(&circle, 1);
    }
    for (int i = 0; i < settleSteps; ++i) world.Step(Time::fixedDelta, 8, 3);
    for (auto _ : state) world.Step(Time::fixedDelta, 8, 3);
}

Node& addBody(Vec2 position, float gravityScale) {
    Node& node = Scene::root().addChild("Body", false);
    node.setPosition(position);
    node.add<Body>().gravityScale = gravityScale;
    return node;
}

void addCircle(Node& node, Layer layer, float radius, bool trigger) {
    auto& circle = node.add<CircleCollider>();
    circle.layer = layer;
    circle.radius = radius;
    circle.trigger = trigger;
    // Box2D's default, which the fixtures of BareBox2DStep get, so both piles rub alike.
    circle.friction = 0.2f;
}

void buildPile(int boulders) {
    Node& walls = Scene::root().addChild("Walls", false);
    for (int i = 0; i < 3; ++i) {
        auto& edge = walls.add<EdgeCollider>();
        edge.layer = Layers::Ground_Boulder;
        edge.friction = 0.2f;
        edge.from = pit[i];
        edge.to = pit[i + 1];
    }
    for (int i = 0; i < boulders; ++i) {
        Node& boulder = addBody(pilePlace(i), 1);
        addCircle(boulder, Layers::Boulder, boulderRadius, false);
        // This trigger on the Enemy layer is what the rays in Frame are cast against.
        addCircle(boulder.addChild("HitZone"), Layers::Enemy, boulderRadius, true);
    }
}

// The cats stand beside the pile and fire into it. Arguments: boulders, cats, bullets in flight.
void Frame(benchmark::State& state) {
    buildPile(static_cast<int>(state.range(0)));
    std::vector<Vec2> cats;
    for (int i = 0; i < state.range(1); ++i) {
        Node& cat = addBody(cats.emplace_back(-3 - i % 3 * 3, 4 + i * 2), 0);
        cat.add<BoxCollider>().layer = Layers::Unit;
    }
    std::vector<Body*> bullets;
    for (int i = 0; i < state.range(2); ++i) {
        Node& bullet = addBody(Vec2(0), 0);
        addCircle(bullet, Layers::Bullet, 0.3f, true);
        bullets.push_back(bullet.get<Body>());
    }
    for (Node* node : Scene::root().children()) node->setActive(true);
    for (int i = 0; i < settleSteps; ++i) Physics::step();

    size_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // Each bullet is fired anew every 36 frames, so of 200 five or six go per frame: bullet 37
        // leaves cat 37 % 19 = 18 when frame % 36 is 1. Bullets need at least one cat, for the
        // modulo.
        for (size_t i = frame % bulletFrames; i < bullets.size(); i += bulletFrames) {
            bullets[i]->setPosition(cats[i % cats.size()]);
            bullets[i]->velocity = direction(Random::range(-25.f, 25.f)) * 45.f;
        }
        // Rings are staggered likewise: 19 cats make three or four a frame, each of 36 rays.
        for (size_t i = frame % framesBetweenRings; i < cats.size(); i += framesBetweenRings)
            for (int ray = 0; ray < raysInRing; ++ray)
                benchmark::DoNotOptimize(Physics::raycast(cats[i], direction(ray * 10.f), 22, Layers::Enemy));
        Application::runFrame(1.0 / 60);
    }
    // The library calls this function several times in one process, so each call must leave no
    // scene behind and the pause lifted.
    Application::shutDown();
    Application::setPaused(false);
}

BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame)->Args({pileSize, 19, 200})->Args({2, 1, 1})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
