/*
 * Builds small scenes from markup, runs frames or single physics steps, and compares what casts,
 * overlap queries, triggers and bodies report with results worked out by hand or by a slower check
 * of each collider in turn. The short tests use the fixture's builders and fixed numbers. The
 * crowd tests stir many colliders with repeatable pseudo-random changes and ask again after each
 * change, so an index that lags behind the scene shows up at the turn that caused it. Counters
 * checked at the end of the long tests make sure that they met enough cases to mean something.
 */
#include "engine/physics/physics.h"
#include "engine/physics/solver.h"
#include "support/engine_test.h"

#include <box2d/box2d.h>
#include <map>
#include <random>
#include <set>

namespace qv {
namespace {

// Where a node of the road lies, worked out from the root with nothing cached.
Affine placedAfresh(const Node& node) {
    // Read from the node's own position, rotation and scale on each call, so the result can't
    // share a stale value with whatever the engine keeps.
    const Affine local = Affine::from(node.position(), node.rotation(), node.scale());
    // The parent's transform stands on the left, so the local one applies first: a child at x 1
    // under a root at x 10 with scale 2 lands at 10 + 2 * 1 = 12. A node with no parent ends the
    // recursion.
    return node.parent() ? placedAfresh(*node.parent()) * local : local;
}

// The game's layers: Bullet meets Enemy, and Boulder meets itself and Ground_Boulder.
class PhysicsTest : public EngineTest {
protected:
    static LayerMask enemies() { return Layer::named("Enemy"); }

