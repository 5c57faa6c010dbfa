/*
 * Checks the rules of the adventure without its screens: tickets and their recharge, expeditions
 * from start to reward or cancellation, levels, open days, and the repair of a damaged save. The
 * tests write the saved data directly, call the system, and move the clock with a console line
 * where time has to pass. Sending pets locks them to the group of their map, and claiming or
 * cancelling frees both the pets and the map. The damaged save has its own fixture, because it
 * must be written before the game boots.
 */
#include "engine/scene/time.h"
#include "game/adventure/adventure_system.h"
#include "game/adventure/relic_system.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/pets/pet_system.h"
#include "game/pets/popup_pet.h"
#include "game/save/adventure_data_model.h"
#include "game/save/data_models.h"
#include "game/save/user_data_system.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

class Adventure : public GameTest {
protected:
    void SetUp() override { boot(); }
    static AdventureSystem& adventure() { return GameRoot::Instance().adventureSystem(); }
    static AdventureDataModel& data() { return AdventureSystem::Data(); }
    static PetSystem& pets() { return GameRoot::Instance().petSystem(); }
    static int cores(Core_Type type) { return AdventureSystem::CoreCount_return(static_cast<int>(type)); }
    // The console line takes seconds, so 4 hours become 14400.
    void hoursPass(double hours) { play(fmt::format("shift-clock {}", hours * 3600)); }
};

TEST_F(Adventure, ANewSaveStartsFullAndAtTheFirstLevel) {
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 20);
    // The charge time is stamped when the save is made, and a few seconds may have gone by since.
    EXPECT_LT((AdventureSystem::Now() - AdventureSystem::Last_Ticket_Charge_dateTime()).totalSeconds(), 5);
    EXPECT_EQ(AdventureSystem::Lv(), 0);
    for (int type = 0; type < AdventureSystem::MapTypeCount; ++type) {
        EXPECT_EQ(cores(static_cast<Core_Type>(type)), 0);
        for (int map = 0; map < AdventureSystem::MapsPerType; ++map)
            EXPECT_EQ(adventure().Map_Status_return(static_cast<Map_Type>(type), map),
                      map == 0 ? Adventure_Map_Status::EnterAble : Adventure_Map_Status::Lock);
    }
    // Slots open with the level: one here and still at level 2, three at level 15.
    EXPECT_EQ(adventure().Adventure_PetSlot_OpenCount_return(), 1);
    // Entry n is the experience needed to leave level n. Fifteen entries make 15 the top level,
    // reached after 5895 in all.
    EXPECT_EQ(adventure().Exp_balance,
              (std::vector{50, 73, 102, 137, 178, 225, 278, 337, 402, 473, 550, 633, 722, 817, 918}));
}

TEST_F(Adventure, TicketsRechargeOnTheDeviceClock) {
    struct Case {
        int tickets;
        double hoursAgo;
        int expected;
        double chargeHoursAgo;
    };
    // With one ticket every 4 hours, 9 hours give two and leave 1 hour counting toward the next.
    // From 19 only one fits, and the charge time moves to now. Less than one interval changes
    // nothing, and neither does any wait with a full stock.
    for (const Case& c :
         {Case{10, 9, 12, 1}, Case{19, 9, 20, 0}, Case{10, 3.5, 10, 3.5}, Case{20, 30, 20, 30}}) {
        data().TicketNow = c.tickets;
        data().LastTicketCharge = AdventureSystem::Now().addHours(-c.hoursAgo);
        AdventureSystem::Ticket_Refresh();
        EXPECT_EQ(AdventureSystem::Ticket_Now(), c.expected) << c.tickets << " " << c.hoursAgo;
        // The comparison is exact, so it relies on Now() giving the same moment until the game
        // plays on.
        EXPECT_EQ(AdventureSystem::Now() - AdventureSystem::Last_Ticket_Charge_dateTime(),
                  TimeSpan::fromHours(c.chargeHoursAgo));
    }

    data().TicketNow = 20;
    // The two hours passed while the stock was full and must not count. The first spending starts
    // a whole interval, while the second, from 17 tickets, keeps the interval already running,
    // even with the old time put back.
    const DateTime longAgo = AdventureSystem::Now().addHours(-2);
    data().LastTicketCharge = longAgo;
    EXPECT_TRUE(AdventureSystem::Ticket_Use(3));
    EXPECT_EQ(AdventureSystem::Last_Ticket_Charge_dateTime(), AdventureSystem::Now());
    EXPECT_EQ(AdventureSystem::Ticket_Remain_Duration_return(), TimeSpan::fromHours(4));
    data().LastTicketCharge = longAgo;
    EXPECT_TRUE(AdventureSystem::Ticket_Use(2));
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 15);
    EXPECT_EQ(AdventureSystem::Last_Ticket_Charge_dateTime(), longAgo);
    data().TicketNow = 2;
    // A request beyond the stock is refused as a whole, and the two tickets remain.
    EXPECT_FALSE(AdventureSystem::Ticket_Use(3));
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 2);

    // The device's clock, not the game's: a day on the phone's settings is a day of recharge.
    data().LastTicketCharge = AdventureSystem::Now();
    // Two intervals on top of the two tickets left make 4.
    hoursPass(8);
    AdventureSystem::Ticket_Refresh();
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 4);

    // A balance without an interval recharges nothing, and nothing divides by it.
    GameRoot::Instance().adventureSystem().balance.Ticket_Charge_Interval_Hours = 0;
    hoursPass(100);
    AdventureSystem::Ticket_Refresh();
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 4);
    EXPECT_EQ(AdventureSystem::Ticket_Remain_Duration_return(), TimeSpan{});
}

