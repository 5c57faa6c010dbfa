#include "game/battle/road.h"
#include "support/engine_test.h"

namespace qv {
namespace {

class RoadTest : public EngineTest {};

// The road's answers, worked out from where its ends are now.
void expectAlong(const Road& road, Vec2 spawn, Vec2 base) {
    const Vec2 roll = normalized(base - spawn);
    EXPECT_FLOAT_EQ(road.RollDir().x, roll.x);
    EXPECT_FLOAT_EQ(road.RollDir().y, roll.y);
    EXPECT_NEAR(road.RoadSpan(), std::max(1.f, distance(base, spawn)), 1e-4);
    EXPECT_NEAR(road.progressOf(spawn + roll * 3.f), 3, 1e-4);
}

TEST_F(RoadTest, ItsDirectionAndSpanFollowEveryMoveOfItsEnds) {
    Node& root =
        build("<Road name='Road' Spawn_trans='Spawn' Base_trans='Base'>"
              "<Node name='Spawn' pos='30 60'/><Node name='Base' pos='-100 0'/><Node name='Side'/></Road>");
    Road& road = root.require<Road>();
    Node &spawn = *root.find("Spawn"), &base = *root.find("Base"), &side = *root.find("Side");
    expectAlong(road, {30, 60}, {-100, 0});

    spawn.setPosition({40, 50});
    expectAlong(road, {40, 50}, {-100, 0});
    base.setPosition({-80, 10});
    expectAlong(road, {40, 50}, {-80, 10});
    // Through a parent.
    root.setPosition({5, -5});
    expectAlong(road, {45, 45}, {-75, 5});
    // A side round's own spawn point, and back.
    side.setPosition({0, 20});
    road.spawnOverride = &side;
    expectAlong(road, {5, 15}, {-75, 5});
    road.spawnOverride = nullptr;
    expectAlong(road, {45, 45}, {-75, 5});
    // Ends that meet.
    spawn.setPosition(base.position());
    EXPECT_EQ(road.RollDir(), Vec2(0, -1));
    EXPECT_EQ(road.RoadSpan(), 1);
}

} // namespace
} // namespace qv