    // Makes a trigger with no body, so it stays where it is put until a test moves its node. The
    // radius defaults to 1, which the distances expected by several tests rely on.
    static Collider& circle(std::string_view layer, Vec2 position, float radius = 1) {
        return build(
                   fmt::format(
                       R"(<CircleCollider name="Circle" layer="{}" trigger="true" pos="{} {}" radius="{}"/>)",
                       layer, position.x, position.y, radius))
            .require<Collider>();
    }
    // The collider is not a trigger, so unlike the one from circle() this ball collides, piles up
    // and comes to rest.
    static Body& ball(Vec2 position) {
        return build(
                   fmt::format(
                       R"(<Body name="Ball" pos="{} {}"><CircleCollider layer="Boulder" radius="1"/></Body>)",
                       position.x, position.y))
            .require<Body>();
    }
    // The top face lies at y 0 and spans x from -50 to 50, so a ball at rest on it has its centre
    // at a height equal to its radius.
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
        // The direction is deliberately not of unit length: the distance must come back in world
        // units, 8 for the first case and not 8 / 3.
        ASSERT_EQ(Physics::circleCast(Vec2(0), radius, {3, 0}, 20, enemies(), hits), 1) << collider;
        EXPECT_NEAR(hits[0].distance, distance, 1e-3) << collider;
        // No target rises above y 2, so a ray along y 5 must miss even though it passes over all
        // of them.
        EXPECT_FALSE(Physics::raycast({0, 5}, {1, 0}, 20, enemies())) << collider;
        // Taken out of the scene before the next case, whose cast would otherwise meet this target
        // as well.
        node.setActive(false);
    }
}

TEST_F(PhysicsTest, AFullBufferKeepsTheNearestHitsInOrder) {
    // Placed out of order, and one more than the buffer holds, so the cast has to sort its hits
    // and drop the farthest instead of keeping the first three it comes across.
    for (float x : {15, 5, 20, 10}) circle("Enemy", {x, 0});
    // Nearer than any enemy but outside the mask, so it must neither take a slot in the buffer nor
    // stop the ray below.
    circle("Unit", {2, 0});
    CastHit hits[3];
    ASSERT_EQ(Physics::circleCast(Vec2(0), 0.5f, {1, 0}, 30, enemies(), hits), 3);
    // The point lies on the target's near side: centres at 5, 10 and 15 with radius 1 give 4, 9
    // and 14. The one at 20 is left out.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[i].point.x, 4 + 5 * i, 1e-3);
    // The nearest enemy surface is at x 4, so a ray of length 3.9 ends just before it.
    EXPECT_FALSE(Physics::raycast(Vec2(0), {1, 0}, 3.9f, enemies()));
}

// No frame or step runs between the changes and the queries, so each query has to take in the
// move, the new radius or the switch by itself.
TEST_F(PhysicsTest, QueriesSeeMovesAndSwitchesAtOnce) {
    Node& parent = build(R"(<Body name="Parent" kinematic="true">
                              <CircleCollider name="Zone" layer="Enemy" trigger="true" radius="1"/>
                            </Body>)");
    auto& zone = *parent.findInChildren<CircleCollider>();
    EXPECT_TRUE(Physics::anyInCircle(Vec2(0), 0.1f, enemies()));
    parent.setPosition({10, 0});
    EXPECT_FALSE(Physics::anyInCircle(Vec2(0), 0.1f, enemies()));
    zone.setRadius(4);
    // With radius 4 around x 10 the zone begins at x 6, and the query around x 5 reaches 6.1. With
    // the old radius of 1 it would miss.
    EXPECT_EQ(Physics::overlapCircleAll({5, 0}, 1.1f, enemies()).size(), 1u);
    EXPECT_NEAR(zone.closestPoint({0, 0}).x, 6, 1e-3);
    // A point inside the shape is its own closest point: (9, 1) is about 1.41 from the centre,
    // well within 4.
    EXPECT_EQ(zone.closestPoint({9, 1}), Vec2(9, 1));
    // Switching off the body alone must hide the collider below it from queries, though the
    // collider itself stays enabled.
    parent.require<Body>().setSimulated(false);
    EXPECT_FALSE(Physics::anyInCircle({10, 0}, 1, enemies()));
}

TEST_F(PhysicsTest, ATriggerReportsEachMeetingOnceAndOnlyForLayersThatMeet) {
    Collider& bullet = circle("Bullet", Vec2(0));
    Collider& target = circle("Enemy", {1, 0});
    // Overlaps the bullet too, at distance 1.5 with radii adding up to 2, but Unit and Bullet
    // don't meet, so it must not be reported.
    circle("Unit", {-1.5f, 0});
    std::vector<Collider*> met;
    const Subscription listening = bullet.entered.subscribe([&](Collider& other) { met.push_back(&other); });
    frames(10);
    EXPECT_EQ(met, std::vector{&target});
    // Off and on again with no step in between still ends the old meeting, so the next step
    // reports a second one although nothing moved.
    target.setEnabled(false);
    target.setEnabled(true);
    frames(10);
    EXPECT_EQ(met.size(), 2u);
}

// Enough targets to be kept in order along x, one of them wide: each bullet meets exactly those it overlaps.
TEST_F(PhysicsTest, TriggersInACrowdMeetWhatACheckOfEachFinds) {
    std::vector<Collider*> targets, bullets;
    for (int i = 0; i < 60; ++i)
        targets.push_back(&circle("Enemy", {static_cast<float>(i * 13 % 47), static_cast<float>(i % 5)},
                                  i == 3 ? 12.f : 0.4f + static_cast<float>(i % 3) / 2));
    std::set<std::pair<Collider*, Collider*>> met, expected;
    // Declared after the sets, so the subscriptions are destroyed before the set their handlers
    // write to.
    std::vector<Subscription> listening;
    for (int i = 0; i < 9; ++i) {
        Collider& bullet =
            circle("Bullet", {static_cast<float>(i * 6), 2.5f}, 0.3f + static_cast<float>(i % 2));
        bullets.push_back(&bullet);
        listening.push_back(bullet.entered.subscribe([&met, &bullet](Collider& other) {
            met.insert({&bullet, &other});
        }));
        // Nothing here has a body, so the overlaps found now still hold when the frames run.
        // Target 3, with radius 12, reaches far past its neighbours, which catches a sweep along x
        // that stops looking too early.
        for (Collider* target : targets)
            if (bullet.worldShape().overlaps(target->worldShape())) expected.insert({&bullet, target});
    }
    frames(3);
    // More pairs than there are bullets, so that the comparison below can't pass on a nearly empty
    // set.
    EXPECT_GT(expected.size(), 9u);
    EXPECT_EQ(met, expected);
}

// Both bullets overlap the target in the same step. The handler for the first moves the target
// away and switches it off and on, so the second overlap, found at the old place, must not be
// reported for its new life at x 50.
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
    // The ball has radius 1 and the ground's top is at y 0, so it settles at y 1, and at 2.5 once
    // the scale has made its radius 2.5. The normal of its one touch points up, from the ground
    // towards the body.
    ground();
    Body& body = ball({0, 3});
    frames(90);
    EXPECT_NEAR(body.position().y, 1, 0.03);
    ASSERT_EQ(body.touches().size(), 1u);
    EXPECT_NEAR(body.touches()[0].normal.y, 1, 1e-3);
    body.node().setScale(2.5f);
    frames(90);
    EXPECT_NEAR(body.position().y, 2.5f, 0.03);