TEST_F(Adventure, AnExpeditionLocksItsPetsAndPaysOnReturn) {
    play("stock pets 5 -1 0 -1 -1 3 -1 4\nstock equipped 3");
    // Owned pet 2 is listed twice and counts once. The party is full after three different pets,
    // so the last one, owned pet 7, stays free.
    const std::vector chosen{Dispatch_Pet::Owned(2), Dispatch_Pet::Owned(2), Dispatch_Pet::Selected(0),
                             Dispatch_Pet::Owned(5), Dispatch_Pet::Owned(7)};
    EXPECT_FALSE(adventure().Adventure_Start(Map_Type::Desert, 2, chosen)) << "above the level";
    // Raises the level far enough for the third map of the type, which the first attempt could not
    // enter.
    data().Lv = 5;
    ASSERT_TRUE(adventure().Adventure_Start(Map_Type::Desert, 2, chosen));
    EXPECT_EQ(adventure().Dispatched_Grades_return(Map_Type::Desert, 2), (std::vector{0, 3, 3}));
    EXPECT_FALSE(pets().CanDispatchOwned(5));
    EXPECT_FALSE(pets().CanDispatchSelected(0));
    EXPECT_TRUE(pets().CanDispatchOwned(7));
    EXPECT_FALSE(adventure().Adventure_Start(Map_Type::Desert, 2, {Dispatch_Pet::Owned(7)})) << "entered";
    EXPECT_EQ(adventure().Map_Status_return(Map_Type::Desert, 2), Adventure_Map_Status::Entered);

    EXPECT_FALSE(adventure().Adventure_Reward_Get(Map_Type::Desert, 2)) << "before the end";
    // The third map takes four hours.
    hoursPass(4);
    EXPECT_TRUE(adventure().HasAnyFinish_Any_return());
    EXPECT_TRUE(AdventureSystem::ShouldAlert_return());
    const auto reward = adventure().Adventure_Reward_Get(Map_Type::Desert, 2);
    ASSERT_TRUE(reward);
    // Grades 0, 3 and 3 give 20 × (1.0 + 1.3 + 1.3) = 72 cores an hour, so 288 for four hours.
    EXPECT_EQ(reward->Core, 288);
    EXPECT_EQ(reward->Exp, 120);
    EXPECT_EQ(reward->BeforeLv, 5);
    EXPECT_EQ(cores(Core_Type::Desert), 288);
    // Level 5 needs 225 experience, so 120 stays as progress and the level does not change.
    EXPECT_EQ(AdventureSystem::Exp(), 120);
    EXPECT_TRUE(pets().CanDispatchOwned(5));
    EXPECT_TRUE(pets().CanDispatchSelected(0));
    EXPECT_EQ(adventure().Map_Status_return(Map_Type::Desert, 2), Adventure_Map_Status::EnterAble);
    // The first claim has cleared the map, which leaves nothing for a second one to pay.
    EXPECT_FALSE(adventure().Adventure_Reward_Get(Map_Type::Desert, 2)) << "claimed twice";

    // Single precision: 1.3 + 1.4 is 2.6999998, and 20 of it an hour is 53.999996.
    EXPECT_EQ(adventure().Adventure_Reward_Core_return({3, 4}, 0), 53);
    // The fraction is cut once, after the hours are multiplied in: four times 53.999996 is just
    // under 216 and gives 215, where four times the cut 53 would be 212.
    EXPECT_EQ(adventure().Adventure_Reward_Core_return({3, 4}, 2), 215);
    EXPECT_EQ(adventure().Adventure_Reward_Core_return({}, 2), 0);
}

