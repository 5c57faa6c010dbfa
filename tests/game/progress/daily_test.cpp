/*
 * Checks the daily gifts and the midnight reset against missed days, changed clocks, time zones
 * and a killed process. Gifts are claimed by taps or through DailyCheckSystem, and the gem balance
 * shows what was paid. Earlier launches leave their saves in the same data folder, which is how a
 * test builds up a history. Gifts go by local date and time gone by, whereas the free draws and
 * rebirth boosts come back at midnight of the game clock.
 */
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/fish/fish_system.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/popup_daily_check.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

constexpr double day = 86400;

class Daily : public GameTest {
protected:
    static DailyCheckSystem& check() { return GameRoot::Instance().dailyCheckSystem(); }
};

TEST_F(Daily, ClosingTheGreetingPaysForTheFirstGun) {
    player().boot();
    ASSERT_TRUE(ui().isOpen<PopupDailyCheck>());
    // Going to the lobby closes the greeting, and that claims the gift: afterwards the gems are
    // there and nothing is left to claim.
    player().lobby();
    EXPECT_GE(CurrencySystem::Dia(), 100);
    EXPECT_FALSE(check().HasClaimable());
}

TEST_F(Daily, PaysOnceADateOverAFullCycleThoughDaysAreMissed) {
    boot();
    // Runs one claim past the cycle, so the last round finds the first gift again.
    for (int claim = 0; claim <= DailyCheckSystem::CycleDays; ++claim) {
        const int today = claim % DailyCheckSystem::CycleDays;
        const int before = CurrencySystem::Dia();
        play("tap Daily\ntap Close\nwait 2");
        // Taps the gift after today's, which must pay nothing. Buttons count from 1: on day 0 this
        // is Gift2, and on the last day it wraps round to Gift1.
        play(fmt::format("tap Daily\ntap Gift{}", (today + 1) % DailyCheckSystem::CycleDays + 1));
        EXPECT_EQ(CurrencySystem::Dia(), before);

        // The second tap on the same gift must add nothing to the balance.
        play(fmt::format("tap Gift{0}\ntap Gift{0}\nlobby", today + 1));
        EXPECT_EQ(CurrencySystem::Dia(), before + check().DiaRewards.at(today));
        EXPECT_EQ(check().GetStatus(today), DailyCheck_status::Geted);
        // After the fourth claim two days go by. The next round still expects the fifth gift, so a
        // missed day delays the cycle but does not skip or restart it.
        player().clock().shiftWallClock(claim == 3 ? 2 * day : day);
    }
}

TEST_F(Daily, GiftsOverLaunchesFollowRealDaysAndNotTheClocksDate) {
    const DateTime start = options.now;
    const struct {
        const char* what;
        std::vector<double> days;
        int gifts;
    } cases[] = {
        {"seven real days", {0, 1, 2, 3, 4, 5, 6}, 7},
        {"a day on and back, six times", {0, 1, 0, 1, 0, 1}, 2},
        {"a few hours back, then a day on", {0, -0.2, 0.8}, 2},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        // A fresh folder for each case, shared by its launches, so that claims carry over from
        // launch to launch but not from case to case.
        ScratchFolder folder;
        options.device.dataDir = folder.path();
        for (std::size_t launch = 0; launch < one.days.size(); ++launch) {
            // Each launch claims what it can, ten minutes of real time after the one before.
            options.now = start.addSeconds(one.days[launch] * day + 600.0 * launch);
            runEarlierLaunch([] {
                check().TryClaim(check().CheckNum());
                Gamemanager::SaveGameNow();
            });
        }
        // One more launch, used to read the save. Three gifts would be worth the sum of GetDia(0)
        // to GetDia(2), and CheckNum() would stand at 3.
        runEarlierLaunch([&] {
            int expected = 0;
            for (int gift = 0; gift < one.gifts; ++gift) expected += check().GetDia(gift);
            EXPECT_EQ(CurrencySystem::Dia(), expected);
            EXPECT_EQ(check().CheckNum(), one.gifts);
        });
    }
}

