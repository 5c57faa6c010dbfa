/*
 * Follows a player who leaves and comes back, and checks that each absence is paid once, up to
 * eight hours, and not when the clock is set back. Absences come in two kinds: the game goes to
 * the background and resumes, or it is closed and launched again later. Launches share a data
 * folder, and the test sets the time of each one in the options before it starts. The last result
 * tells how many seconds were paid, while the save time override keeps the moment of leaving until
 * that absence is settled.
 */
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/modes/game_mode_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/offline/popup_offline_reward.h"
#include "game/save/user_data_system.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

constexpr double hour = 3600;

class TimeAway : public GameTest {
protected:
    static OfflineProgressSystem& offline() { return GameRoot::Instance().offlineProgressSystem(); }
    static double paidSeconds() {
        // No result yet counts as 0 seconds, so tests can wait for the value to rise above 0.
        return offline().LastResult() ? offline().LastResult()->ElapsedSeconds : 0;
    }

    void bootArmed() {
        boot();
        play("guns 0");
    }
    void leaveAndReturn(double seconds) {
        player().game().setInBackground(true);
        // The clock moves between the two calls, so the game notes the time of leaving before the
        // jump and sees the new time on its return.
        player().clock().advance(seconds);
        player().game().setInBackground(false);
    }
    // An hour in the background, then `beforeTheKill`; this process is the launch right after the kill.
    void relaunchAfterKill(const Callback& beforeTheKill) {
        runEarlierLaunch([&] {
            play("guns 0");
            leaveAndReturn(hour);
            beforeTheKill();
            // _exit ends the process without the usual cleanup, which is what makes it a kill.
            // Saves still being written in the background have to finish first, or the next launch
            // would read an unpredictable state.
            Gamemanager::UserData().waitForBackgroundSaves();
            // The exit code is nonzero when a check failed, so that a failure in this process is
            // not lost with it.
            _exit(HasFailure());
        });
        // The hour away passed on the other launch's clock, so this launch adds it again, plus 20
        // seconds until the restart.
        options.now = options.now.addSeconds(hour + 20);
        player().boot();
    }
};

TEST_F(TimeAway, PaysAtLaunchUpToTheCap) {
    runEarlierLaunch([&] {
        // Reaching 3-2 sets the best, value 21 counted from zero, and the squad then goes back to
        // 1-1. The time away has to carry it up to 21 again.
        play("guns 0\nstage 3 2\nstage 1 1");
        Gamemanager::SaveGameNow();
    });
    options.now = options.now.addHours(10);
    player().boot();
    // Back at the old best: not a new one, so no badge.
    play("expect 8h 0m\nexpect-no BEST");
    const OfflineResult& result = offline().LastResult().value();
    EXPECT_EQ(result.ElapsedSeconds, 8 * hour);
    EXPECT_EQ(StageProgress::currentStageValue(), 21);
    EXPECT_GT(result.MoneyGained, 0);
    EXPECT_GE(CurrencySystem::Money_Accum(), result.MoneyAccumFinal);
}

TEST_F(TimeAway, HoursAwayPayOnceWhateverTheClockDoesBetweenLaunches) {
    const DateTime start = options.now;
    const struct {
        const char* what;
        std::vector<double> launchHours;
        double paid;
    } cases[] = {
        {"8 hours away", {8}, 8 * hour},
        {"8 hours away, the clock back to the start, then 8 hours again", {8, 0.1, 8.2}, 0},
        {"a few hours back, then a day on", {-3, 21}, 8 * hour},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        // Each case gets a folder of its own, so no save or last seen time carries over from the
        // case before.
        ScratchFolder folder;
        options.device.dataDir = folder.path();
        options.now = start;
        runEarlierLaunch([&] {
            play("guns 0");
            Gamemanager::SaveGameNow();
        });
        for (std::size_t launch = 0; launch < one.launchHours.size(); ++launch) {
            options.now = start.addHours(one.launchHours[launch]);
            runEarlierLaunch([&] {
                // The fast-forward runs behind the loading screen, so the paid seconds are read
                // after it has gone.
                player().waitUntil([] { return !GameRoot::Instance().IsInGameLoadingVisible(); });
                // The last launch is the one looked at; the short gaps between the others pay a little.
                if (launch + 1 == one.launchHours.size()) {
                    EXPECT_NEAR(paidSeconds(), one.paid, 0.5 * hour);
                }
                // The save stores this launch's time, from which the next launch measures.
                Gamemanager::SaveGameNow();
            });
        }
    }
}

