/*
 * Plays out scenes with a squad of cats on a road where boulders come only when a test puts them
 * there, and checks how the cats deploy, aim, advance, fall and return. A test sets the scene
 * through script text given to play() or through the manager singletons, lets game time pass with
 * wait(), waitUntil() or frame(), and then reads positions, states and targets. Places along the
 * road are compared as progress on the road axis, one float that grows in the direction of
 * advance. Several checks bracket a delay: one look just before it ends, another after.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/shape.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer.h"
#include "game/battle/boulder.h"
#include "game/battle/layers.h"
#include "game/boot/gamemanager.h"
#include "game/modes/boss_manager.h"
#include "game/squad/pet.h"
#include "game/squad/pet_ingame_manager.h"
#include "game/squad/unit.h"
#include "game/squad/unit_bumps.h"
#include "game/squad/unit_manager.h"
#include "game/squad/unit_targeting.h"
#include "game/ui/page_router.h"
#include "quiet_road_test.h"

namespace qv {
namespace {

// Cats are named by deploy slot and looked up anew at each call, so a test that must recognise one
// particular unit across a deploy keeps its own reference.
class Squad : public QuietRoadTest {
protected:
    static Unit_manager& squad() { return *Unit_manager::instance; }
    // The slot must be filled, since the result is dereferenced.
    static Unit& cat(int slot) { return *squad().UnitAtSlot(slot); }
    // Needs a map with a road axis; the flat map test switches the road off and therefore keeps
    // clear of this and of the helpers built on it.
    static RoadAxis axis() { return *Battlefield::roadAxis(); }
    static float progress(int slot) { return axis().progress(cat(slot).position()); }

    // The guns repeat over the slots: deploy(5, {0, 31, -1}) plays "squad 5" and "guns 0 31 -1 0
    // 31". A gun of -1 leaves the cat unarmed. The list must not be empty, as its size is the
    // divisor.
    void deploy(int size, std::vector<int> gunsInTurn = {0}) {
        std::string guns = "guns";
        for (int slot = 0; slot < size; ++slot)
            guns += fmt::format(" {}", gunsInTurn[slot % gunsInTurn.size()]);
        play(fmt::format("squad {}\n{}", size, guns));
        player().frame();
    }

    // Knocked-out cats don't count. It captures nothing, so it can be handed to waitUntil() as it
    // is.
    static bool anyCatOffTheBand() {
        return std::ranges::any_of(Unit::Alive, [](const Unit* unit) {
            // The part of the offset that lies square to the road, so progress along it has no
            // influence. The band is lopsided: it reaches 6.3 to one side of the axis and 4.5 to
            // the other.
            const float across = dot(unit->position() - axis().base, perpendicular(axis().up));
            return unit->standing() && (across < -6.3f || across > 4.5f);
        });
    }

    // One that stays where it is put.
    static Boulder& boulderAt(float progress) {
        Boulder& boulder = *road().pool().SpawnBoulder(90000, 1, axis().at(progress), 2, 1, 1, nullptr);
        // Each source of movement is shut off by itself: the component's own updates, the push
        // from hits, and the physics. A kinematic body still travels by its velocity, so that has
        // to be zero as well.
        boulder.setEnabled(false);
        boulder.KnockbackImpulseMult = 0;
        boulder.rb->kinematic = true;
        boulder.rb->velocity = Vec2(0);
        boulder.rb->setPosition(axis().at(progress));
        return boulder;
    }
};

TEST_F(Squad, TheRosterFollowsTheDeploySlots) {
    deploy(5, {0, 31, -1});
    EXPECT_EQ(Unit::Alive.size(), 5u);
    EXPECT_EQ(cat(4).GunNum(), 31);
    // The guns came out as 0, 31, -1, 0, 31, so slot 2 is the first without one.
    EXPECT_EQ(squad().FirstUnarmedUnit(), &cat(2));

    deploy(5, {1, 0, -1, 0, 31});
    EXPECT_EQ(cat(0).GunNum(), 1);
    // Kept as a reference because slot 4 is empty after the squad shrinks to three; cat(4) could
    // not be asked then.
    Unit& last = cat(4);
    squad().AddBump(&last);
    deploy(3);
    EXPECT_FALSE(last.live());

    deploy(5);
    // The slot gets the same object back, so the bump added before it left must have been wiped on
    // the way.
    EXPECT_EQ(&cat(4), &last);
    EXPECT_EQ(last.bumps->BumpCount(), 0);
}

// The squad grows twice at an awkward moment for cat 0, in mid-hop and while it lies knocked out.
// The cat that joins must stand in the rest pose both times.
TEST_F(Squad, ANewCatInheritsNothingFromOneThatIsHoppingOrKnockedOut) {
    const auto expectPristine = [](const Unit& unit) {
        EXPECT_TRUE(unit.standing() && unit.rb->simulated() && !unit.IsCelebrating());
        EXPECT_EQ(unit.node().scale(), Vec2(1));
        EXPECT_EQ(unit.node().find("Flip_Pivot")->rotation(), 0);
        EXPECT_EQ(unit.node().find("Figure")->position(), Vec2(0));
    };
    cat(0).PlayCelebrate();
    // The figure must really be off the ground at the rebuild, or a copied pose could not be told
    // from the rest pose.
    ASSERT_TRUE(player().waitUntil([] { return cat(0).node().find("Figure")->position().y > 1; }));
    squad().Set_UnitCountOverride(2);
    squad().RebuildUnits();
    expectPristine(cat(1));

    cat(0).Eliminate();
    // Long enough for the fall to show, yet well before the cat would get up again, which takes
    // more than a second.
    player().wait(0.4);
    squad().Set_UnitCountOverride(3);
    squad().RebuildUnits();
    EXPECT_TRUE(cat(0).IsKnockedOut());
    expectPristine(cat(2));
}

// A boulder that rolls onto a cat knocks out that cat and no other.
TEST_F(Squad, ABoulderKnocksOutTheCatThatItTouches) {
    deploy(2);
    // The test proves something only if the cats stand far enough apart for the boulder to touch
    // just one.
    ASSERT_GT(distance(cat(0).position(), cat(1).position()), 4.f);
    Boulder& boulder = boulderAt(progress(0));
    // A cat need not stand on the axis itself, so the boulder is moved from the axis to right
    // above the cat.
    boulder.rb->setPosition(cat(0).position() + Vec2(0, 1.75f));
    ASSERT_TRUE(player().waitUntil([] { return cat(0).IsKnockedOut(); }, 1));
    EXPECT_FALSE(cat(1).IsKnockedOut());
}

TEST_F(Squad, AKnockedOutCatReturnsWithABumpUnlessTheWholeSquadFell) {
    deploy(2);
    cat(0).Eliminate();
    player().wait(1);
    // A reload in the middle of the wait must neither bring the cat back early nor cancel its
    // return, which falls between 1 and 2.1 seconds after the knockout.
    Unit_manager::Balance_Reload();
    EXPECT_FALSE(cat(0).live());
    player().wait(1.1);
    EXPECT_TRUE(cat(0).standing());
    EXPECT_EQ(cat(0).node().scale(), Vec2(1));
    EXPECT_EQ(cat(0).bumps->BumpCount(), 1);

    // With nobody left standing the return is off: 5 seconds, more than twice the usual delay,
    // bring no one back until Revive_All().
    cat(0).Eliminate();
    Unit_manager::Eliminate_All({});
    player().wait(5);
    EXPECT_EQ(squad().DeployedAliveCount(), 0);
    Unit_manager::Revive_All();
    EXPECT_EQ(squad().DeployedAliveCount(), 2);

    // On this page a single cat stays down too, although the other still stands.
    PageRouter::CurrentType = UI_type::Monster;
    cat(0).Eliminate();
    player().wait(5);
    EXPECT_EQ(squad().DeployedAliveCount(), 1);
}

TEST_F(Squad, TheLineMeetsABoulderAndGoesHomeAfterIt) {
    const float start = axis().progress(squad().StartAnchor()), at = start + 22;
    Boulder& boulder = boulderAt(at);
    player().wait(6);
    // The front halts short of the boulder by a share of the attack length, ApproachRatio, and not
    // at full reach.
    EXPECT_NEAR(squad().Squad.FrontProgress, at - cat(0).Attack_Length * cat(0).ApproachRatio, 0.1);
    const Vexnum before = boulder.enemy->Health_Now;
    player().wait(10);
    EXPECT_LT(boulder.enemy->Health_Now, before - 50);

    road().pool().DespawnAll();
    // The squad does not turn back the moment the road is empty: it is still engaged after 1.9
    // seconds and home by 7.9.
    player().wait(1.9);
    EXPECT_EQ(squad().Squad.State, UnitSquad::SquadState::Engage);
    player().wait(6);
    EXPECT_EQ(squad().Squad.State, UnitSquad::SquadState::Idle);
    EXPECT_NEAR(squad().Squad.FrontProgress, start + squad().Squad.IdleLineOffset, 0.01);
    // The front is a value of the squad; the cats walk after it and may arrive later, hence the
    // wait.
    EXPECT_TRUE(player().waitUntil([&] { return progress(0) < start + 9; }));
}

// The hold ends somewhere between 0.2 and 0.35 seconds after a nearer boulder appears. It keeps a
// cat from flitting between targets, but does not apply to a boulder that has got past.
TEST_F(Squad, ACatHoldsItsTargetBrieflyButTurnsAtOnceOnOneThatHasPassed) {
    const auto aimsAt = [](const Boulder& boulder) {
        return cat(0).targeting->NearObj() == boulder.HitZoneColl();
    };
    const float start = axis().progress(squad().StartAnchor());
    const Boulder& first = boulderAt(start + 26);
    ASSERT_TRUE(player().waitUntil([&] { return aimsAt(first); }));
    const Boulder& nearer = boulderAt(start + 20);
    player().wait(0.2);
    EXPECT_TRUE(aimsAt(first));
    player().wait(0.15);
    EXPECT_TRUE(aimsAt(nearer));
    // This progress is absolute, not counted from the start. The cat turned to the nearer one
    // within the last 0.15 seconds, less than it had stuck to the first, yet one frame must do
    // here.
    const Boulder& passed = boulderAt(5);
    player().frame();
    EXPECT_TRUE(aimsAt(passed));
}

TEST_F(Squad, ACatDropsABoulderAsItDiesAndNeverTurnsBackToIt) {
    const auto aim = [] { return cat(0).targeting->NearObj(); };
    // A few in turn, since the ring may happen to look again in the very frame of a death.
    for (const float at : {36.f, 33.f, 30.f}) {
        Boulder& boulder = boulderAt(at);
        // Fetched before the death, and afterwards compared only as an address.
        const Collider* zone = boulder.HitZoneColl();
        ASSERT_TRUE(player().waitUntil([&] { return aim() == zone; }));
        boulder.enemy->Die();
        for (int frame = 0; frame < 8; ++frame) {
            player().frame();
            EXPECT_NE(aim(), zone) << "at " << at << ", frame " << frame;
        }
        EXPECT_EQ(aim(), nullptr);
        // The marker on the target has to go out together with the aim.
        EXPECT_FALSE(cat(0).node().find("Target")->activeSelf());
    }

    // With another one in reach it turns to that in the next frame, without waiting for the ring.
    for (const float at : {36.f, 33.f, 30.f}) {
        // Two units farther on, so the cat picks the other one first and has this one to fall back
        // on.
        const Boulder& other = boulderAt(at + 2);
        Boulder& boulder = boulderAt(at);
        ASSERT_TRUE(player().waitUntil([&] { return aim() == boulder.HitZoneColl(); }));
        boulder.enemy->Die();
        player().frame();
        EXPECT_EQ(aim(), other.HitZoneColl()) << "at " << at;
        // Clears the survivor, so that the next pass again has exactly one boulder to turn to.
        road().pool().DespawnAll();
    }
}

TEST_F(Squad, TheJoystickMovesEveryCatWithinTheBandAndItsLimits) {
    // The pattern is ten long, so among 19 cats only slot 9 is unarmed.
    deploy(19, {0, 0, 0, 0, 0, 0, 0, 0, 0, -1});
    // Drags by 200 in the given direction, holds for 6 seconds and lets go at the same point. The
    // directions passed in have length 1, so each push is equally strong.
    const auto push = [&](Vec2 way) {
        Pointer::press({0, 0});
        Pointer::move(way * 200.f);
        player().wait(6);
        Pointer::release(way * 200.f);
        EXPECT_FALSE(anyCatOffTheBand());
    };
    const float start = axis().progress(squad().StartAnchor());
    squad().AdvanceLimitDistance = 48; // room for all of them beyond the halfway mark

    push({0.6f, 0.8f});
    EXPECT_EQ(squad().Squad.State, UnitSquad::SquadState::Manual);
    for (int slot = 0; slot < 19; ++slot) {
        // Unarmed cats may go only halfway between the start and the advance limit, armed ones all
        // the way.
        const float limit = cat(slot).IsUnarmed() ? (start + 48) / 2 : 48;
        EXPECT_LT(progress(slot), limit + 0.3f);
        // The lower bound shows that the cats did advance, and did not merely keep within the
        // limit by standing still.
        EXPECT_GT(progress(slot), (start + limit) / 2);
    }
    push({-1, 0});
    push({0, -1});
    for (int slot = 0; slot < 19; ++slot) EXPECT_GT(progress(slot), start - 1.3f);
    // Manual control outlasts the release for a while, but no longer than 1.1 seconds.
    player().wait(1.1);
    EXPECT_EQ(squad().Squad.State, UnitSquad::SquadState::Idle);
}

TEST_F(Squad, OnANarrowScreenTheSquadStopsShortToFightInSight) {
    const float configured = squad().AdvanceLimitDistance;
    EXPECT_EQ(squad().CurrentAdvanceLimitDistance(), configured);
    play("resize 540 1260");
    const float reach = squad().CurrentAdvanceLimitDistance() + cat(0).Attack_Length;
    EXPECT_LT(squad().CurrentAdvanceLimitDistance(), configured);
    // The limit is drawn in until a cat at the front, shooting at full length, reaches
    // ViewReachMargin short of the place where the road leaves the view.
    EXPECT_NEAR(reach, *Battlefield::roadEndInView() - squad().ViewReachMargin, 0.01f);
    EXPECT_TRUE(Battlefield::IsOnScreen(axis().at(reach)));
}

TEST_F(Squad, AFullSquadKeepsToTheBandThroughWinsAndLosses) {
    // Eight guns in turn leave slots 7 and 15 unarmed, so both kinds of cat are in play.
    deploy(19, {0, 1, 2, 3, 4, 5, 6, -1});
    for (const char* round : {"stage 1 1", "variant B\nstage 30 5"}) {
        play(round);
        // Used the other way round: a false result means that the 90 seconds ran out without a cat
        // leaving the band.
        EXPECT_FALSE(player().waitUntil(anyCatOffTheBand, 90)) << round;
    }
}

TEST_F(Squad, AFullSquadInAFightStandsApartAndMostOfItFires) {
    deploy(19);
    squad().AdvanceLimitDistance = 48; // against the limit they do bunch
    boulderAt(46);
    player().wait(8);
    int aiming = 0;
    for (const Unit* unit : Unit::Alive) {
        aiming += unit->targeting->NearObj() != nullptr;
        const auto isClose = [&](const Unit* other) {
            return distance(unit->position(), other->position()) < 2.2f;
        };
        // Each cat finds itself at distance 0, so a count of 1 means no neighbour within 2.2.
        EXPECT_EQ(std::ranges::count_if(Unit::Alive, isClose), 1) << unit->IdleIndex;
    }
    EXPECT_GE(aiming, 12);
}

// A cat is drawn more than four units tall: columns much closer merge into one mass on a phone.
TEST_F(Squad, ASquadOfEightFightsInColumnsACatApart) {
    deploy(8);
    boulderAt(46);
    player().wait(8);
    ASSERT_EQ(squad().Squad.State, UnitSquad::SquadState::Engage);
    for (const Unit* unit : Unit::Alive) {
        for (const Unit* other : Unit::Alive) {
            // Only cats in the same depth slot are compared; those at different depths may stand
            // level along the road.
            if (unit == other || unit->DepthSlot != other->DepthSlot) continue;
            EXPECT_GE(std::abs(axis().progress(unit->position()) - axis().progress(other->position())), 3.7f)
                << unit->IdleIndex << " and " << other->IdleIndex;
        }
    }
}

// A squad that stands still keeps the places that it found on the road, until the ground under it moves.
TEST_F(Squad, AStandingSquadFindsItsPlacesAgainOnGroundThatMoved) {
    deploy(8);
    boulderAt(46);
    player().wait(8);
    ASSERT_EQ(squad().Squad.State, UnitSquad::SquadState::Engage);
    const auto groundBelow = [](Vec2 point) {
        // The ray starts 5 above the point and runs 10 down, so it finds ground up to 5 above or
        // below.
        return Physics::raycast(point + Vec2(0, 5), {0, -1}, 10, Layers::Ground_Boulder).point.y;
    };
    Node& ground = *Scene::root().find("BoulderGround");
    // The shifts add up: the last one leaves the ground at (0.5, -0.7) from where it began. The
    // zero shift comes first, to show that setting the same position does not count as movement.
    for (const Vec2 shift : {Vec2(0), Vec2(0, 0.8f), Vec2(0.5f, -1.5f)}) {
        ground.setWorldPosition(ground.worldPosition() + shift);
        player().frame();
        EXPECT_EQ(squad().Squad.GroundStayed(), shift == Vec2(0));
        for (int slot : {0, 3, 7}) {
            const Vec2 place = squad().Squad.SlotWorld(cat(slot)).position;
            EXPECT_NEAR(place.y, groundBelow(place), 1e-3f)
                << slot << " after " << shift.x << ", " << shift.y;
        }
    }
    // The edges of the road that hold the cats are ground too.
    Node& edge = *Scene::root().find("NearEdge");
    edge.setWorldPosition(edge.worldPosition() + Vec2(0, -0.5f));
    player().frame();
    EXPECT_FALSE(squad().Squad.GroundStayed());
    // The change is reported for one frame only; with the edge at rest the next frame finds the
    // ground unchanged.
    player().frame();
    EXPECT_TRUE(squad().Squad.GroundStayed());
}

// Cats that stood by while the road changed under them find it anew once they fight again, though each
// stands where it stood.
TEST_F(Squad, CatsThatStoodByWhileTheRoadMovedFindItAnew) {
    deploy(8);
    boulderAt(46);
    player().wait(8);
    ASSERT_EQ(squad().Squad.State, UnitSquad::SquadState::Engage);
    const Node& road = *Scene::root().find("Road");
    const auto across = [&] {
        float sum = 0;
        // Measured in the road's own frame, so that walking along the road does not show, and
        // averaged over the squad.
        for (int slot = 0; slot < 8; ++slot) sum += road.toLocal(cat(slot).position()).y;
        return sum / 8;
    };
    const float before = across();

    // The edge moves between two frames with is_gaming off, so the whole change falls into the
    // stand-by.
    Gamemanager::is_gaming = false;
    player().frame();
    Node& far = *Scene::root().find("FarEdge");
    far.setPosition(far.position() + Vec2(0, 4));
    player().frame();
    Gamemanager::is_gaming = true;
    // The band between the road's edges widened outward, so its middle, where the rows stand, moved: the cats
    // set off toward it at once. Spans kept from before the stand-by would hold them on the old road for
    // several frames (they would have moved a sixth as far).
    for (int i = 0; i < 4; ++i) player().frame();
    EXPECT_GT(across() - before, 0.04f);
}

// Where a ray meets a shape at the very edge of a cat's range, rounding can let it reach a little past what
// the range holds. The range has the last word: the cat sees what it holds, and only that.
TEST_F(Squad, ACatSeesWhatItsRangeHoldsAndNothingJustPastIt) {
    deploy(1);
    player().wait(1);
    Unit& unit = cat(0);
    const Vec2 origin = unit.node().find("Flip_Pivot")->worldPosition();
    const float range = unit.AttackRange(), radius = 0.5f;
    // The fan's second ray: one aslant, whose box reaches past its end.
    const int rays = unit.stats().RayCount;
    ASSERT_GT(rays, 2);
    const Vec2 up = normalized(direction(90 - 360.f / static_cast<float>(rays)));
    std::optional<float> past;
    float reach = range + radius;
    // Creeps outward from the nominal edge one representable float at a time, looking for a place
    // where the sweep hits the disc while the overlap test denies it.
    for (int step = 0; step < 64 && !past; ++step, reach = std::nextafter(reach, 2 * reach)) {
        const Shape disc = Shape::circle(origin + up * reach, radius);
        if (disc.sweep(origin, 0, up, range) && !disc.overlaps(Shape::circle(origin, range))) past = reach;
    }
    // Without such a place the second half of the test would have nothing to check.
    ASSERT_TRUE(past);

    // The node starts inactive, so the collider has its layer, trigger flag and radius before it
    // takes part in physics.
    auto& stray = Scene::root().addChild("Stray", false).add<CircleCollider>();
    stray.layer = Layers::Enemy;
    stray.trigger = true;
    stray.radius = radius;
    stray.node().setActive(true);
    for (const float away : {range + radius - 0.01f, *past}) {
        stray.node().setWorldPosition(origin + up * away);
        ASSERT_TRUE(Battlefield::IsOnScreen(stray.position()));
        // The margin is a few float steps wide, so the slightest move of the cat would spoil it.
        ASSERT_EQ(unit.node().find("Flip_Pivot")->worldPosition(), origin);
        unit.targeting->ClearNearObj();
        for (int look = 0; look < 20; ++look) unit.targeting->search();
        EXPECT_EQ(unit.targeting->NearObj(), away == *past ? nullptr : &stray) << away - range - radius;
    }
}

// A full squad against the advance limit shares a short stretch of road: its cats are drawn smaller, and
// each keeps a body's room, in view.
TEST_F(Squad, AFullSquadAgainstTheLimitGivesEachCatABodysRoomInView) {
    deploy(19);
    boulderAt(46);
    player().wait(8);
    ASSERT_EQ(squad().Squad.State, UnitSquad::SquadState::Engage);
    ASSERT_EQ(Unit::Alive.size(), 19u);
    const Rect view = Camera::main()->worldRect();
    for (const Unit* unit : Unit::Alive) {
        const auto& body = *unit->node().get<CircleCollider>();
        // The highest point of the body circle; with the feet and this point in view, the cat is
        // in view from bottom to top.
        const Vec2 top = unit->position() + body.offset() + Vec2(0, body.radius);
        EXPECT_TRUE(view.contains(unit->position()) && view.contains(top)) << unit->IdleIndex;
        for (const Unit* other : Unit::Alive) {
            if (unit == other) continue;
            // Two circles of equal size whose centres are two radii apart just touch.
            EXPECT_GE(distance(unit->position(), other->position()), 2 * body.radius)
                << unit->IdleIndex << " and " << other->IdleIndex;
        }
    }
}

TEST_F(Squad, OnAFlatMapCatsReachFartherAndStrollAboutTheirHomes) {
    Scene::root().find("Road")->setActive(false);
    // Read before the page changes, as the base that the multiplier is applied to.
    const float roadRange = cat(0).AttackRange();
    PageRouter::CurrentType = UI_type::Boss;
    deploy(3);
    EXPECT_EQ(cat(0).AttackRange(), roadRange * Boss_manager::Attack_Range_Mult);

    Unit_manager::Warp_Spread({0, -30}, 22, 5);
    // Home of cat 0: its row lies 3.5 below the centre of the spread, and -30 - 3.5 = -33.5.
    const auto strayed = [] { return distance(cat(0).position(), {0, -33.5f}) > 5; };
    EXPECT_FALSE(player().waitUntil(strayed, 20));
}

TEST_F(Squad, InTheMineCatsKeepInViewAndStayDown) {
    road().Mode = RoundMode::Mine;
    squad().LimitAdvance = false;
    Pointer::press({0, 0});
    Pointer::move({120, 160});
    player().wait(10);
    // The drag goes up and to the right, and the cat halts 1.5 inside the right edge of the view.
    EXPECT_NEAR(cat(0).position().x, Camera::main()->worldRect().max.x - 1.5f, 0.3f);

    cat(0).Eliminate();
    player().wait(5);
    EXPECT_EQ(squad().DeployedAliveCount(), 0);
}

TEST_F(Squad, ASpreadCentresEachRow) {
    squad().Set_FormationRows(3);
    deploy(7);
    Unit_manager::Warp_Spread({0, 0}, 22, 5);
    // Slots are dealt to the rows in turn. The first row gets 0, 3 and 6 at x -5, 0 and 5; the
    // other two get two cats each, at -2.5 and 2.5, so each row is centred on 0.
    const Vec2 homes[] = {{-5, -3.5f}, {-2.5f, 0},   {-2.5f, 3.5f}, {0, -3.5f},
                          {2.5f, 0},   {2.5f, 3.5f}, {5, -3.5f}};
    for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(cat(slot).FormationHome, homes[slot]) << slot;
}

TEST_F(Squad, PetsFollowFallWithTheSquadAndComeBack) {
    play("field-pets 0 -1 4");
    const auto& pets = Pet_Ingame_manager::instance->Pets;
    // The -1 stands for no pet and leaves no gap: two pets fill places 0 and 1, and the third
    // stays out.
    EXPECT_FALSE(pets[2]->live());
    boulderAt(52);
    player().wait(8);
    for (int i : {0, 1}) {
        // Positive when the pet trails cat 0.
        const float behind = progress(0) - axis().progress(pets[i]->position());
        EXPECT_TRUE(behind > 0.5f && behind < 9) << behind;
    }

    Unit_manager::Eliminate_All({});
    player().wait(1.5);
    EXPECT_TRUE(pets[0]->IsAwaitingRespawn());
    Unit_manager::Revive_All();
    player().wait(0.5);
    EXPECT_FALSE(pets[0]->IsKnockedOut());
}

} // namespace
} // namespace qv
