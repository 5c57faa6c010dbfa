#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace qv {
namespace {

// The game's layers: Bullet meets Enemy, and Boulder meets itself and Ground_Boulder.
class PhysicsTest : public EngineTest {
protected:
    static LayerMask enemies() { return Layer::named("Enemy"); }

    static Collider& circle(std::string_view layer, Vec2 position, float radius = 1) {
        return build(
                   fmt::format(
                       R"(<CircleCollider name="Circle" layer="{}" trigger="true" pos="{} {}" radius="{}"/>)",
                       layer, position.x, position.y, radius))
            .require<Collider>();
    }
    static Body& ball(Vec2 position) {
        return build(
                   fmt::format(
                       R"(<Body name="Ball" pos="{} {}"><CircleCollider layer="Boulder" radius="1"/></Body>)",
                       position.x, position.y))
            .require<Body>();
    }
    static void ground() {
        build(
            R"(<PolygonCollider name="Ground" layer="Ground_Boulder" points="-50 0; -50 -9; 50 -9; 50 0"/>)");
    }
};

TEST_F(PhysicsTest, CastsMeetEachKindOfShape) {
    const struct {
        const char* collider;
        float radius, distance;
    } cases[] = {
        {R"(<CircleCollider layer="Enemy" radius="1"/>)", 0, 8},
        {R"(<CircleCollider layer="Enemy" radius="1" offset="1 0"/>)", 0.5f, 9.5f},
        {R"(<BoxCollider layer="Enemy" size="3 1"/>)", 0, 7},
        {R"(<BoxCollider layer="Enemy" size="3 1"/>)", 1, 6},
        {R"(<EdgeCollider layer="Enemy" from="0 -1" to="0 1"/>)", 0, 10},
        {R"(<EdgeCollider layer="Enemy" from="0 0.3" to="0 1"/>)", 1, 9.2f},
        {R"(<PolygonCollider layer="Enemy" points="-6 -1; 1 -1; 1 1; -6 1"/>)", 0, 0},
    };
    for (const auto& [collider, radius, distance] : cases) {
        Node& node = build(fmt::format(R"(<Node name="Target" pos="10 0" scale="2">{}</Node>)", collider));
        CastHit hits[1];
        ASSERT_EQ(Physics::circleCast(Vec2(0), radius, {3, 0}, 20, enemies(), hits), 1) << collider;
        EXPECT_NEAR(hits[0].distance, distance, 1e-3) << collider;
        EXPECT_FALSE(Physics::raycast({0, 5}, {1, 0}, 20, enemies())) << collider;
        node.setActive(false);
    }
}

TEST_F(PhysicsTest, AFullBufferKeepsTheNearestHitsInOrder) {
    for (float x : {15, 5, 20, 10}) circle("Enemy", {x, 0});
    circle("Unit", {2, 0});
    CastHit hits[3];
    ASSERT_EQ(Physics::circleCast(Vec2(0), 0.5f, {1, 0}, 30, enemies(), hits), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[i].point.x, 4 + 5 * i, 1e-3);
    EXPECT_FALSE(Physics::raycast(Vec2(0), {1, 0}, 3.9f, enemies()));
}

TEST_F(PhysicsTest, QueriesSeeMovesAndSwitchesAtOnce) {
    Node& parent = build(R"(<Body name="Parent" kinematic="true">
                              <CircleCollider name="Zone" layer="Enemy" trigger="true" radius="1"/>
                            </Body>)");
    auto& zone = *parent.findInChildren<CircleCollider>();
    EXPECT_TRUE(Physics::anyInCircle(Vec2(0), 0.1f, enemies()));
    parent.setPosition({10, 0});
    EXPECT_FALSE(Physics::anyInCircle(Vec2(0), 0.1f, enemies()));
    zone.setRadius(4);
    EXPECT_EQ(Physics::overlapCircleAll({5, 0}, 1.1f, enemies()).size(), 1u);
    EXPECT_NEAR(zone.closestPoint({0, 0}).x, 6, 1e-3);
    EXPECT_EQ(zone.closestPoint({9, 1}), Vec2(9, 1));
    parent.require<Body>().setSimulated(false);
    EXPECT_FALSE(Physics::anyInCircle({10, 0}, 1, enemies()));
}

TEST_F(PhysicsTest, ATriggerReportsEachMeetingOnceAndOnlyForLayersThatMeet) {
    Collider& bullet = circle("Bullet", Vec2(0));
    Collider& target = circle("Enemy", {1, 0});
    circle("Unit", {-1.5f, 0});
    std::vector<Collider*> met;
    const Subscription listening = bullet.entered.subscribe([&](Collider& other) { met.push_back(&other); });
    frames(10);
    EXPECT_EQ(met, std::vector{&target});
    target.setEnabled(false);
    target.setEnabled(true);
    frames(10);
    EXPECT_EQ(met.size(), 2u);
}

TEST_F(PhysicsTest, AColliderReusedWithinAStepDoesNotInheritItsContacts) {
    Collider& target = circle("Enemy", Vec2(0));
    circle("Bullet", {1, 0});
    circle("Bullet", {-1, 0});
    int hits = 0;
    const Subscription listening = target.entered.subscribe([&](Collider&) {
        ++hits;
        target.node().setActive(false);
        target.node().setPosition({50, 0});
        target.node().setActive(true);
    });
    frames(10);
    EXPECT_EQ(hits, 1);
}

TEST_F(PhysicsTest, ABodyRestsOnTheGroundAtItsScaledSize) {
    ground();
    Body& body = ball({0, 3});
    frames(90);
    EXPECT_NEAR(body.position().y, 1, 0.03);
    ASSERT_EQ(body.touches().size(), 1u);
    EXPECT_NEAR(body.touches()[0].normal.y, 1, 1e-3);
    body.node().setScale(2.5f);
    frames(90);
    EXPECT_NEAR(body.position().y, 2.5f, 0.03);

    body.node().setPosition({20, 30});
    body.setSimulated(false);
    frames(30);
    EXPECT_EQ(body.node().position(), Vec2(20, 30));
    body.setSimulated(true);
    frames(180);
    EXPECT_NEAR(body.position().x, 20, 1e-3);
    EXPECT_NEAR(body.position().y, 2.5f, 0.03);
}

TEST_F(PhysicsTest, ForcesActByMassWithAndWithoutASolidCollider) {
    Body& solid = ball(Vec2(0));
    Body& bare = build(R"(<Body name="Bare"/>)").require<Body>();
    for (Body* body : {&solid, &bare}) {
        body->mass = 4;
        body->addImpulse({8, 0});
        body->addForce({200, 0});
    }
    Physics::step();
    Physics::step();
    for (const Body* body : {&solid, &bare}) {
        EXPECT_NEAR(body->velocity.x, 3, 1e-4);
        EXPECT_NEAR(body->velocity.y, -0.8f, 1e-4);
    }
}

TEST_F(PhysicsTest, ABodyGlidesEveryFrameInSlowMotion) {
    Body& body = build(R"(<Body name="Bullet" kinematic="true"/>)").require<Body>();
    body.velocity = {60, 0};
    frames(3);
    Time::setScale(0.03f);
    for (int i = 0; i < 100; ++i) {
        const float before = body.node().position().x;
        frames();
        ASSERT_NEAR(body.node().position().x - before, 0.03f, 1e-3) << i;
    }
}

TEST_F(PhysicsTest, AMistypedLayerIsAnError) {
    EXPECT_THROW(circle("Enemies", Vec2(0)), Error);
}

} // namespace
} // namespace qv