    // Moved and switched off with no step in between: the body must hold exactly this place for 30
    // frames, then fall from here, and not from where the simulation last had it, once it is
    // switched back on.
    body.node().setPosition({20, 30});
    body.setSimulated(false);
    frames(30);
    EXPECT_EQ(body.node().position(), Vec2(20, 30));
    body.setSimulated(true);
    frames(180);
    EXPECT_NEAR(body.position().x, 20, 1e-3);
    EXPECT_NEAR(body.position().y, 2.5f, 0.03);
}

// A pile of balls and boxes on the ground and against a wall: each touch has the normal that Box2D's world
// manifold gives its contact, to the bit, whichever side the body is on.
TEST_F(PhysicsTest, TouchesFaceAsBox2DsContactsDo) {
    ground();
    build(R"(<EdgeCollider name="Wall" layer="Ground_Boulder" from="-4 0" to="-4 20"/>)");
    std::vector<Body*> bodies;
    // Columns at x -3, -1.1 and 0.8 with radius 1: the first touches the wall at x -4, and
    // neighbours lie close enough to lean on each other.
    for (int i = 0; i < 8; ++i)
        bodies.push_back(&ball({-3.f + static_cast<float>(i % 3) * 1.9f, 1.f + 2.f * i}));
    // Boxes slide down slopes, one slope made before them and one after: the face they meet on may be
    // either party's.
    const auto slope = [](float from) {
        build(
            fmt::format(R"(<PolygonCollider name="Slope" layer="Ground_Boulder" points="{} 0; {} 0; {} 3"/>)",
                        from, from + 6, from + 6));
    };
    const auto crate = [&](float x, float y, Vec2 size) {
        bodies.push_back(&build(fmt::format(R"(<Body name="Crate" pos="{} {}">
                                                 <BoxCollider layer="Boulder" size="{} {}"/>
                                               </Body>)",
                                            x, y, size.x, size.y))
                              .require<Body>());
    };
    slope(4);
    for (int i = 0; i < 6; ++i) {
        const Vec2 size = i % 2 ? Vec2(3, 0.5f) : Vec2(0.8f);
        crate(8, 4 + 1.5f * i, size);
        crate(18, 4 + 1.5f * i, size);
    }
    slope(14);
    frames(120);

    // Collects the manifold types met, to prove further down that the pile produced circle
    // contacts as well as faces of either party.
    std::set<int> kinds;
    int touches = 0;
    for (const b2Contact* contact = Solver::get().world().GetContactList(); contact;
         contact = contact->GetNext()) {
        // Box2D also lists contacts whose bounds overlap while the shapes don't touch; those have
        // no normal to compare.
        if (!contact->IsTouching()) continue;
        kinds.insert(contact->GetManifold()->type);
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const auto ownerOf = [](const b2Fixture* fixture) {
            // Box2D offers no const way to read it.
            return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
        };
        for (const Body* body : bodies) {
            // Balls and crates carry their one collider on the body's own node, so this collider
            // identifies the body's side of the contact.
            const Collider* self = body->node().get<Collider>();
            for (const Body::Touch& touch : body->touches()) {
                const bool fromA =
                    touch.other == ownerOf(contact->GetFixtureA()) && self == ownerOf(contact->GetFixtureB());
                const bool fromB =
                    touch.other == ownerOf(contact->GetFixtureB()) && self == ownerOf(contact->GetFixtureA());
                if (!fromA && !fromB) continue;
                // Box2D's world normal points from fixture A to fixture B, while a touch's normal
                // points from the other collider to the body. They agree when the other is A and
                // are opposite when it is B: a ball resting on the ground sees (0, 1) either way.
                const Vec2 expected = fromA ? Vec2(manifold.normal.x, manifold.normal.y)
                                            : -Vec2(manifold.normal.x, manifold.normal.y);
                EXPECT_EQ(touch.normal, expected);
                ++touches;
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{b2Manifold::e_circles, b2Manifold::e_faceA, b2Manifold::e_faceB}));
    EXPECT_GT(touches, 12);

    // A test of the touches meets them in the same order, and stops at the first that passes.
    int found = 0;
    for (const Body* body : bodies) {
        const std::vector<Body::Touch> all(body->touches().begin(), body->touches().end());
        for (const auto& passes : std::initializer_list<std::function<bool(const Body::Touch&)>>{
                 [](const Body::Touch& touch) { return touch.normal.y > 0.5f; },
                 [](const Body::Touch& touch) { return touch.normal.x > 0.5f; },
                 [](const Body::Touch&) { return false; }}) {
            size_t seen = 0;
            // The predicate checks each visit against the copy taken above while it counts, so
            // order, contents and the early stop are all tested in one pass.
            const bool any = body->touchesAny([&](const Body::Touch& touch) {
                // The lambda returns a value, which rules out the ASSERT macros; the size is
                // therefore tested again before indexing.
                EXPECT_LT(seen, all.size());
                if (seen < all.size()) {
                    EXPECT_EQ(touch.other, all[seen].other);
                    EXPECT_EQ(touch.normal, all[seen].normal);
                }
                ++seen;
                return passes(touch);
            });
            const auto first = std::ranges::find_if(all, passes);
            EXPECT_EQ(any, first != all.end());
            // A pass at index 2 means three visits; with no pass, each touch is visited once.
            EXPECT_EQ(seen, any ? static_cast<size_t>(first - all.begin()) + 1 : all.size());
            found += any;
        }
    }
    EXPECT_GT(found, 8);
}