TEST_F(TimeAway, TheBestBadgeShowsWhenTheSquadIsBackAtItsBest) {
    boot();
    const struct {
        int bestBefore, after, bestAfter;
        bool badge;
    } cases[] = {
        {21, 21, 21, true}, {21, 19, 21, false}, {21, 23, 23, true}, {0, 4, 4, true}, {0, 0, 4, false}};
    for (const auto& one : cases) {
        OfflineInput before;
        before.Stage_Value_Max = one.bestBefore;
        OfflineResult after;
        after.StageNow = one.after / 10, after.LevelNow = one.after % 10, after.StageValueMax = one.bestAfter;
        ui().OpenUI<PopupOfflineReward>([&](PopupOfflineReward& popup) { popup.Reload(before, after); });
        play("wait 1");
        EXPECT_EQ(player().shows("AT YOUR BEST"), one.badge) << one.after;
        ui().CloseUI<PopupOfflineReward>();
        play("wait 0.5");
    }
}

TEST_F(TimeAway, PaysOnResumeFromTwoMinutesOnAndNeverForAClockSetBack) {
    bootArmed();
    play("away 90\nwait 1");
    player().game().setInBackground(true);
    // Moves the wall clock alone and leaves the time that drives the game untouched, as when a
    // player changes the device's date.
    player().clock().shiftWallClock(-5 * hour);
    const Vexnum before = CurrencySystem::Money();
    player().game().setInBackground(false);
    EXPECT_EQ(CurrencySystem::Money(), before);
    play("wait 1");
    EXPECT_FALSE(ui().isOpen<PopupOfflineReward>());

    // Until the clock passes the time it was set back from, time away is not paid again.
    play("away 300\nwait 1");
    EXPECT_FALSE(ui().isOpen<PopupOfflineReward>());
    // The clock is put right while the game is in the foreground, so these five hours are not an
    // absence. The next one is paid as 5 minutes only.
    player().clock().shiftWallClock(5 * hour);
    play("away 300\nexpect 5m 0s");
    EXPECT_GT(CurrencySystem::Money_Accum(), before + 100);
    play("away 7200\nexpect 2h 0m\nwait 1\ntap Thanks");
    EXPECT_FALSE(GameRoot::Instance().IsInGameLoadingVisible());
    EXPECT_TRUE(Gamemanager::is_gaming);
}

TEST_F(TimeAway, ASaveAndAKillDuringTheFastForwardKeepTheAbsence) {
    relaunchAfterKill([] {
        // No result means the fast-forward is still running. The save made now must keep the time
        // of leaving; with the current time in it, the next launch would pay 20 seconds instead of
        // an hour and 20 seconds.
        EXPECT_FALSE(offline().LastResult());
        Gamemanager::SaveGameNow();
    });
    EXPECT_NEAR(paidSeconds(), hour + 20, 10);
}

TEST_F(TimeAway, AKillAfterTheFastForwardKeepsThePayAndDoesNotRepeatIt) {
    // This time the kill comes after the pay. The launch that follows has only the 20 seconds
    // since then to look at, which it does not pay, while the money earned is already in the save.
    relaunchAfterKill([&] { player().waitUntil([] { return paidSeconds() > 0; }); });
    EXPECT_EQ(paidSeconds(), 0);
    EXPECT_GT(CurrencySystem::Money_Accum(), 1000);
}

TEST_F(TimeAway, LeavingAgainDuringTheFastForwardPaysEachAbsenceOnce) {
    bootArmed();
    leaveAndReturn(hour);
    // The second absence starts before the first is worked through. They are settled one after the
    // other, an hour and then 600 seconds, rather than merged or dropped.
    leaveAndReturn(600);
    player().waitUntil([] { return paidSeconds() > 0; });
    EXPECT_NEAR(paidSeconds(), hour, 1);
    play("wait 1");
    EXPECT_NEAR(paidSeconds(), 600, 1);
    EXPECT_FALSE(offline().SaveTimeOverride());
}

TEST_F(TimeAway, OffTheMainPageTheAbsenceWaitsForTheReturn) {
    bootArmed();
    const DateTime left = Time::utcNow();
    // Holds the game in a state where a resume cannot be settled. The absence stays pending, and
    // the override keeps the first time of leaving even after a second one.
    GameModeSystem::IsTransitioning = true;
    play("away 300\nwait 12\naway 300");
    EXPECT_EQ(paidSeconds(), 0);
    EXPECT_EQ(offline().SaveTimeOverride(), left);

    offline().FlushPendingResume();
    GameModeSystem::IsTransitioning = false;
    // The absence runs from the first leaving to the last return: 300 + 12 + 300 = 612 seconds.
    play("expect 10m 12s");
    EXPECT_FALSE(offline().SaveTimeOverride());
}

} // namespace
} // namespace qv
