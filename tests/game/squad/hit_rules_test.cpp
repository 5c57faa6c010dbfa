/*
 * Fires single shots at rows of stationary targets and compares the health each one lost. A test
 * places targets with target, then shoot fires, waits for the impact, returns the losses in the
 * order the targets were added and clears them away. This lets one test run several shots in a
 * row. The last two tests check the limits and assets of the effects.
 */
#include "game/battle/enemy.h"
#include "game/battle/layers.h"
#include "game/guns/gun_system.h"
#include "game/squad/bullet.h"
#include "game/squad/fx_pool.h"
#include "game/squad/fx_throttle.h"
#include "game/squad/gun_assets.h"
#include "game/squad/gun_fx_registry.h"
#include "game/squad/shot.h"
#include "quiet_road_test.h"

namespace qv {
namespace {

// Out of the squad's sight.
constexpr Vec2 muzzle{200, 0};

class HitRules : public QuietRoadTest {
protected:
    using Losses = std::vector<int>;

    Enemy& target(Vec2 fromMuzzle, int health = 5000) {
        // Created inactive so that health, collider and layer are all in place before the target
        // enters the game.
        Node& node = Scene::root().addChild("Target", false);
        node.setPosition(muzzle + fromMuzzle);
        auto& enemy = node.add<Enemy>();
        enemy.is_MoneyDontDrop = true;
        enemy.Spawn(health, 0);
        node.add<EnemyColl>().enemyScript = &enemy;
        auto& zone = node.add<CircleCollider>();
        zone.layer = Layers::Enemy;
        zone.trigger = true;
        zone.radius = 1;
        node.setActive(true);
        targets_.push_back(&enemy);
        return enemy;
    }

    // To the right, for 1000 damage. The first seven guns are one of each type.
    static bool pull(const Gun_Info& gun) {
        return Shot{static_cast<int>(gun.type),
                    gun,
                    HitDamage::of(1000),
                    Layers::Enemy,
                    muzzle,
                    muzzle + Vec2(20, 0),
                    0,
                    22}
            .fire();
    }