// What blocks a body is what a test of each of its touches finds, step after step, while the pile settles,
// while balls leave it between steps, and for each direction and layer.
TEST_F(PhysicsTest, ABlockedBodyIsWhatItsTouchesSay) {
    ground();
    build(R"(<PolygonCollider name="Slope" layer="Ground_Boulder" points="-20 0; 20 0; 20 8"/>)");
    std::vector<Body*> balls;
    for (int i = 0; i < 40; ++i)
        balls.push_back(
            &ball({-12.f + static_cast<float>(i % 8) * 2.1f, 2.f + 2.2f * static_cast<float>(i / 8)}));
    // The plain rule that blockedFrom() has to match. With ahead (-1, 0) and alignment -0.3, a
    // normal of (1, 0) gives -1 and blocks, while a floor's (0, 1) gives 0 and doesn't. The
    // question with alignment 0.2 lets the floor's 0 count too.
    const auto walked = [](const Body& body, Vec2 ahead, float alignment, Layer layer) {
        return body.touchesAny([&](const Body::Touch& touch) {
            return touch.other->layer == layer && dot(touch.normal, ahead) < alignment;
        });
    };
    struct Question {
        Vec2 ahead;
        float alignment;
        const char* layer;
    };
    int blocked = 0, free = 0;
    const auto askAll = [&](const Question& question) {
        const Layer layer = Layer::named(question.layer);
        for (const Body* body : balls) {
            // A ball that has left the pile is not asked about again, neither in this question nor
            // in later ones.
            if (!body->node().activeInHierarchy()) continue;
            const bool found = body->blockedFrom(question.ahead, question.alignment, layer);
            EXPECT_EQ(found, walked(*body, question.ahead, question.alignment, layer));
            ++(found ? blocked : free);
        }
    };
    for (const Question& question :
         {Question{{-1, 0}, -0.3f, "Boulder"}, Question{{0, -1}, -0.3f, "Ground_Boulder"},
          Question{{1, 0}, 0.2f, "Boulder"}}) {
        for (int frame = 0; frame < 90; ++frame) {
            askAll(question);
            frames();
            // Balls leave the pile between steps, and take their touches with them.
            if (frame % 10 == 5) balls[static_cast<size_t>(frame / 10 * 3 % 40)]->node().setActive(false);
            // Asked again after the step and after a ball may have left, with no step in between:
            // its former neighbours must already answer without it. Frames 5, 15 up to 85 pick
            // balls 0, 3 up to 24, so nine leave and the rest keep the pile going.
            askAll(question);
        }
    }
    // Both answers have to be common, or the comparison could hold for a query that gives the same
    // one every time.
    EXPECT_GT(blocked, 500);
    EXPECT_GT(free, 500);
}

// The body without a collider must answer to mass, force and gravity exactly as the one with a
// solid collider does.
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
        // The impulse gives 8 / 4 = 2 at once, and the force of 200 on mass 4 adds 1 over the two
        // steps. Gravity adds the same -0.8 to both bodies, whatever their mass.
        EXPECT_NEAR(body->velocity.x, 3, 1e-4);
        EXPECT_NEAR(body->velocity.y, -0.8f, 1e-4);
    }
}

// Checked frame by frame and not on the total, since a body that stood still for several frames
// and then jumped would still have the right average. At speed 60 a frame of 1/60 s covers 1 unit,
// and at scale 0.03 it covers 0.03.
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