TEST_F(Daily, ATripWestWaitsOnceForTheHoursOfTheDifference) {
    // 00:30 on the 6th in Tokyo.
    options.now = DateTime::of(2026, 1, 5, 15, 30);
    player().clock().setZoneHours(9);
    boot();
    ASSERT_TRUE(check().TryClaim(0));
    // The same moment is now 10:30 on the 5th, a date before that of the claim.
    player().clock().setZoneHours(-5);
    EXPECT_FALSE(check().HasClaimable()) << "the 5th again, in New York";
    // 13.5 hours later it is midnight, the start of the 6th in New York.
    player().clock().advance(13.5 * 3600);
    EXPECT_FALSE(check().HasClaimable()) << "the 6th, the date of the claim";
    // One minute short of the 7th. The claim lies 37.5 hours back at that midnight, against 23.5
    // hours had the player stayed in Tokyo.
    player().clock().advance(24 * 3600 - 60);
    EXPECT_FALSE(check().HasClaimable());
    player().clock().advance(60);
    EXPECT_TRUE(check().HasClaimable()) << "14 hours later than at home, once";
    ASSERT_TRUE(check().TryClaim(1));

    // Back east, the next gift comes 14 hours sooner.
    player().clock().setZoneHours(9);
    // Midnight of the 7th in New York is 14:00 in Tokyo, so ten hours remain until the 8th there.
    player().clock().advance(10 * 3600 - 60);
    EXPECT_FALSE(check().HasClaimable());
    player().clock().advance(60);
    EXPECT_TRUE(check().HasClaimable());
}

TEST_F(Daily, AKillRightAfterTheClaimDoesNotPayItAgain) {
    runEarlierLaunch([&] {
        check().TryClaim(0);
        // Ends the process at once, without the usual shutdown, so TryClaim() itself must have
        // saved the claim.
        _exit(0);
    });
    player().boot();
    player().lobby();
    EXPECT_EQ(CurrencySystem::Dia(), check().GetDia(0));
}

TEST_F(Daily, TheResetRestoresDrawsAndBoostsOnceAtMidnightOfTheGameClock) {
    // Thirty seconds before midnight, so that short waits can cross it.
    options.now = options.now.date().addDays(1).addSeconds(-30);
    boot();
    const RebirthSystem& rebirth = GameRoot::Instance().rebirthSystem();
    const int draws = FishSystem::FreeGacha_MaxCount(), boosts = rebirth.UpgradeRebirth_Remain_return();
    // Both counters hold what has been used, so setting them to their limits leaves nothing;
    // left() turns them back into what remains.
    const auto useUp = [&] {
        FishSystem::FreeGachaCount() = draws;
        UserDataSystem::Get<ProgressionDataModel>().UpgradeRebirthUseCount = boosts;
    };
    const auto left = [&] {
        return std::pair(draws - FishSystem::FreeGachaCount(), rebirth.UpgradeRebirth_Remain_return());
    };

    useUp();
    // The device clock jumps a day ahead for three seconds and returns. Nothing may come back,
    // since the game clock has not reached midnight.
    play("shift-clock 86400\nwait 3\nshift-clock -86400");
    EXPECT_EQ(left(), std::pair(0, 0));
    play("wait 30");
    EXPECT_EQ(left(), std::pair(draws, boosts));
    useUp();
    // Used up again just after the reset, to show that the same midnight does not restore them
    // twice.
    play("wait 3");
    EXPECT_EQ(left(), std::pair(0, 0));
    // Three days and 800 s. Several midnights have passed, yet what returns is one full set and
    // not three.
    play("away 260000\nwait 5");
    EXPECT_EQ(left(), std::pair(draws, boosts));
}

TEST_F(Daily, AMidnightPassedWhileClosedResetsAtLaunch) {
    runEarlierLaunch([] {
        // The count is of draws already used, so the 0 expected after the next launch means that
        // all are free again.
        FishSystem::FreeGachaCount() = FishSystem::FreeGacha_MaxCount();
        Gamemanager::SaveGameNow();
    });
    options.now = options.now.addDays(1);
    boot();
    EXPECT_EQ(FishSystem::FreeGachaCount(), 0);
}

} // namespace
} // namespace qv
