/*
 * Checks that a road's direction, span and progress agree with where its ends are at the moment of
 * asking, whatever moved them. One test makes a few chosen moves with known results, the other
 * thousands of random ones compared exactly. Ends move by themselves, through their parent or by
 * replacing the spawn point, so an answer kept from before any of these would show.
 */
#include "game/battle/road.h"
#include "support/engine_test.h"

#include <random>

namespace qv {
namespace {

class RoadTest : public EngineTest {};

// The road's answers, worked out from where its ends are now.
void expectAlong(const Road& road, Vec2 spawn, Vec2 base) {
    const Vec2 roll = normalized(base - spawn);
    EXPECT_FLOAT_EQ(road.RollDir().x, roll.x);
    EXPECT_FLOAT_EQ(road.RollDir().y, roll.y);
    // The span is never less than 1, even for ends closer than that.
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
    // The parent's shift of (5, -5) takes the spawn from (40, 50) to (45, 45) and the base from
    // (-80, 10) to (-75, 5).
    expectAlong(road, {45, 45}, {-75, 5});
    // A side round's own spawn point, and back.
    side.setPosition({0, 20});
    road.spawnOverride = &side;
    expectAlong(road, {5, 15}, {-75, 5});
    road.spawnOverride = nullptr;
    expectAlong(road, {45, 45}, {-75, 5});
    // Ends that meet.
    spawn.setPosition(base.position());
    // Without a length to divide by, the direction falls back to (0, -1) and the span to its
    // minimum.
    EXPECT_EQ(road.RollDir(), Vec2(0, -1));
    EXPECT_EQ(road.RoadSpan(), 1);
}

// Over many moves, large and to the next float, the answers are to the bit those worked out from the ends
// as they are.
TEST_F(RoadTest, ItsAnswersAreThoseOfItsEndsToTheBit) {
    Node& root =
        build("<Road name='Road' Spawn_trans='Spawn' Base_trans='Base'>"
              "<Node name='Spawn' pos='30 60'/><Node name='Base' pos='-100 0'/><Node name='Side'/></Road>");
    Road& road = root.require<Road>();
    Node* const ends[] = {root.find("Spawn"), root.find("Base"), root.find("Side"), &root};
    // The fixed seed repeats the same moves on each run, so a failing round can be found again.
    std::mt19937 random(24);
    std::uniform_real_distribution<float> place(-200, 200);
    for (int round = 0; round < 5000; ++round) {
        Node& moved = *ends[random() % 4];
        const unsigned how = random() % 4;
        if (how == 0) {
            moved.setPosition({place(random), place(random)});
        } else if (how == 1) {
            const Vec2 at = moved.position();
            // The smallest change a float can hold, which a comparison with a tolerance would take
            // for no move at all.
            moved.setPosition({std::nextafter(at.x, random() % 2 ? 1e9f : -1e9f), at.y});
        } else if (how == 2) {
            // Ends that meet, or nearly.
            ends[0]->setPosition(ends[1]->position() + Vec2(place(random) * 1e-4f, 0));
        } else {
            road.spawnOverride = random() % 2 ? ends[2] : nullptr;
        }
        const Vec2 span = road.BasePos() - road.SpawnPos();
        const float size = length(span);
        // Nearly meeting ends differ by up to 0.02, so they fall on both sides of this limit:
        // 0.005 gives the fallback, 0.015 a real direction.
        const Vec2 roll = size < 0.01f ? Vec2(0, -1) : span / size;
        ASSERT_EQ(road.RollDir(), roll) << round;
        // Projected on the direction rather than taken from size, as the two can differ in the
        // last bit.
        ASSERT_EQ(road.RoadSpan(), std::max(1.f, dot(road.BasePos() - road.SpawnPos(), roll))) << round;
        const Vec2 point(place(random), place(random));
        ASSERT_EQ(road.progressOf(point), dot(point - road.SpawnPos(), roll)) << round;
    }
}

} // namespace
} // namespace qv
