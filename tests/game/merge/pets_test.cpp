/*
 * Works the pet popup by taps and drags, mostly between the grid and the equip slots, and compares
 * both lists after each step. Pets merge with an equal grade in either area, and only equipped
 * ones add to the bonuses. A lock marks one particular pet, so it has to follow that pet through
 * every move.
 */
#include "collection_test.h"
#include "game/pets/pet_system.h"
#include "game/pets/popup_pet.h"

namespace qv {
namespace {

class Pets : public CollectionTest {
protected:
    // Left out, equipped clears the equip slots.
    void openWith(const std::string& owned, const std::string& equipped = "") {
        boot();
        play("stock pets " + owned + "\nstock equipped " + equipped);
        open<PopupPet>();
    }
    void expectPets(const std::string& owned, const std::string& equipped = "") {
        play("expect-stock pets " + owned + "\nexpect-stock equipped " + equipped);
    }
    static PetSystem& pets() { return GameRoot::Instance().petSystem(); }
};

TEST_F(Pets, EachDrawPaysWithItsOwnCurrency) {
    openWith("");
    // A draw costs 100 of either currency: 99 gems buy nothing, and 150 coins buy one pet and
    // leave 50.
    CurrencySystem::setPetCoin(150);
    CurrencySystem::setDia(99);
    play("tap DrawDia\nexpect-stock pets\ntap DrawCoin\nexpect New Pet!\nwait 3\ntap DrawCoin");
    expectPets("0");
    EXPECT_EQ(CurrencySystem::PetCoin(), 50);

    CurrencySystem::setDia(200);
    // Grade 0 was already revealed by the coin draw, so a second one arrives without the popup.
    play("tap DrawDia\nwait 0.5\nexpect-no New Pet!");
    expectPets("0 0");
    // With a full grid the last 100 gems must stay unspent.
    std::ranges::fill(PetSystem::Owned_Pet_list(), 0);
    play("tap DrawDia");
    EXPECT_EQ(CurrencySystem::Dia(), 100);
}

TEST_F(Pets, MergeAndDisplaceToTheNearestFreePlace) {
    openWith("2 2 5 -1 9 9 7 8");
    drag("Card_0", "Card_1");
    expectPets("-1 3 5 -1 9 9 7 8");
    // The 9 takes place 2 and pushes the 5 next door to place 3.
    drag("Card_4", "Card_2");
    expectPets("-1 3 9 5 -1 9 7 8");
    drag("Card_3", "Slot0");
    expectPets("5 3 9 -1 -1 9 7 8");
    play("drag Card_2 Card_5\nexpect highest grade");
    expectPets("5 3 9 -1 -1 9 7 8");
}

TEST_F(Pets, EquipSlotsChangeTheBonuses) {
    openWith("1 1 2 4 3");
    drag("Card_0", "Equip0");
    drag("Card_3", "Equip1");
    expectPets("-1 1 2 -1 3", "1 4");
    EXPECT_EQ(PetSystem::Pet_Money_Accum(), 100 + pets().infoOf(1).Money + pets().infoOf(4).Money);
    EXPECT_EQ(PetSystem::Pet_Skip_Accum(), pets().infoOf(1).Skip + pets().infoOf(4).Skip);

    // The slot already holds a 1, so the two merge there into a 2.
    drag("Card_1", "Equip0");
    expectPets("-1 -1 2 -1 3", "2 4");
    drag("Equip0", "Card_2");
    expectPets("-1 -1 3 -1 3", "-1 4");
    drag("Equip1", "Equip2");
    // Different grades trade places: the 3 is equipped and the 4 goes to the grid.
    drag("Card_2", "Equip2");
    drag("Card_4", "Equip0");
    expectPets("-1 -1 4", "3 -1 3");
    drag("Equip2", "Equip0");
    // A drop on something that is no slot leaves the pet equipped.
    drag("Equip0", "DrawCoin");
    expectPets("-1 -1 4", "4");
    // An unequipped pet goes to place 0, the first free one, and not to the slot it was dropped
    // on.
    drag("Equip0", "Slot15");
    expectPets("4 -1 4");
    EXPECT_EQ(PetSystem::Pet_Money_Accum(), 100);
}

TEST_F(Pets, TheTopGradeNeverMergesThroughASlot) {
    openWith("9", "9 9");
    for (const char* from : {"Card_0", "Equip1"}) {
        // The wait lets the notice disappear, so the second round cannot pass on the first one's
        // message.
        play(fmt::format("drag {} Equip0\nexpect highest grade\nwait 4\nexpect-no highest grade", from));
        expectPets("9", "9 9");
    }
    // Two 9s cannot merge, so the equipped one moves to the free place beside the other.
    drag("Equip0", "Card_0");
    expectPets("9 9", "-1 9");
}

TEST_F(Pets, ALockTravelsWithItsPetAndRefusesMerges) {
    // Every place is taken and all pets look alike, so only the lock shows which one moved.
    openWith("3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3", "3");
    pets().LockOwned(0, 101);
    pets().ReloadAfterLockChange();
    drag("Card_0", "Card_1");
    // Equal pets would normally merge. The locked one changes places instead and takes its lock
    // along.
    EXPECT_TRUE(pets().IsPetLocked(1));
    play("drag Card_1 Equip0\nexpect cannot be merged\nwait 3");
    // No place is free, so it stays equipped.
    drag("Equip0", "Card_5");
    expectPets("3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3", "3");
    EXPECT_FALSE(pets().CanDispatchSelected(0));
    EXPECT_EQ(pets().GetLockedGrades(101), std::vector{3});

    pets().UnlockGroup(101);
    // With the lock gone, the same kind of drop merges two 3s again.
    drag("Card_0", "Equip0");
    EXPECT_EQ(pets().GetPetStat(), 5001);
}

} // namespace
} // namespace qv