TEST_F(Adventure, PetsAwayDoNotMergeUntilTheyReturn) {
    play("stock pets 3 3");
    ASSERT_TRUE(adventure().Adventure_Start(Map_Type::Forest, 0, {Dispatch_Pet::Owned(0)}));
    ui().OpenUI<PopupPet>();
    // One of the two equal pets is away, so dragging the other onto its card must change nothing.
    play("wait 0.6\ndrag Card_1 Card_0\nwait 2.6\nexpect-stock pets 3 3");
    // The developer panel's time shift brings the end closer, as the hours would.
    adventure().Cheat_ReduceAllAdventure(TimeSpan::fromHours(1));
    ASSERT_TRUE(adventure().Adventure_Reward_Get(Map_Type::Forest, 0));
    // The same drag after the claim merges the two pets of grade 3 into one of grade 4.
    play("drag Card_1 Card_0\nwait 2.6\nexpect-stock pets 4");
}

TEST_F(Adventure, CancelledPaysNothingAndAForcedFinishPaysInFull) {
    play("stock pets 3 4");
    ASSERT_TRUE(adventure().Adventure_Start(Map_Type::Forest, 0, {Dispatch_Pet::Owned(0)}));
    EXPECT_TRUE(adventure().Adventure_Cancel(Map_Type::Forest, 0));
    // The first call has already ended the expedition, so there is nothing left to cancel.
    EXPECT_FALSE(adventure().Adventure_Cancel(Map_Type::Forest, 0));
    EXPECT_TRUE(pets().CanDispatchOwned(0));
    EXPECT_EQ(cores(Core_Type::Forest), 0);

    // Pet 0 goes out again, which works only because the cancellation unlocked it.
    ASSERT_TRUE(
        adventure().Adventure_Start(Map_Type::Tundra, 0, {Dispatch_Pet::Owned(0), Dispatch_Pet::Owned(1)}));
    adventure().Adventure_ForceFinish(Map_Type::Tundra, 0);
    EXPECT_EQ(adventure().Map_Status_return(Map_Type::Tundra, 0), Adventure_Map_Status::Finish);
    const auto reward = adventure().Adventure_Reward_Get(Map_Type::Tundra, 0);
    ASSERT_TRUE(reward);
    // The full hour for grades 3 and 4, although no time has passed.
    EXPECT_EQ(reward->Core, 53);
    EXPECT_EQ(cores(Core_Type::Tundra), 53);
}

TEST_F(Adventure, ExperienceRaisesLevelsUpToTheTop) {
    data().Exp = 40;
    // 40 + 150 = 190 pays 50 and 73 for two levels and leaves 67.
    adventure().Exp_Get(150);
    EXPECT_EQ(AdventureSystem::Lv(), 2);
    EXPECT_EQ(AdventureSystem::Exp(), 67);
    EXPECT_EQ(adventure().Adventure_PetSlot_OpenCount_return(), 1);
    // This is more than the way to the top still needs, and the surplus is dropped instead of
    // being kept as progress.
    adventure().Exp_Get(5895);
    EXPECT_EQ(AdventureSystem::Lv(), 15);
    EXPECT_EQ(AdventureSystem::Exp(), 0);
    EXPECT_EQ(adventure().Adventure_PetSlot_OpenCount_return(), 3);
    adventure().Exp_Get(1000);
    EXPECT_EQ(AdventureSystem::Exp(), 0);

    // A top lowered below a saved level: the level stays, counts as the top, and reads past no curve.
    data().Lv = 40;
    adventure().Exp_Get(1000);
    EXPECT_EQ(AdventureSystem::Lv(), 40);
    EXPECT_TRUE(AdventureSystem::IsMaxLv());
    EXPECT_EQ(adventure().Exp_Need(40), 0);
}

