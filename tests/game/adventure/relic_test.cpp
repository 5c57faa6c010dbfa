/*
 * Checks what relics are worth, how they are drawn and upgraded, and that their bonuses reach
 * damage, income, rebirth, offline time, move speed and stage skipping. It builds on the battle
 * fixture, since the skip bonus shows only when a round is won. Levels are mostly written straight
 * into the relics, so the bonus totals have to be reloaded before they are read.
 */
#include "../battle/battle_test.h"
#include "game/adventure/adventure_system.h"
#include "game/adventure/relic_system.h"
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/adventure_data_model.h"
#include "game/squad/unit_stats.h"

#include <set>

namespace qv {
namespace {

class Relics : public BattleTest {
protected:
    static RelicSystem& relics() { return GameRoot::Instance().relicSystem(); }
    // The accessors return references that can be written even through a const Relic_Info, which
    // is how the tests set levels and copies.
    static const Relic_Info& relic(int index) { return relics().Relic_list.at(index); }
    static void own(int index, int lv) {
        relic(index).is_Unlock() = true;
        relic(index).Lv() = lv;
        // The totals take in the new level only with this reload.
        relics().Value_Reload();
    }
    static void setCores(Core_Type type, int count) {
        AdventureSystem::Data().CurrencyCore[static_cast<int>(type)] = count;
    }
    // A refused draw becomes an empty list, so loops over the result need a separate check that
    // something was drawn.
    static std::vector<Relic_Info> drawn(Core_Type type, int count) {
        return relics().Relic_Draw(type, count).value_or(std::vector<Relic_Info>{});
    }
    static int cores(Core_Type type) { return AdventureSystem::CoreCount_return(static_cast<int>(type)); }
};

TEST_F(Relics, TheValueTablesGrowFromAFewPercent) {
    const auto& table = relics().Damage_Balance;
    // One entry for each level from 0 to 300.
    ASSERT_EQ(table.size(), 301u);
    EXPECT_EQ(relics().Money_Balance.size(), 301u);
    EXPECT_EQ(relics().CriDmg_Balance.size(), 301u);
    EXPECT_NEAR(static_cast<double>(table[0]), 5, 1e-9);
    EXPECT_NEAR(static_cast<double>(table[1]), 10.25, 1e-9);
    EXPECT_LT(table[299], table[300]);

    EXPECT_EQ(RelicSystem::Relic_Value_return(relic(0)), table[0]);
    EXPECT_EQ(RelicSystem::Relic_Value_return(relic(6)), Vexnum(7)) << "tier 1 loses its fraction";
    EXPECT_EQ(RelicSystem::Relic_Value_return(relic(12)), Vexnum(10)) << "tier 2";
    relic(8).Lv() = 3;
    EXPECT_EQ(RelicSystem::Relic_Value_return(relic(8)), Vexnum(40)) << "offline 10 + 3 × 10";
    // The price grows by 2 a level, from 2 at level 0 to 48 at level 23, and stays at 50 from
    // level 24 on.
    for (int lv : {0, 23}) EXPECT_EQ(RelicSystem::Relic_UpgradePrice_return(lv), 2 + 2 * lv);
    for (int lv : {24, 200}) EXPECT_EQ(RelicSystem::Relic_UpgradePrice_return(lv), 50);
    // Nothing is owned yet, so nothing counts.
    EXPECT_EQ(RelicSystem::Dmg_Value(), Vexnum(100));
    // Relic 8 was given level 3 above but is not unlocked, so it adds no time.
    EXPECT_EQ(RelicSystem::Offline_Value(), 0);
}

TEST_F(Relics, DrawsSpendCoresFromTheirOwnGroup) {
    setCores(Core_Type::Forest, 25);
    // Ten draws cost 200, and a refusal must not take the 25 cores that are there.
    EXPECT_FALSE(relics().Relic_Draw(Core_Type::Forest, 10));
    EXPECT_EQ(cores(Core_Type::Forest), 25);
    const auto one = relics().Relic_Draw(Core_Type::Forest, 1);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_LT(one->front().index, 5);
    EXPECT_TRUE(one->front().is_Unlock());
    // The first draw of a relic unlocks it and adds no copy.
    EXPECT_EQ(one->front().Count(), 0);
    EXPECT_EQ(cores(Core_Type::Forest), 5);

    // Pays for exactly 100 draws at 20 each, which the copies and the empty purse confirm below.
    setCores(Core_Type::Desert, 2000);
    for (int i = 0; i < 10; ++i)
        for (const Relic_Info& info : drawn(Core_Type::Desert, 10)) {
            EXPECT_GE(info.index, 5);
            EXPECT_LT(info.index, 10);
        }
    int copies = 0;
    for (int i = 5; i < 10; ++i) copies += relic(i).Count() + (relic(i).is_Unlock() ? 1 : 0);
    EXPECT_EQ(copies, 100);
    EXPECT_EQ(cores(Core_Type::Desert), 0);

    // The ALL cores draw from every group, and 300 draws give each of the 15 relics ample chance
    // to appear.
    setCores(Core_Type::ALL, 20 * 300);
    std::set<int> seen;
    for (int i = 0; i < 30; ++i)
        for (const Relic_Info& info : drawn(Core_Type::ALL, 10)) seen.insert(info.index);
    EXPECT_EQ(seen.size(), 15u);
}

TEST_F(Relics, CopiesPayForLevelsAndAToppedRelicLeavesThePool) {
    relic(3).is_Unlock() = true;
    relic(3).Count() = 2;
    EXPECT_TRUE(relics().Relic_Upgrade(relic(3)));
    EXPECT_EQ(relic(3).Lv(), 1);
    EXPECT_EQ(relic(3).Count(), 0);
    // Level 1 costs 4 copies, so 3 are refused and stay.
    relic(3).Count() = 3;
    EXPECT_FALSE(relics().Relic_Upgrade(relic(3)));
    EXPECT_EQ(relic(3).Count(), 3);
    // The base of 100, 5 for owning the relic and 5 for its one level.
    EXPECT_EQ(RelicSystem::Rebirth_Value(), 110);

    relic(3).Lv() = 50;
    // Far more copies than any price, so only the level can cause the refusal.
    relic(3).Count() = 500;
    EXPECT_FALSE(relics().Relic_Upgrade(relic(3))) << "at the top";
    // Relics 0 to 2 end at level 300 and relic 3 at 50, which leaves relic 4 as the only one to
    // draw.
    for (int i = 0; i < 3; ++i) relic(i).Lv() = 300;
    setCores(Core_Type::Forest, 20 * 50);
    for (const Relic_Info& info : drawn(Core_Type::Forest, 50)) EXPECT_EQ(info.index, 4);
    relic(4).Lv() = 50;
    setCores(Core_Type::Forest, 20 * 10);
    EXPECT_EQ(drawn(Core_Type::Forest, 10).size(), 10u) << "a topped pool still draws";
}

TEST_F(Relics, EachBonusChangesWhatItShould) {
    // Everything is measured before the first relic is owned, and the checks below compare against
    // these values.
    const StatBonuses before = StatBonuses::current();
    const Vexnum income = CurrencySystem::MoneyValue_return(Vexnum(10000));
    const Vexnum rebirth = RebirthSystem::rewardAt(50);
    const float away = GameRoot::Instance().offlineProgressSystem().EffectiveMaxOfflineSeconds();

    own(0, 0);  // damage +5 %
    own(5, 0);  // income +5 %
    own(10, 0); // critical damage +5 %
    own(13, 4); // move speed 2 + 4 × 2
    own(8, 2);  // 30 minutes away
    own(3, 1);  // rebirth +10 %
    const StatBonuses after = StatBonuses::current();
    EXPECT_EQ(hitDamage(1000, after, false), hitDamage(1000, before, false) * Vexnum(105) / Vexnum(100));
    EXPECT_EQ(criticalDamage(Vexnum(1000), after),
              (criticalDamage(Vexnum(1000), before) * Vexnum(105) / Vexnum(100)).DiscardDecimal_return());
    EXPECT_FLOAT_EQ(UnitStats::unarmed(after).moveSpeedMult, UnitStats::unarmed(before).moveSpeedMult * 1.1f);
    EXPECT_EQ(CurrencySystem::MoneyValue_return(Vexnum(10000)), income * Vexnum(105) / Vexnum(100));
    // Relic 8 at level 2 gives 10 + 2 × 10 = 30 minutes, or 1800 seconds.
    EXPECT_FLOAT_EQ(GameRoot::Instance().offlineProgressSystem().EffectiveMaxOfflineSeconds(), away + 1800);
    EXPECT_EQ(RebirthSystem::rewardAt(50), (rebirth * Vexnum(110) / Vexnum(100)).ToPrecision(5));

    // Skip: three relics at 100 % each make every won round skip a level.
    StageProgress::setStage_Value_Max(11);
    battle().Game_Win();
    // Without the skip relics a win moves on by a single level.
    EXPECT_EQ(battle().currentStageValue(), 1);
    awaitNextRound();
    for (int index : {4, 9, 14}) own(index, 49);
    EXPECT_EQ(RelicSystem::Skip_Value(), 300);
    battle().Game_Win();
    // From 1 to 3: the total of 300 skips one level for a win, not three.
    EXPECT_EQ(battle().currentStageValue(), 3);
}

} // namespace
} // namespace qv
