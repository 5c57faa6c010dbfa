/*
 * Checks the gun inventory and its rules: starter gun, merges, grants, grade styles and
 * limited-time ad guns. Every test works on a booted game and writes straight into the saved
 * slots, where -1 marks an empty one. Table values are changed in place, after which the gun
 * system has to refresh its balance. Ad guns depend on the wall clock, so those tests shift it and
 * wait for the expiry to be noticed.
 */
#include "game/guns/gun_system.h"

#include "game/boot/game_root.h"
#include "game/save/collection_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/squad/gun_assets.h"
#include "game/tables/define.h"
#include "game/tables/gun_tables.h"
#include "support/game_test.h"

#include <set>

namespace qv {
namespace {

class GunSystemTest : public GameTest {
protected:
    GunSystemTest() { boot(); }

    static GunSystem& guns() { return GameRoot::Instance().gunSystem(); }
    // Gives the live saved array, so a write here changes the player's inventory at once.
    static SavedArray<int>& slots() { return guns().Owned_Gun_list(); }
    static std::set<int> mergeResults(int fromGrade) {
        std::set<int> results;
        // So many rolls make it very unlikely that a possible gun is missed, while a fixed result
        // leaves a set of one.
        for (int roll = 0; roll < 200; ++roll) results.insert(guns().RollMergeResult(fromGrade));
        return results;
    }
    static void define(const char* key, const char* value) {
        Define::get().setCell(key, "value", value);
        guns().RefreshBalance();
    }
};

TEST_F(GunSystemTest, EveryShippedGunHasItsArtAndNameAndBeatsItsTypeOfALowerGrade) {
    for (int gun = 0; gun < GunSystem::GunCount(); ++gun) {
        EXPECT_TRUE(GunSystem::GetGunSprite(gun)) << gun;
        EXPECT_NE(GunSystem::gunName(gun), GunInfo::get().row(gun).name);
        // Types repeat every seven guns, so gun 7 is measured against gun 0. The first seven have
        // nothing to be compared with.
        if (gun >= 7) {
            EXPECT_GE(GunSystem::Gun_list().at(gun).Damage, 2 * GunSystem::Gun_list().at(gun - 7).Damage)
                << gun;
        }
    }
}

TEST_F(GunSystemTest, OnlyANewPlayerGetsTheStarterAndAShortInventoryIsKept) {
    EXPECT_EQ(slots()[0], 0);
    EXPECT_TRUE(guns().IsGradeCollected(0));
    // A saved list that is too short is filled up with -1. The empty first slot gets no second
    // starter, and the unknown number 999 is left as it is.
    slots() = {-1, 999, 7};
    guns().Init();
    std::vector<int> expected{-1, 999, 7};
    expected.resize(GunSystem::InventorySize, -1);
    EXPECT_EQ(slots(), expected);
}

TEST_F(GunSystemTest, TheFirstMergeIntoAGradeIsFixedUnlessTheListIsFaulty) {
    // The lists hold an empty last entry, a gun of the wrong grade (7 belongs to grade 1, not 2)
    // and a gun that does not exist. One bad entry discards the whole list, even the valid 5.
    for (const char* faulty : {"5;12;", "5;7", "5;999"}) {
        define("gun_merge_first_fixed", faulty);
        EXPECT_EQ(mergeResults(0).size(), 5) << faulty;
    }
    define("gun_merge_first_fixed", "5; 12");
    EXPECT_EQ(mergeResults(0), std::set{5});
    // Collecting any gun of grade 1 ends the fixed result for that grade, while grade 2 still
    // gives its fixed 12.
    guns().MarkCollected(8);
    EXPECT_EQ(mergeResults(0), (std::set{5, 6, 7, 8, 9}));
    EXPECT_EQ(mergeResults(1), std::set{12});
    EXPECT_EQ(mergeResults(GunSystem::GradeCount() - 1), std::set{-1});
}

TEST_F(GunSystemTest, GrantsRespectTheReservedAndPendingSlots) {
    play("guns 0 -1 10 11 5");
    EXPECT_EQ(guns().GetWeaponStat(), 3002);
    GunSystem::SetReservedSlot(1);
    EXPECT_EQ(guns().FindGrantSlotForNewUnit(2), 1);
    EXPECT_EQ(guns().FindGrantSlotForNewUnit(1), 5);
    // Slot 2 already holds gun 10, so the pending choice cannot be used and the grant goes to slot
    // 5, past the reserved slot 1.
    GunSystem::SetPendingGrantSlot(2);
    EXPECT_EQ(guns().AddSpecificGun(20), 5);
    // The refused gun 999 must not use up the pending slot: gun 21 still lands there. Nor is it
    // counted, so grade 4 shows just guns 20 and 21.
    GunSystem::SetPendingGrantSlot(1);
    EXPECT_EQ(guns().AddSpecificGun(999), -1);
    EXPECT_EQ(guns().AddSpecificGun(21), 1);
    EXPECT_EQ(UserDataSystem::Get<SystemDataModel>().WeaponGetCounts[4], 2);

    while (guns().is_EmptySlot_Exist()) ASSERT_GE(guns().DrawRandomGun(0), 0);
    const std::vector<int> full = slots();
    EXPECT_EQ(guns().DrawRandomGun(0), -1);
    EXPECT_EQ(guns().GrantLowestGradeGun(3), -1);
    EXPECT_EQ(slots(), full);
}

TEST_F(GunSystemTest, AGradesColourAndNameFallBackWhenItsRowIsBlank) {
    // The name is blank, the first colour has spaces to trim, and the other two colours cannot be
    // used. The badge then takes the grade's own colour, while the effect takes the one from the
    // assets.
    GradeInfo::get().DataList[1] = {1, " ", " FF8800 ", "nonsense", ""};
    guns().RefreshBalance();
    EXPECT_EQ(GunSystem::Degree_Color_return(1), Color::rgb(0xff8800));
    EXPECT_EQ(GunSystem::Badge_Degree_Color_return(1), Color::rgb(0xff8800));
    EXPECT_EQ(GunSystem::Fx_Degree_Color_return(1), GunAssets::Instance()->Fx_Degree_Colors.at(1));
    EXPECT_EQ(GunSystem::GradeName(1), "Bottle");
    EXPECT_EQ(GunSystem::GradeName(99), "Celestial");
}

TEST_F(GunSystemTest, EachGradeOffersItsAdGunOnceAndTheOfferRunsOut) {
    define("gun_ad_grades", "2;3");
    guns().AdGunEvent_OnMerged(5, 3);
    EXPECT_FALSE(guns().Has_AdRewardGun());
    guns().AdGunEvent_OnMerged(10, 3);
    ASSERT_EQ(guns().AD_Gun_SlotIndex(), 3);
    EXPECT_EQ(GunSystem::GradeOf(slots()[3]), 2);

    std::swap(slots()[3], slots()[9]);
    // The offer remembers its slot, so swapping the guns is not enough. Without this call the
    // expiry would look at slot 3 and not at slot 9.
    guns().MoveAdGunSlot(3, 9);
    player().clock().shiftWallClock(guns().AD_Gun_RemainSec());
    player().wait(2);
    EXPECT_EQ(slots()[9], -1);
    guns().AdGunEvent_OnMerged(10, 3);
    EXPECT_FALSE(guns().AdRewardGun_Acquire());

    // Gun 15 is of grade 3, which has not had its offer yet. Once acquired, the gun stays however
    // far the clock moves.
    guns().AdGunEvent_OnMerged(15, 3);
    EXPECT_TRUE(guns().AdRewardGun_Acquire());
    play("shift-clock 99999\n wait 2");
    EXPECT_EQ(GunSystem::GradeOf(slots()[3]), 3);
}

TEST_F(GunSystemTest, DroppingAnOfferNeverTakesAnotherGun) {
    guns().Cheat_ResetAdGun();
    EXPECT_EQ(slots()[0], 0);
    ASSERT_TRUE(guns().Cheat_GiveAdGun(2, 1));
    // Another gun now sits in the slot of the offer. Init must drop the offer without emptying the
    // slot.
    slots()[1] = 40;
    guns().Init();
    EXPECT_FALSE(guns().Has_AdRewardGun());
    EXPECT_EQ(slots()[1], 40);
}

} // namespace
} // namespace qv
