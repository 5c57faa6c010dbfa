/*
 * Checks that the counts bound to a day are cleared once per midnight, also when the device clock
 * has been wrong. Each test uses up two rebirth boosts, lets time pass and then reads the boosts
 * and the stored moment of the next reset.
 */
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/progress/daily_reset_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

// The rebirth boosts of the day stand for every day-bound count.
class DailyReset : public GameTest {
protected:
    static DateTime nextReset() { return UserDataSystem::Get<SystemDataModel>().ResetDayTime; }
    static int& boostsToday() { return UserDataSystem::Get<ProgressionDataModel>().UpgradeRebirthUseCount; }
};

TEST_F(DailyReset, ComesOnceAtEachMidnightOfTheGameClock) {
    boot();
    EXPECT_EQ(nextReset(), DateTime::of(2026, 1, 6));
    boostsToday() = 2;
    // A further call before midnight must neither clear the count nor move the reset.
    GameRoot::Instance().dailyResetSystem().DayInitTime();
    play("wait 2");
    EXPECT_EQ(boostsToday(), 2);
    // 54,000 s are 15 hours, enough to pass the midnight of the 6th but not that of the 7th.
    play("away 54000\n wait 2");
    EXPECT_EQ(boostsToday(), 0);
    EXPECT_EQ(nextReset(), DateTime::of(2026, 1, 7));
}

TEST_F(DailyReset, AfterAClockYearsAheadTheResetsWaitUntilItsTimeComesAgain) {
    const DateTime rightNow = options.now;
    options.now = DateTime::of(2031, 6, 1, 12);
    // This launch really runs in 2031, so that year becomes the latest time the save has seen and
    // its reset is kept.
    playEarlierLaunch("wait 12");
    options.now = rightNow;
    boot();
    EXPECT_EQ(nextReset(), DateTime::of(2031, 6, 2));
    boostsToday() = 2;
    play("away 54000\n wait 2");
    EXPECT_EQ(boostsToday(), 2);
    // The distance to the stored reset plus 60 s puts the clock one minute past it.
    player().clock().shiftWallClock((DateTime::of(2031, 6, 2) - Time::utcNow()).totalSeconds() + 60);
    play("away 5\nwait 2");
    EXPECT_EQ(boostsToday(), 0);
}

TEST_F(DailyReset, AResetStoredYearsAheadOfTheLatestTimeIsMovedToTheNextMidnight) {
    // Here just the stored reset lies in 2031, while no launch has run that late. That is the
    // difference from the test above, and why boot() corrects it.
    runEarlierLaunch([] {
        UserDataSystem::Get<SystemDataModel>().ResetDayTime = DateTime::of(2031, 6, 2);
        Gamemanager::UserData().Save();
    });
    boot();
    EXPECT_EQ(nextReset(), DateTime::of(2026, 1, 6));
    boostsToday() = 2;
    play("away 54000\n wait 2");
    EXPECT_EQ(boostsToday(), 0);
}

} // namespace
} // namespace qv