// A crowd large enough to be kept in order, lying along x and then along y, stirred between queries: each
// query finds exactly the colliders it overlaps, in the order in which they came while none has left, and in
// the order in which a query of everything lists them after that, whichever axis the index tries.
TEST_F(PhysicsTest, QueriesOfACrowdFindWhatACheckOfEachFinds) {
    std::uint32_t stir = 1;
    const auto next = [&](int below) {
        // Unsigned arithmetic wraps, so the sequence is the same on each run. The shift drops the
        // low bits, which repeat quickly in such a generator, and leaves at most 24 bits, so the
        // cast can't turn negative. The first state is 1103527590, which shifts to 4310654, so
        // next(10) would give 4.
        return static_cast<int>((stir = stir * 1103515245 + 12345) >> 8) % below;
    };
    for (const bool upright : {false, true}) {
        // Swaps the axes on the second pass, so the same crowd is spread along y and bunched along
        // x.
        const auto place = [upright](float along, float across) {
            return upright ? Vec2(across, along) : Vec2(along, across);
        };
        std::vector<Collider*> crowd;
        for (int i = 0; i < 120; ++i)
            crowd.push_back(&circle("Enemy",
                                    place(static_cast<float>(i * 37 % 101), static_cast<float>(i % 7)),
                                    i == 5 ? 30.f : 0.5f + static_cast<float>(i % 4)));
        // Bounds that are not a number meet nothing.
        crowd[7]->node().setPosition(place(std::nanf(""), 0));
        for (int round = 0; round < 60; ++round) {
            for (int i = 0; i < 10; ++i) {
                Collider& moved = *crowd[next(120)];
                // Moving this one would give it a real position and end the check on bounds that
                // are not a number.
                if (&moved == crowd[7]) continue;
                // For the first 20 rounds colliders only move and none leaves, so the order of
                // arrival must hold. After that about one change in four is a switch, which may
                // reorder the list.
                if (round >= 20 && next(4) == 0)
                    moved.node().setActive(!moved.node().activeSelf());
                else
                    moved.node().setPosition(
                        place(static_cast<float>(next(110)) - 5, static_cast<float>(next(9))));
            }
            const std::vector<Collider*> all =
                round < 20 ? crowd : Physics::overlapCircleAll(Vec2(50, 0), 1e4f, enemies());
            for (int query = 0; query < 20; ++query) {
                const Vec2 center = place(static_cast<float>(next(100)), static_cast<float>(next(8)));
                const float radius = 0.2f + static_cast<float>(next(40)) / 10;
                std::vector<Collider*> expected;
                for (Collider* collider : all)
                    if (collider->worldShape().overlaps(Shape::circle(center, radius)))
                        expected.push_back(collider);
                ASSERT_EQ(Physics::overlapCircleAll(center, radius, enemies()), expected)
                    << upright << " " << round << " " << query;
            }
            // From round 20 the expected results come from a query themselves, so a collider lost
            // from the index would be missing on both sides. Counting the live ones independently
            // closes that gap.
            const auto live = std::ranges::count_if(
                crowd, [&](Collider* collider) { return collider->live() && collider != crowd[7]; });
            ASSERT_EQ(std::ssize(Physics::overlapCircleAll(Vec2(50, 0), 1e4f, enemies())), live) << upright;
        }
        // Clears the layer, so the second pass starts with no colliders from the first.
        for (Collider* collider : crowd) collider->node().setActive(false);
    }
}

// A body that comes later above a collider already in place carries it along, in queries too.
TEST_F(PhysicsTest, ABodyAddedAboveAColliderCarriesItInQueries) {
    Node& holder = build(R"(<Node name="Holder">
                              <Node name="Held"><CircleCollider layer="Enemy" trigger="true" radius="0.5"/></Node>
                            </Node>)");
    // A frame and a query come first, so that the collider is already known as one without a body
    // when the body appears above it.
    frames();
    ASSERT_EQ(Physics::overlapCircleAll(Vec2(0), 1, enemies()).size(), 1u);
    auto& body = holder.add<Body>();
    body.kinematic = true;
    body.velocity = {60, 0};
    // Half a second at speed 60 carries the holder about 30 units, far clear of the query around
    // the origin. The held node has no offset, so it must be found right at the holder.
    frames(30);
    EXPECT_TRUE(Physics::overlapCircleAll(Vec2(0), 1, enemies()).empty());
    EXPECT_EQ(Physics::overlapCircleAll(holder.worldPosition(), 1, enemies()).size(), 1u);
}

TEST_F(PhysicsTest, AMistypedLayerIsAnError) {
    EXPECT_THROW(circle("Enemies", Vec2(0)), Error);
}