    // The health that each target lost to one shot. The targets are then removed.
    Losses shoot(const Gun_Info& gun) {
        EXPECT_TRUE(pull(gun));
        player().wait(3);
        Losses losses;
        // Empties the list before reading it, so the next shot starts with new targets only.
        // Deactivating the old ones keeps them out of its way.
        for (Enemy* enemy : std::exchange(targets_, {})) {
            losses.push_back(roundToInt(static_cast<double>(enemy->Health_Max - enemy->Health_Now)));
            enemy->node().setActive(false);
        }
        return losses;
    }

private:
    std::vector<Enemy*> targets_;
};

TEST_F(HitRules, BulletsPassTheDeadAndStopAtTheFirstLivingTargetInRange) {
    target({5, 0}).is_Die = true;
    target({10, 0});
    target({15, 0});
    EXPECT_EQ(shoot({.type = GunType::SINGLE}), (Losses{0, 1000, 0}));

    // This target lies beyond the bullet's range.
    target({31, 0});
    EXPECT_EQ(shoot({.type = GunType::SINGLE}), (Losses{0}));
    target({3, 0});
    EXPECT_EQ(shoot({.type = GunType::SHOTGUN, .ShotgunPelletCount = 4}), (Losses{4000}));
    // A pellet count of zero still fires one pellet.
    target({3, 0});
    EXPECT_EQ(shoot({.type = GunType::SHOTGUN, .ShotgunPelletCount = 0}), (Losses{1000}));
}

TEST_F(HitRules, APiercingShotPassesItsFirstTargetAndThoseItDestroys) {
    target({5, 0});
    // With 800 health this target dies from the hit and lets the shot through. The third survives
    // its hit and stops the shot, so the fourth loses nothing. The loss still reads 1000 because
    // health may fall below zero.
    target({10, 0}, 800);
    target({15, 0});
    target({20, 0});
    EXPECT_EQ(shoot({.type = GunType::PIERCE}), (Losses{1000, 1000, 1000, 0}));
}

TEST_F(HitRules, BlastsHitEverythingInTheirRadiusOnce) {
    target({10, 0});
    target({10, 3});
    target({10, -6});
    EXPECT_EQ(shoot({.type = GunType::EXPLOSIVE}), (Losses{1000, 1000, 0}));

    // A shell that meets nothing bursts where its range ends.
    target({27.5f, 3});
    EXPECT_EQ(shoot({.type = GunType::EXPLOSIVE}), (Losses{1000}));

    // A missile arcs over what stands between.
    target({10, 0});
    target({20, -4});
    EXPECT_EQ(shoot({.type = GunType::MISSILE}), (Losses{0, 1000}));
}

TEST_F(HitRules, BeamsAndBouncesWeakenExceptInTheMine) {
    for (const bool inMine : {false, true}) {
        road().Mode = inMine ? RoundMode::Mine : RoundMode::Main;
        // Added out of order to show that the beam weakens by distance and not by creation.
        // Outside the mine each target passed leaves 55 percent: 1000 at 5, 550 at 10 and 302.5,
        // rounded to 303, at 15.
        for (float x : {15, 5, 10, 25}) target({x, 0});
        EXPECT_EQ(shoot({.type = GunType::LASER}),
                  inMine ? (Losses{1000, 1000, 1000, 0}) : (Losses{303, 1000, 550, 0}));

        // Two bounces allow three hits, each with 70 percent of the one before: 1000, 700, 490.
        // The fourth target is left out.
        for (float y : {0, 5, 10, 15}) target({10, y});
        EXPECT_EQ(shoot({.type = GunType::REFLECT, .ReflectCount = 2}),
                  inMine ? (Losses{1000, 1000, 1000, 0}) : (Losses{1000, 700, 490, 0}));
    }
}

TEST_F(HitRules, ABounceNeverReturnsToATargetItHasHit) {
    target({10, 0});
    target({10, 5});
    // Five bounces are allowed, but after the second target no fresh one is left, so the shot ends
    // there.
    EXPECT_EQ(shoot({.type = GunType::REFLECT, .ReflectCount = 5}), (Losses{1000, 700}));
}

TEST_F(HitRules, ABounceGoesToTheNearestOfTheLiving) {
    target({10, 0});
    target({10, 3.5f});
    // Nearest to the first target at 2.5, but dead, so the bounce goes to the one at 3.5.
    target({10, -2.5f}).is_Die = true;
    target({10, -4.5f});
    EXPECT_EQ(shoot({.type = GunType::REFLECT, .ReflectCount = 1}), (Losses{1000, 700, 0, 0}));
}

TEST_F(HitRules, AGunWithAllItsProjectilesInFlightWaitsForOneToLand) {
    const Gun_Info shotgun{.type = GunType::SHOTGUN, .ShotgunPelletCount = 5, .ShotgunSpreadAngle = 0};
    // Eight volleys of five pellets do at most 40000 damage, so the wall outlives the test and
    // counts every hit.
    const Enemy& wall = target({10, 0}, 90000);
    for (int volley = 0; volley < 7; ++volley) EXPECT_TRUE(pull(shotgun));
    EXPECT_FALSE(pull(shotgun));

    ASSERT_TRUE(player().waitUntil([&] { return wall.Health_Now < wall.Health_Max; }));
    // The pellets that landed are free again, so this volley can fire. The total is the full pool
    // from the seven volleys plus these five.
    EXPECT_EQ(shoot(shotgun), (Losses{(FxPool::HardCapPerPrefab + 5) * 1000}));
}

TEST_F(HitRules, ImpactsAreRationed) {
    EXPECT_TRUE(FXThrottle::CanSpawn(3, muzzle));
    EXPECT_FALSE(FXThrottle::CanSpawn(3, muzzle + Vec2(1, 0)));
    EXPECT_TRUE(FXThrottle::CanSpawn(3, muzzle + Vec2(2, 0)));
    EXPECT_TRUE(FXThrottle::CanSpawn(4, muzzle));
    // Kind 5 is new, yet it is refused because three impacts were already granted in this frame.
    // The next frame allows it. Within one kind, a distance of 1 was too close and 2 was enough.
    EXPECT_FALSE(FXThrottle::CanSpawn(5, muzzle));
    player().frame();
    EXPECT_TRUE(FXThrottle::CanSpawn(5, muzzle));
}

TEST_F(HitRules, EveryGunButTheLasersHasItsEffects) {
    const auto& guns = GunAssets::Instance()->Gun_list;
    // Without this, a short asset list would let the loop below pass while skipping guns.
    ASSERT_EQ(std::ssize(guns), GunSystem::GunCount());
    for (int gun = 0; gun < std::ssize(guns); ++gun) {
        if (guns[gun].type == GunType::LASER) continue;
        EXPECT_TRUE(FxPool::Rent(GunFxRegistry::Projectile(gun))) << gun;
        EXPECT_TRUE(FxPool::Rent(GunFxRegistry::Impact(gun))) << gun;
    }
}

} // namespace
} // namespace qv
