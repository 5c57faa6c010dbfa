#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/battle/battle_effects.h"
#include "game/battle/battle_test.h"
#include "game/battle/boulder_look.h"
#include "game/battle/layers.h"
#include "game/battle/road.h"
#include "game/economy/currency_system.h"

namespace qv {
namespace {

using BoulderTest = BattleTest;

TEST_F(BoulderTest, ATreeSplitsPaysAndCountsEveryPiece) {
    playRow(5, 900, "2", 100);
    emptyRoad();
    const Vexnum before = CurrencySystem::Money();
    const int killsLeft = battle().kills().StageCount_Now;
    Boulder& parent = place(1000, 40, 40);
    hit(parent, 999);
    EXPECT_TRUE(parent.IsAlive());
    hit(parent, 5000);
    ASSERT_EQ(battle().AliveCount(), 2);
    EXPECT_EQ(battle().AliveAt(1)->enemy->Health_Max, Vexnum(500));
    EXPECT_EQ(battle().AliveAt(1)->Tier, 1);
    EXPECT_EQ(clearRoad(), 6);
    EXPECT_EQ(battle().kills().StageCount_Now, killsLeft - 7);
    EXPECT_EQ(CurrencySystem::Money() - before, Vexnum(120));
}

// In a crowd only the shadows that would show are drawn: those along its edge, and one that a gap in the
// crowd leaves showing.
TEST_F(BoulderTest, ACrowdDrawsOnlyTheShadowsThatShow) {
    emptyRoad();
    const Vec2 middle = battle().BasePos() - battle().RollDir() * 40.f;
    std::vector<Boulder*> crowd;
    const auto put = [&](Vec2 at) {
        Boulder& boulder = place(1000, 0, 40);
        boulder.rb->setSimulated(false);
        boulder.node().setWorldPosition(at);
        crowd.push_back(&boulder);
        return &boulder;
    };
    Boulder& first = *put(middle);
    const float spacing = 1.3f * first.look->ArtRadius();
    ASSERT_GT(spacing, 0.5f);
    // Rows of a close pack, five by five, the middle one first.
    for (int row = -2; row <= 2; ++row)
        for (int column = -2; column <= 2; ++column)
            if (row != 0 || column != 0)
                put(middle + Vec2((static_cast<float>(column) + (row % 2 != 0 ? 0.5f : 0)) * spacing,
                                  static_cast<float>(row) * spacing * 0.87f));
    const auto drawn = [](const Boulder& boulder) { return boulder.look->Shadow->enabled(); };
    // Not while they pop in, when they cover less.
    player().frame();
    EXPECT_TRUE(drawn(first));
    player().wait(0.3);
    EXPECT_FALSE(drawn(first));
    // The bottom row's fall on the open road.
    for (int column = 0; column < 5; ++column) EXPECT_TRUE(drawn(*crowd[1 + column])) << column;
    const auto hidden =
        std::ranges::count_if(crowd, [&](const Boulder* boulder) { return !drawn(*boulder); });
    EXPECT_GE(hidden, 6);

    // One that pops up in the middle, here the one that broke there, back from the pool, shows its shadow
    // under its small skin from its first frame; once it rests its neighbours cover it again.
    first.enemy->Die();
    Boulder& again = *put(middle);
    ASSERT_EQ(&again, &first);
    EXPECT_TRUE(drawn(again));
    for (int frame = 0; frame < 4; ++frame) {
        player().frame();
        ASSERT_TRUE(again.look->popping());
        EXPECT_TRUE(drawn(again)) << frame;
    }
    player().wait(0.3);
    EXPECT_FALSE(drawn(again));

    // Where a neighbour goes, the middle's shadow shows again.
    for (Boulder* neighbour : crowd)
        if (neighbour != &first && length(neighbour->position() - first.position()) < 1.5f * spacing &&
            neighbour->position().y < middle.y)
            neighbour->enemy->Die();
    // At once, on a frame without a test too, and the tests after keep it.
    EXPECT_TRUE(drawn(first));
    player().frame();
    EXPECT_TRUE(drawn(first));
    player().frame();
    EXPECT_TRUE(drawn(first));
}

TEST_F(BoulderTest, OneWithoutHealthDiesOfItsFirstHit) {
    emptyRoad();
    Boulder& boulder = place(0, 1, 40, 2);
    EXPECT_TRUE(hit(boulder, 1));
    EXPECT_FALSE(boulder.IsAlive());
    EXPECT_FALSE(hit(boulder, 1));
}

TEST_F(BoulderTest, EarlyPayoutsAndTheDeathAddUpToItsMoney) {
    emptyRoad();
    const Vexnum before = CurrencySystem::Money();
    Boulder& boulder = place(10, 400, 40, 2);
    for (float ratio : {0.25f, 0.25f, 0.5f}) boulder.Pay_MoneyRatio(ratio);
    EXPECT_EQ(CurrencySystem::Money() - before, Vexnum(200));
    hit(boulder, 10);
    EXPECT_EQ(CurrencySystem::Money() - before, Vexnum(400));
}

TEST_F(BoulderTest, ConstantFireLeavesGapsInTheFlash) {
    emptyRoad();
    Boulder& boulder = place(100000, 1, 60);
    std::string seen;
    for (int frame = 0; frame < 30; ++frame) {
        hit(boulder, 1);
        seen += boulder.look->spriteRenderer->flash.a > 0 ? '#' : '.';
        player().frame();
    }
    EXPECT_TRUE(seen.starts_with("##############")) << seen;
    EXPECT_NE(seen.find("......"), seen.npos) << seen;
    EXPECT_TRUE(seen.ends_with("####")) << seen;
}

TEST_F(BoulderTest, AnAirDropFallsStraightOntoTheRoad) {
    emptyRoad();
    Boulder& boulder = place(10, 1, 40, 2);
    boulder.node().setPosition(boulder.position() + Vec2(0, 10));
    const float x = boulder.position().x;
    boulder.BeginAirDrop();
    ASSERT_TRUE(player().waitUntil([&] { return !boulder.IsAirDropping(); }, 2.5));
    EXPECT_NEAR(boulder.position().x, x, 0.3);
}

TEST_F(BoulderTest, OneThatBreaksInTheAirDropsItsPiecesOnlyOverACat) {
    for (bool catBelow : {false, true}) {
        emptyRoad();
        Boulder& parent = place(10, 1, 40);
        const Vec2 ground = parent.position();
        auto& cat = Scene::root().addChild("Cat", false).add<CircleCollider>();
        cat.layer = Layers::Unit;
        cat.node().setPosition(ground);
        cat.node().setActive(catBelow);
        parent.node().setWorldPosition(ground + Vec2(0, 12));
        parent.enemy->Die();
        ASSERT_EQ(battle().AliveCount(), 2);
        const Boulder &upper = *battle().AliveAt(0), &lower = *battle().AliveAt(1);
        EXPECT_EQ(upper.IsAirDropping(), catBelow);
        EXPECT_NEAR((upper.position().y + lower.position().y) / 2, ground.y + (catBelow ? 12 : 0), 1.5);
    }
}

TEST_F(BoulderTest, AnExhaustedPoolStillCountsTheMissingPieces) {
    playRow(5, 900, "2", 100);
    emptyRoad();
    const int killsLeft = battle().kills().StageCount_Now;
    Boulder& parent = place(10, 1, 40);
    while (battle().pool().GetFromPool()) place(10, 1, 60);
    hit(parent, 10);
    EXPECT_EQ(battle().kills().StageCount_Now, killsLeft - 7);
}

TEST_F(BoulderTest, ASpawnMeetsTheBodiesOfTheLivingWithinItsReach) {
    emptyRoad();
    std::vector<Boulder*> boulders{&place(10, 1, 30, 0), &place(10, 1, 45, 1), &place(10, 1, 60, 2)};
    Boulder& dead = place(10, 1, 75, 2);
    const Vec2 deadCenter = dead.BodyCenter();
    dead.enemy->Die();
    const BoulderPool& pool = battle().pool();
    const BoulderPool::Crowd crowd(pool);
    // Just inside and just outside each body's reach (its radius, the probe's and a small margin), all round.
    for (const Boulder* boulder : boulders) {
        for (float radius : {0.f, 0.4f, 3.f}) {
            const float reach = boulder->WorldRadius() + radius + 0.05f;
            for (float angle = 0; angle < 360; angle += 22.5f) {
                const Vec2 way = direction(angle);
                EXPECT_TRUE(crowd.overlaps(boulder->BodyCenter() + way * (reach - 0.01f), radius)) << angle;
                EXPECT_FALSE(crowd.overlaps(boulder->BodyCenter() + way * (reach + 0.01f), radius)) << angle;
                EXPECT_TRUE(pool.Overlaps_AnyBoulder(boulder->BodyCenter() + way * (reach - 0.01f), radius));
            }
        }
    }
    EXPECT_FALSE(crowd.overlaps(deadCenter, 0.5f));
    EXPECT_FALSE(BoulderPool::Crowd(pool).overlaps(deadCenter, 0.5f));
}

TEST_F(BoulderTest, TheOneThatPassedACatFarthestIsFoundEvenJustPastIt) {
    emptyRoad();
    const auto passed = [](Vec2 cat) { return battle().MostAdvancedPassedBoulder(cat); };
    const auto alongRoad = [](float along) { return battle().BasePos() - battle().RollDir() * along; };
    EXPECT_EQ(passed(alongRoad(50)), nullptr);
    Boulder& near = place(10, 1, 40, 2);
    const Vec2 at = near.position();
    for (const float beyond : {-1.f, -0.01f, -1e-4f, 1e-4f, 0.01f, 1.f}) {
        // Further along the road is toward the house.
        const Vec2 cat = at - battle().RollDir() * beyond;
        EXPECT_EQ(passed(cat), dot(at - cat, battle().RollDir()) > 0 ? &near : nullptr) << beyond;
    }
    // One put down within the same frame is seen at once, and the farthest of two wins.
    EXPECT_EQ(passed(alongRoad(35)), nullptr);
    Boulder& farther = place(10, 1, 30, 2);
    EXPECT_EQ(passed(alongRoad(35)), &farther);
    EXPECT_EQ(passed(alongRoad(45)), &farther);
    farther.enemy->Die();
    EXPECT_EQ(passed(alongRoad(45)), &near);
    EXPECT_EQ(passed(alongRoad(35)), nullptr);
}

// The pool's scans answer as each boulder would: one that is dead, put away or under a switched-off pool is
// not there, though it is still listed.
TEST_F(BoulderTest, ThePoolsScansSeeOnlyTheBouldersThatAreAlive) {
    emptyRoad();
    Boulder& dead = place(10, 1, 20, 2);
    Boulder& away = place(10, 1, 25, 2);
    Boulder& live = place(10, 1, 40, 2);
    dead.enemy->is_Die = true;
    away.node().setActive(false);
    BoulderPool& pool = battle().pool();
    const auto living = [&] {
        std::vector<const Boulder*> found;
        for (int i = 0; i < pool.AliveCount(); ++i)
            if (const Boulder* boulder = pool.AliveAt(i)) found.push_back(boulder);
        return found;
    };
    const Vec2 house = battle().BasePos();
    ASSERT_EQ(pool.AliveCount(), 3);
    EXPECT_EQ(living(), std::vector<const Boulder*>{&live});
    EXPECT_EQ(pool.NearestAliveBoulder(house), &live);
    EXPECT_EQ(pool.MostAdvancedPassedBoulder(house - battle().RollDir() * 50.f), &live);
    EXPECT_FALSE(BoulderPool::Crowd(pool).overlaps(dead.BodyCenter(), 0.5f));

    pool.node().setActive(false);
    EXPECT_TRUE(living().empty());
    EXPECT_EQ(pool.NearestAliveBoulder(house), nullptr);
    pool.node().setActive(true);
    dead.enemy->is_Die = false;
    EXPECT_EQ(living(), (std::vector<const Boulder*>{&dead, &live}));
}

// Rubble lands where a ray from the sky meets the ground, wherever the ground is.
TEST_F(BoulderTest, RubbleFindsTheTopOfTheGroundAsARayFromTheSkyWould) {
    GroundTop top;
    const auto ray = [](float x) {
        const CastHit hit =
            Physics::raycast({x, GroundTop::sky}, {0, -1}, 2 * GroundTop::sky, Road::GroundMask());
        return hit ? hit.point.y : -GroundTop::sky;
    };
    Node& ground = *Scene::root().find("BoulderGround");
    // On the road, off its ends or under it, and inside it where its top is above the sky.
    int onGround = 0, none = 0, sky = 0;
    for (const Vec2 shift : {Vec2(0), Vec2(3, 20), Vec2(-1, 60)}) {
        ground.setWorldPosition(ground.worldPosition() + shift);
        player().frame();
        for (float x = -150; x <= 150; x += 0.37f) {
            const float expected = ray(x);
            EXPECT_NEAR(top.at(x), expected, 1e-3f) << x << " after " << shift.x << ", " << shift.y;
            (expected == GroundTop::sky ? sky : expected == -GroundTop::sky ? none : onGround)++;
        }
    }
    EXPECT_GT(onGround, 300);
    EXPECT_GT(none, 300);
    EXPECT_GT(sky, 10);
}

TEST_F(BoulderTest, AHitOfAnySizeLeavesItsSpeedSane) {
    emptyRoad();
    const Vexnum vast = Vexnum::Parse("1e5000");
    Boulder& boulder = place(1, 1, 40, 2);
    boulder.enemy->Spawn(vast, 1);
    hit(boulder, 1);
    EXPECT_TRUE(boulder.IsAlive());
    EXPECT_LT(length(boulder.rb->velocity), 5);
    hit(boulder, vast * vast);
    EXPECT_FALSE(boulder.IsAlive());
}

TEST_F(BoulderTest, AHitStopAndAShakeLeaveNothingBehind) {
    StageProgress::setStage_Value_Max(30);
    battle().ClearedStageWaveSpeed = 1;
    battle().Reload_Map();
    constexpr float speed = 2;
    const Node& camera = Camera::main()->node();
    for (int i = 0; i < 3; ++i) battle().effects().Play_BreakFX(Vec2(0), 0, 2.2f);
    EXPECT_FLOAT_EQ(Time::scale(), speed * 0.03f);
    EXPECT_NE(camera.position(), Vec2(0));
    player().wait(0.5);
    EXPECT_EQ(Time::scale(), speed);
    EXPECT_EQ(camera.position(), Vec2(0));
    battle().HitStop(0.14f);
    battle().Game_Exit();
    player().wait(0.5);
    EXPECT_EQ(Time::scale(), 1);
}

} // namespace
} // namespace qv
