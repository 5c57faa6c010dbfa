#include "engine/render/camera.h"
#include "game/battle/battle_effects.h"
#include "game/battle/battle_test.h"
#include "game/battle/boulder_look.h"
#include "game/battle/damage_text/damage_text_manager.h"
#include "game/economy/currency_system.h"

namespace qv {
namespace {

using BoulderTest = BattleTest;

TEST_F(BoulderTest, ATreeSplitsPaysAndCountsEveryPiece) {
    StageBalance::SplitHealthRatio = 0.5f;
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

TEST_F(BoulderTest, TextsAreThrottledByCellAndEndInTime) {
    emptyRoad();
    DamageTextManager& texts = DamageTextManager::Instance();
    player().wait(2);
    Gamemanager::Damage_Txt_Spawn("1", {0.74f, 0});
    Gamemanager::Critical_Txt_Spawn("2", {0.44f, 0});
    EXPECT_EQ(texts.liveCount(), 1);
    Gamemanager::Damage_Txt_Spawn("3", {0.76f, 0});
    Gamemanager::Money_Txt_Spawn("4", {0.74f, 0});
    Gamemanager::Dia_Txt_Spawn(5, {0.74f, 0});
    EXPECT_EQ(texts.liveCount(), 4);
    player().wait(1.1);
    EXPECT_EQ(texts.liveCount(), 0);
    texts.ShowDamageText("heal", "6", Vec2(0));
    EXPECT_EQ(takeErrors(),
              std::vector<std::string>{"[DamageTextManager](ShowDamageText)Invalid key:[heal]"});
}

TEST_F(BoulderTest, AHitStopAndAShakeLeaveNothingBehind) {
    StageProgress::setStage_Value_Max(30);
    battle().Reload_Map();
    const float speed = battle().replaySpeed();
    const Node& camera = Camera::main()->node();
    ASSERT_GT(speed, 1);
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
