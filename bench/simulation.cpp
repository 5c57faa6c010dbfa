/*
 * Times the game's own simulations: the catch-up after eight hours away, against steps of a bare
 * pile, and an hour of play, against real time. Each runs in a child process with its own data
 * folder.
 */
#include "bare_pile.h"
#include "benchmarks.h"
#include "game/offline/offline_progress_simulator.h"
#include "game/offline/offline_progress_system.h"
#include "late_game.h"

namespace qv::bench {
namespace {

constexpr float eightHours = 8 * 3600;
constexpr double firstHour = 3600;
constexpr int repeats = 9;

// From the first round, as after a rebirth, which gives it the most to do.
void measureFastForward(std::string name) {
    OfflineInput input = OfflineProgressSystem::snapshot(Time::utcNow());
    input.Stage_Now = input.Level_Now = 0;
    BarePile pile;
    Samples runs;
    for (int i = 0; i < repeats; ++i) {
        runs.add(cpuSecondsOf([&] { OfflineProgressSimulator::Run(input, eightHours); }));
        // Taking turns with the measured run spreads a slow spell of the machine over both.
        pile.timeSteps(20);
    }
    // A share of 1 picks the slowest of the nine runs.
    reportRatio(std::move(name), runs.percentile(1), pile.stepSeconds(), 300);
}

} // namespace

void fastForward() {
    const ScratchFolder folder;
    inChild([&] {
        Player player(playIn(folder.path()));
        player.boot();
        run(player, {"play 300"});
        measureFastForward("Eight hours away, early save");
        // The early save is measured first, as the same player is then built up into the late one.
        makeLateGame(player);
        run(player, {"stage 1000 1", "money 1e300"});
        measureFastForward("Eight hours away, late save");
    });
}

void simulatedPlay() {
    const ScratchFolder folder;
    inChild([&] {
        Player player(playIn(folder.path()));
        player.boot();
        const double start = wallSeconds();
        run(player, {fmt::format("play {}", firstHour)});
        const double took = wallSeconds() - start;
        // The budget is a least value here: the 3600 s must pass in 36 s or less.
        report({"First hour's play, times real time", duration(took), duration(firstHour), firstHour / took,
                100, "x", true});
    });
}

} // namespace qv::bench