TEST_F(Adventure, EachMapTypeHasItsDays) {
    using enum DayOfWeek;
    // The flags of a day are indexed by the value of Map_Type. Each type has two weekdays of its
    // own, and Sunday opens all three.
    const std::pair<DayOfWeek, std::array<bool, 3>> week[] = {
        {Sunday, {true, true, true}},      {Monday, {true, false, false}},   {Tuesday, {false, true, false}},
        {Wednesday, {false, false, true}}, {Thursday, {true, false, false}}, {Friday, {false, true, false}},
        {Saturday, {false, false, true}}};
    for (const auto& [day, open] : week)
        for (int type = 0; type < 3; ++type)
            EXPECT_EQ(AdventureSystem::is_OpenDay_return(static_cast<Map_Type>(type), day), open[type]);
    // The launch is on a Monday.
    EXPECT_TRUE(AdventureSystem::is_OpenDay_return(Map_Type::Forest));
    // Without a day the check takes the current one from the clock.
    EXPECT_FALSE(AdventureSystem::is_OpenDay_return(Map_Type::Desert));
}

// Does not boot in a SetUp: the test first writes its save in an earlier launch and boots on it
// afterwards.
class DamagedAdventureSave : public GameTest {};

TEST_F(DamagedAdventureSave, LoadsRepaired) {
    runEarlierLaunch([&] {
        play("lobby\nstock pets 2 2");
        auto& saved = UserDataSystem::Get<AdventureDataModel>();
        // Leaves one map type of three, with two maps of five, so that the load has to add the
        // rest around an expedition still marked as entered.
        saved.MapTypes.resize(1);
        saved.MapTypes[0].Maps.resize(2);
        saved.MapTypes[0].Maps[1] = {true, DateTime{-5}};
        saved.CurrencyCore = std::vector{7, 9};
        saved.Lv = 99;
        saved.TicketNow = -4;
        // A charge time at the far end of the range would overflow in careless arithmetic, and the
        // ticket count below it is negative.
        saved.LastTicketCharge = DateTime{std::numeric_limits<std::int64_t>::max()};
        auto& items = UserDataSystem::Get<CollectionDataModel>();
        // The lock ties pet 1 to the expedition on the second Forest map, and the party is read
        // back from such locks.
        items.OwnedPetLockGroup[1] = AdventureSystem::Adventure_GroupId(Map_Type::Forest, 1);
        // The relics have a level past the top, a negative level with negative copies, a vast
        // level and another negative one. The other eleven are absent.
        items.Relics = {{400, 3, true}, {-2, -9, true}, {1'000'000'000, 0, true}, {-5, 0, true}};
        Gamemanager::UserData().Save();
        // Ends the launch without the normal shutdown, right after the damaged data has been
        // saved.
        _exit(0);
    });
    boot();
    AdventureSystem& adventure = GameRoot::Instance().adventureSystem();
    const auto& saved = AdventureSystem::Data();
    ASSERT_EQ(saved.MapTypes.size(), 3u);
    for (const auto& type : saved.MapTypes) EXPECT_EQ(type.Maps.size(), 5u);
    EXPECT_EQ(saved.CurrencyCore.count(), 4);
    // Filling up the missing core types must not disturb the counts that were there.
    EXPECT_EQ(AdventureSystem::CoreCount_return(1), 9);
    EXPECT_TRUE(AdventureSystem::IsMaxLv());
    EXPECT_GE(AdventureSystem::Ticket_Now(), 0);
    // The running expedition is kept with its pet.
    EXPECT_NE(adventure.Map_Status_return(Map_Type::Forest, 1), Adventure_Map_Status::EnterAble);
    EXPECT_EQ(adventure.Dispatched_Grades_return(Map_Type::Forest, 1), std::vector{2});
    adventure.Adventure_ForceFinish(Map_Type::Forest, 1);
    EXPECT_TRUE(adventure.Adventure_Reward_Get(Map_Type::Forest, 1));

    const auto& relics = RelicSystem::Data().Relics;
    ASSERT_EQ(relics.size(), 15u);
    EXPECT_EQ(relics[1].Lv, 0);
    EXPECT_EQ(relics[1].Count, 0);
    EXPECT_EQ(relics[3].Lv, 0);
    // Relic 4 was not in the save, so it is added locked.
    EXPECT_FALSE(relics[4].IsUnlock);
    // Levels past the top are worth the top.
    const auto& table = RelicSystem::Sys()->Damage_Balance;
    // The sum is the base of 100, relic 0 at the top value, relic 1 at level 0 with 7, and relic 2
    // of tier 2 at twice the top value.
    EXPECT_EQ(RelicSystem::Dmg_Value(), Vexnum(100) + table.back() + Vexnum(7) + table.back() * Vexnum(2.0));
    // Relic 3 was raised from -5 to level 0, where it adds 5 to the base of 100.
    EXPECT_EQ(RelicSystem::Rebirth_Value(), 105);
}

} // namespace
} // namespace qv