// Colliders held at the ends of a tree whose every level is stirred (moves, turns, mirrored scales,
// reparenting, switching off and on, new colliders under moving parents, removals, bodies that glide, some
// within others and some added above colliders already there): after each change, queries find exactly what
// a check of each collider's place, worked out afresh from the root, finds.
TEST_F(PhysicsTest, QueriesFollowEveryChangeAboveTheirColliders) {
    // The seed is fixed, so a failing step number can be reached again with the same standard
    // library. The engine's output is set by the standard, but that of the distributions is not.
    std::mt19937 random(11);
    // The count must be above 0, since the range would otherwise end before it starts. The top
    // node is never destroyed, so there is always a holder to pick.
    const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
    const auto number = [&](float span) { return std::uniform_real_distribution(-span, span)(random); };
    Node& top = build("<Node name='Top'/>");
    std::vector<Ref<Node>> holders{&top};
    // Each new holder goes below one made earlier, which gives a tree of uneven depth.
    for (int i = 0; i < 14; ++i) holders.emplace_back(&holders[pick(std::ssize(holders))]->addChild("h"));
    std::vector<Ref<CircleCollider>> colliders;
    const auto addCollider = [&](Node& parent) {
        // Added inactive, so that layer, trigger and radius are set before the collider goes live.
        Node& node = parent.addChild("c", false);
        node.setPosition({number(3), number(3)});
        auto& collider = node.add<CircleCollider>();
        collider.layer = Layer::named("Enemy");
        collider.trigger = true;
        collider.radius = 0.2f + static_cast<float>(pick(8)) / 10;
        node.setActive(true);
        colliders.emplace_back(&collider);
    };
    const auto addBody = [&](Node& holder) {
        if (holder.get<Body>()) return;
        auto& body = holder.add<Body>();
        body.kinematic = true;
        body.velocity = {number(4), number(4)};
    };
    // Enough to be kept in order along x.
    for (int i = 0; i < 60; ++i) addCollider(*holders[pick(std::ssize(holders))]);
    for (int i = 1; i < 15; i += 4) addBody(*holders[i]);
    for (int step = 0; step < 1500; ++step) {
        // The refs of destroyed nodes turn empty; they are dropped before anything is picked from
        // the lists.
        std::erase_if(holders, [](const Ref<Node>& node) { return !node; });
        std::erase_if(colliders, [](const Ref<CircleCollider>& collider) { return !collider; });
        Node& holder = *holders[pick(std::ssize(holders))];
        switch (pick(11)) {
        case 0: holder.setPosition({number(20), number(6)}); break;
        case 1: holder.setRotation(number(180)); break;
        case 2: holder.setScale(Vec2(number(1.5f))); break;
        case 3: {
            Node& parent = *holders[pick(std::ssize(holders))];
            // The top stays the root, and a holder is never put below its own descendant, which
            // would close a cycle that placedAfresh() could not climb out of.
            if (&holder != &top && !parent.isWithin(holder)) holder.setParent(parent);
            break;
        }
        case 4:
            if (&holder != &top) holder.setActive(!holder.activeSelf());
            break;
        case 5: addCollider(holder); break;
        case 6:
            if (!colliders.empty()) {
                Node& node = colliders[pick(std::ssize(colliders))]->node();
                if (pick(3) == 0) {
                    node.destroy();
                    frames();
                } else {
                    node.setPosition({number(3), number(3)});
                }
            }
            break;
        case 7:
            if (&holder != &top && pick(6) == 0) {
                // Takes the whole subtree with it. The frame that follows may end the life of what
                // the holder reference names, so nothing after the switch uses it.
                holder.destroy();
                frames();
            }
            break;
        case 8:
            if (&holder != &top && pick(8) == 0) addBody(holder);
            break;
        case 9: frames(); break;
        default: holder.setPosition(holder.position() + Vec2(number(0.3f), number(0.3f))); break;
        }
        for (int query = 0; query < 4; ++query) {
            const Vec2 center(number(25), number(8));
            const float radius = 0.5f + static_cast<float>(pick(60)) / 10;
            std::vector<Collider*> expected;
            for (const auto& collider : colliders) {
                if (!collider || !collider->live()) continue;
                const Affine world = placedAfresh(collider->node());
                const Shape shape = Shape::circle(Vec2(0), collider->radius).transformed(world);
                // Compared with == and no tolerance, so the engine's place has to match the
                // product worked out from the root, not merely come close to it.
                ASSERT_EQ(collider->worldShape().points[0], shape.points[0]) << step;
                if (shape.overlaps(Shape::circle(center, radius))) expected.push_back(collider.get());
            }
            std::vector<Collider*> found = Physics::overlapCircleAll(center, radius, enemies());
            // Both sides are sorted by address, because this test is about which colliders are
            // found and not about their order.
            std::ranges::sort(found);
            std::ranges::sort(expected);
            ASSERT_EQ(found, expected) << "step " << step << ", query " << query;
        }
    }
    EXPECT_GT(colliders.size(), 40u);
}

