#include "game/adventure/adventure_system.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/guns/gun_system.h"
#include "game/save/adventure_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"
#include "support/shop_test.h"

namespace qv {
namespace {

constexpr double hour = 3600;

// What fills while the player is away: a clock moved on pays, but moving it back and on again pays nothing
// more.
class ClockSetBack : public ShopTest {
protected:
    // In the background, so that the game clock takes the device's time again when the game comes back.
    void moveClock(double hours) { play(fmt::format("shift-clock {}\naway 1\nwait 2", hours * hour)); }
};

TEST_F(ClockSetBack, ThePiggyBankAndTheTicketsFillOnceForTheSameHours) {
    reachLobby();
    ShopSystem::DiaPig_Tick_Seconds = 60;
    ShopSystem::DiaPig_Max_Value = 500;
    ASSERT_TRUE(shop().ApplyPurchase("quarvell_remove_forced_ads"));
    GameRoot::Instance().adventureSystem().balance.Ticket_Charge_Interval_Hours = 4;
    AdventureDataModel& tickets = AdventureSystem::Data();
    tickets.TicketNow = AdventureSystem::Ticket_Max();

    moveClock(2);
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 120);
    moveClock(-8);
    ASSERT_TRUE(AdventureSystem::Ticket_Use(2));
    moveClock(8);
    AdventureSystem::Ticket_Refresh();
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 120);
    EXPECT_EQ(AdventureSystem::Ticket_Now(), AdventureSystem::Ticket_Max() - 2);

    // Once the clock is past the latest time seen, time counts again from there.
    moveClock(4);
    AdventureSystem::Ticket_Refresh();
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 360);
    EXPECT_EQ(AdventureSystem::Ticket_Now(), AdventureSystem::Ticket_Max() - 1);
}

TEST_F(ClockSetBack, NoOfferOrWeekComesBackAndNoTimerWinds) {
    reachLobby();
    GunSystem& guns = GameRoot::Instance().gunSystem();
    ASSERT_TRUE(guns.Cheat_GiveAdGun(1, 1));
    StepUpSystem::MarkExposed();
    moveClock(24 * 8);
    const int week = WeeklyGunSystem::WeekIndex();
    const TimeSpan offerLeft = StepUpSystem::RemainDuration();
    EXPECT_FALSE(guns.Has_AdRewardGun()) << "the ad gun's half hour is over";

    ASSERT_TRUE(guns.Cheat_GiveAdGun(1, 1));
    const double gunLeft = guns.AD_Gun_RemainSec();
    moveClock(-24 * 8);
    EXPECT_EQ(WeeklyGunSystem::WeekIndex(), week) << "last week's purchases would count again";
    EXPECT_LE(StepUpSystem::RemainDuration(), offerLeft);
    EXPECT_LE(guns.AD_Gun_RemainSec(), gunLeft);
}

TEST_F(ClockSetBack, ASaveFromBeforeTheLatestTimeWasKeptStartsFromItsOwnTime) {
    const DateTime ahead = options.now.addHours(10);
    runEarlierLaunch([&] {
        play("shift-clock 36000\nwait 12");
        UserDataSystem::Get<SystemDataModel>().LatestTimeSeen = {};
        Gamemanager::UserData().Save();
    });
    boot();
    EXPECT_GE(seenUtcNow(), ahead);
}

} // namespace
} // namespace qv
