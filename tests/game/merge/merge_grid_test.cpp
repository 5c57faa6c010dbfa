/*
 * Checks what the guns, pets and fish have in common: that dragging never creates or destroys an
 * item, that progress outlasts a restart, and that grades without a table entry do no harm. The
 * random test sums up the worth of the stock before and after each drag and compares every card
 * with the list behind it. The other two play an earlier launch first, then boot again and read
 * the same state back.
 */
#include "base/random.h"
#include "collection_test.h"
#include "game/fish/fish_system.h"
#include "game/fish/popup_fish.h"
#include "game/guns/gun_system.h"
#include "game/guns/popup_gun.h"
#include "game/merge/merge_grid.h"
#include "game/pets/pet_system.h"
#include "game/pets/popup_pet.h"
#include "game/squad/gun_assets.h"
#include "game/squad/unit.h"

namespace qv {
namespace {

// What the items cost in items of the first grade. No merge, swap or move changes it.
int worthOf(
    const std::vector<int>& places, int (*gradeOf)(int) = [](int item) { return item; }) {
    // Two items merge into one of the next grade, so an item counts as 2 to the power of its
    // grade. Grades 0, 0 and 1 make 1 + 1 + 2 = 4, and after merging the first two, 2 + 2 = 4
    // again.
    int worth = 0;
    for (int item : places)
        if (item != -1) worth += 1 << gradeOf(item);
    return worth;
}

class MergeGrids : public CollectionTest {
protected:
    // Takes places by reference because it must be the live list, read again after every drag. A
    // copy would differ from the cards after the first move. An index in the list must also be the
    // slot's number in the grid.
    template <class Popup>
    void dragAtRandom(const std::vector<int>& places, const std::function<int()>& worth) {
        open<Popup>();
        const Node& screen = ui().GetUI<Popup>()->node();
        const MergeGrid& grid = *screen.findInChildren<MergeGrid>();
        const std::vector<DragHandle*> handles = screen.allInChildren<DragHandle>();
        // Relies on range leaving out its upper bound for whole numbers, or the index could run
        // past the end.
        const auto anyHandle = [&] { return handles[Random::range(0, static_cast<int>(handles.size()))]; };
        const auto near = [](const DragHandle* handle, float reach) {
            return handle->node().worldPosition() +
                   Vec2(Random::range(-reach, reach), Random::range(-reach, reach));
        };
        const int worthBefore = worth();
        const auto emptyBefore = std::ranges::count(places, -1);

        for (int i = 0; i < 300; ++i) {
            const DragHandle* held = anyHandle();
            // A handle without a live card is passed over at once. If another popup such as a
            // reveal lies on top, the wait gives it time to close before the next try.
            if (!held->live() || ui().GetLastOpenedUI() != ui().GetUI<Popup>()) {
                player().wait(held->live() ? 2.5 : 0);
                continue;
            }
            Pointer::press(near(held, 60));
            Pointer::move(Pointer::position() + Vec2(30, 0));
            for (int leg = 0; leg < 3; ++leg) {
                // Every fifth drag strays up to 500 from its target, so some end between slots or
                // outside the grid. The others stay within 110.
                Pointer::move(near(anyHandle(), i % 5 == 0 ? 500.f : 110.f));
                player().frame();
            }
            // Every seventh drag is cancelled in mid-air and must put its item back like any
            // other.
            i % 7 == 0 ? Pointer::cancel() : Pointer::release(Pointer::position());
            player().wait(0.1);

            // ASSERT returns from this function only, so a failure ends the dragging in this popup
            // while the calling test goes on.
            ASSERT_EQ(worth(), worthBefore) << "drag " << i;
            for (int place = 0; place < grid.SlotCount(); ++place) {
                const MergeCard* card = grid.FindActiveItemAtSlot(place);
                ASSERT_EQ(card ? card->item() : -1, places[place]) << "drag " << i;
                ASSERT_TRUE(!card || card->node().position() == grid.GetSlotPosition(place)) << "drag " << i;
            }
        }
        // Without this, a run in which no drag ever took hold would pass.
        EXPECT_GT(std::ranges::count(places, -1), emptyBefore) << "nothing was merged";
        ui().CloseUI<Popup>();
        player().wait(3);
    }
};

TEST_F(MergeGrids, RandomDraggingNeverMakesOrLosesAnItem) {
    boot();
    play(R"(stock guns 0 1 2 3 4 0 1 2 5 6 7 8 10 11 12 13 15 16 60 61 -1 -1 0 1
            stock pets 0 0 0 0 1 1 1 2 2 3 9 9 0 0
            stock equipped 0 1
            stock fish 0 0 0 0 0 1 1 1 2 2 3 12 12 0 0 1 1)");
    const CollectionDataModel& data = PetSystem::Data();
    GunSystem& guns = GameRoot::Instance().gunSystem();
    PetSystem& pets = GameRoot::Instance().petSystem();
    ASSERT_TRUE(guns.Cheat_GiveAdGun(2, 1));
    // Place 4 holds a pet of grade 1 and the first equip slot one of grade 0. Groups 7 and 8 must
    // still report those grades at the end, wherever the pets were dragged.
    pets.LockOwned(4, 7);
    pets.LockSelected(0, 8);

    dragAtRandom<PopupGun>(data.OwnedGunList, [&] { return worthOf(data.OwnedGunList, GunSystem::GradeOf); });
    // Pets can move between the grid and the equip slots, so only the two lists together keep
    // their worth.
    dragAtRandom<PopupPet>(data.OwnedPetList,
                           [&] { return worthOf(data.OwnedPetList) + worthOf(data.PetSelectedItems); });
    dragAtRandom<PopupFish>(data.FishInventory, [&] { return worthOf(data.FishInventory); });
    EXPECT_EQ(data.OwnedGunList[guns.AD_Gun_SlotIndex()], guns.AD_Gun_Num());
    EXPECT_EQ(pets.GetLockedGrades(7), std::vector{1});
    EXPECT_EQ(pets.GetLockedGrades(8), std::vector{0});
}

TEST_F(MergeGrids, WhatIsDrawnAndMergedStrengthensTheSquadAndSurvivesARelaunch) {
    // Run before and after the restart, so both launches are held to the same numbers.
    const auto expectStrongerSquad = [] {
        const Unit& cat = *Unit::Alive.at(0);
        EXPECT_EQ(GunSystem::GradeOf(cat.GunNum()), 1);
        // Only the fish bonus is filled in, so the cat's damage must come from its gun and the
        // fish of grade 5 alone.
        StatBonuses withFish;
        withFish.fishDamage = FishSystem::Sys()->infoOf(5)->Damage;
        EXPECT_EQ(cat.stats().Damage.amount, hitDamage(cat.gunInfo()->Damage, withFish, true));
        EXPECT_EQ(PetSystem::Pet_Money_Accum(), 100 + GameRoot::Instance().petSystem().infoOf(1).Money);
        EXPECT_EQ(CurrencySystem::Dia(), 0);
    };
    runEarlierLaunch([&] {
        play("stage 60 1\nstock fish 4 4\nwait 15");
        // Pays for exactly one gun and two pets at 100 each, which is why the squad check expects
        // 0 left.
        CurrencySystem::setDia(300);
        for (const char* steps :
             {"tap Guns;tap Draw;drag Card_1 Card_0;tap Close",
              "tap Pets;tap DrawDia;tap DrawDia;drag Card_0 Card_1;drag Card_1 Equip2;tap Close",
              "tap Fish;drag Card_0 Card_1;drag Card_1 Slot7;tap Close"})
            for (std::string_view step : split(steps, ';')) play(std::string(step) + "\nwait 2.6");
        expectStrongerSquad();
        play("away 1");
    });
    boot();
    play(
        "wait 1\nexpect-stock pets\nexpect-stock equipped -1 -1 1\nexpect-stock fish -1 -1 -1 -1 -1 -1 -1 5");
    expectStrongerSquad();
}

TEST_F(MergeGrids, AnUnknownGradeAddsNothingAndStaysInTheSave) {
    // No table has fish or pets of grade 40 or a gun 900. Bonuses must count only the known grade
    // 1 beside them, and dragging one 40 onto the other must leave both as they were.
    playEarlierLaunch("stock fish 40 40 1\nstock pets 40 40\nstock equipped 40 1\nstock guns 0 900\naway 1");
    boot();
    EXPECT_EQ(FishSystem::GetTotalDamage(), FishSystem::Sys()->infoOf(1)->Damage);
    EXPECT_EQ(PetSystem::Pet_Money_Accum(), 100 + GameRoot::Instance().petSystem().infoOf(1).Money);
    open<PopupFish>();
    play("tap Card_0\nwait 0.5\ndrag Card_0 Card_1\nback\nwait 1\nexpect-stock fish 40 40 1");
    open<PopupPet>();
    play("drag Card_0 Card_1\nwait 3\nback\nwait 1\nexpect-stock pets 40 40\nexpect-stock equipped 40 1");
    open<PopupGun>();
    // The unknown gun can still be moved: it trades places with gun 0.
    play("tap Card_1\nwait 0.5\ndrag Card_0 Card_1\nexpect-stock guns 900 0");
}

} // namespace
} // namespace qv