// Crowds on three layers (one that meets itself, two that meet each other) below a tree whose every level is
// stirred, with bodies that glide in each step and are shown between steps, teleports, reparenting, switches,
// new colliders under moving bodies and changes of layer: each step reports exactly the pairs that a check
// of each collider finds beginning to overlap, and each query finds what such a check finds, in the order of
// the layer's list.
TEST_F(PhysicsTest, TriggersAndQueriesOfStirredCrowdsMatchACheckOfEach) {
    std::mt19937 random(23);
    const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
    const auto number = [&](float span) { return std::uniform_real_distribution(-span, span)(random); };
    const char* const layerNames[] = {"Enemy", "Bullet", "Boulder"};
    const auto meet = [](const Collider& a, const Collider& b) {
        return LayerMask::metBy(a.layer).contains(b.layer);
    };
    Node& top = build("<Node name='Top'/>");
    std::vector<Ref<Node>> holders{&top};
    for (int i = 0; i < 16; ++i) holders.emplace_back(&holders[pick(std::ssize(holders))]->addChild("h"));
    std::vector<Ref<CircleCollider>> colliders;
    std::set<std::pair<Collider*, Collider*>> heard;
    std::vector<Subscription> listening;
    const auto addCollider = [&](Node& parent, int layer) {
        Node& node = parent.addChild("c", false);
        node.setPosition({number(6), number(6)});
        auto& collider = node.add<CircleCollider>();
        collider.layer = Layer::named(layerNames[layer]);
        collider.trigger = true;
        collider.radius = 0.2f + static_cast<float>(pick(10)) / 10;
        // Each listener records itself first, so one overlap is heard as two pairs, (a, b) and (b,
        // a). A failed insertion means that the same meeting was reported twice, as the set is
        // emptied before each step.
        listening.push_back(collider.entered.subscribe([&heard, &collider](Collider& other) {
            EXPECT_TRUE(heard.insert({&collider, &other}).second);
        }));
        node.setActive(true);
        colliders.emplace_back(&collider);
    };
    // Each step gives it a velocity.
    const auto addBody = [](Node& holder) {
        if (!holder.get<Body>()) holder.add<Body>().kinematic = true;
    };
    // A collider takes part only while it is live and the body that carries it, if there is one,
    // is simulated.
    const auto present = [](const Collider& collider) {
        return collider.live() && (!collider.body() || collider.body()->simulated());
    };
    // Enough of each to be kept in order.
    for (int i = 0; i < 150; ++i) addCollider(*holders[pick(std::ssize(holders))], i % 3);
    for (int i = 1; i < 17; i += 3) addBody(*holders[i]);

    // The state the expected reports are built from: pairs that overlapped after the last step,
    // colliders whose meetings must start afresh because they left, came or changed layer since
    // then, and whether each took part when last looked at.
    std::set<std::pair<Collider*, Collider*>> overlapping;
    std::set<Collider*> renewed;
    std::map<Collider*, bool> wasPresent;
    for (const auto& collider : colliders) wasPresent[collider.get()] = present(*collider);
    int reported = 0;
    float farthest = 0;
    for (int turn = 0; turn < 2500; ++turn) {
        Node& holder = *holders[pick(std::ssize(holders))];
        CircleCollider& some = *colliders[pick(std::ssize(colliders))];
        bool step = false;
        switch (pick(14)) {
        case 0: holder.setPosition({number(25), number(25)}); break;
        case 1: holder.setRotation(number(180)); break;
        // Between 0.8 and 1.2, because scales multiply down the tree: four nested levels reach at
        // most 1.2^4, about 2.07.
        case 2: holder.setScale(Vec2(1 + number(0.2f))); break;
        case 3: {
            Node& parent = *holders[pick(std::ssize(holders))];
            // Put back near the middle, so that the crowd stays together.
            if (&holder != &top && !parent.isWithin(holder)) {
                holder.setParent(parent);
                holder.setWorldPosition({number(25), number(25)});
            }
            break;
        }
        case 4:
            if (&holder != &top) holder.setActive(!holder.activeSelf());
            break;
        case 5: addCollider(holder, pick(3)); break;
        case 6: some.node().setPosition({number(6), number(6)}); break;
        case 7: some.setEnabled(!some.enabled()); break;
        case 8:
            if (some.enabled()) {
                // The layer changes only while the collider is off. It is on again before the
                // check after the switch, which compares presence alone, so it has to be marked as
                // renewed here.
                some.setEnabled(false);
                some.layer = Layer::named(layerNames[pick(3)]);
                some.setEnabled(true);
                renewed.insert(&some);
            }
            break;
        case 9:
            if (pick(2) == 0) addBody(holder);
            break;
        case 10:
            if (holder.get<Body>()) holder.setWorldPosition({number(25), number(25)});
            break;
        case 11: Physics::interpolate(); break;
        // Two of the 14 picks end up here, so about 350 of the 2500 turns run a step, with several
        // changes gathered up between one step and the next.
        default: step = true; break;
        }
        // Runs each turn and not just before a step, so a collider that goes in one turn and
        // returns in a later one is still marked as renewed. One seen for the first time counts as
        // renewed too.
        for (const auto& collider : colliders) {
            const bool now = present(*collider);
            auto [was, fresh] = wasPresent.try_emplace(collider.get(), now);
            if (fresh || was->second != now) renewed.insert(collider.get());
            was->second = now;
        }
        if (step) {
            // Far enough in a step to leave stale bounds behind, and back and forth so as to stay around.
            for (const auto& node : holders)
                if (Body* body = node->get<Body>()) body->velocity = {number(60), number(60)};
            heard.clear();
            Physics::step();
            std::set<std::pair<Collider*, Collider*>> now, expected;
            // Overlaps are judged where the step has left the colliders. All ordered pairs are
            // walked, to match both directions in which a meeting is heard.
            for (const auto& a : colliders)
                for (const auto& b : colliders) {
                    if (a.get() == b.get() || !present(*a) || !present(*b) || !meet(*a, *b)) continue;
                    // Colliders carried by the same body don't meet each other.
                    if (a->body() && a->body() == b->body()) continue;
                    if (!a->worldShape().overlaps(b->worldShape())) continue;
                    now.insert({a.get(), b.get()});
                    // A pair that already overlapped after the last step is not reported again,
                    // unless either of the two was renewed since.
                    if (!overlapping.contains({a.get(), b.get()}) || renewed.contains(a.get()) ||
                        renewed.contains(b.get()))
                        expected.insert({a.get(), b.get()});
                }
            ASSERT_EQ(heard, expected) << "turn " << turn;
            reported += static_cast<int>(heard.size());
            overlapping = std::move(now);
            renewed.clear();
        }
        for (const char* name : layerNames) {
            const LayerMask mask = Layer::named(name);
            const std::vector<Collider*> listed = Physics::overlapCircleAll(Vec2(0), 1e5f, mask);
            for (int query = 0; query < 4; ++query) {
                // Half of them just around one of the layer's colliders.
                const Collider* around =
                    listed.empty() || query % 2 ? nullptr : listed[pick(std::ssize(listed))];
                const Vec2 center = around ? around->node().worldPosition() : Vec2(number(30), number(30));
                const float radius = around ? 0.1f : 0.5f + static_cast<float>(pick(80)) / 10;
                std::vector<Collider*> expected;
                for (Collider* collider : listed)
                    if (collider->worldShape().overlaps(Shape::circle(center, radius)))
                        expected.push_back(collider);
                ASSERT_EQ(Physics::overlapCircleAll(center, radius, mask), expected)
                    << "turn " << turn << ", " << name;
            }
            for (const Collider* collider : listed)
                farthest = std::max(farthest, length(collider->node().worldPosition()));
            // The expected results above are drawn from the listed colliders, so one missing from
            // that list would go unnoticed there. This count, made from the test's own records,
            // shows that the list is complete.
            const auto count = std::ranges::count_if(colliders, [&](const auto& collider) {
                return present(*collider) && collider->layer == Layer::named(name);
            });
            ASSERT_EQ(std::ssize(listed), count) << "turn " << turn << ", " << name;
        }
    }
    // Makes sure that the crowds really met; with few reports the comparisons in each step would
    // prove little.
    EXPECT_GT(reported, 200);
    // All of them within the reach of the query of the whole layer.
    EXPECT_LT(farthest, 1e4f);
}

} // namespace
} // namespace qv
