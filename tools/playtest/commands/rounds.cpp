/*
 * Prints a line for each finished round that sets its real time and earnings beside what the
 * offline estimate gives. A subscription to the player's ticks looks for the moment a round
 * starts; it then reports the round before and notes the state in which the new one begins. The
 * last round is therefore not printed until another starts.
 */
#include "game/battle/stage_progress.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/offline/offline_progress_simulator.h"
#include "game/offline/round_estimator.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "playtest/command.h"

namespace qv {
namespace {

// Lasts until the end of the launch.
Subscription watching;

struct Round {
    // Stage -1 means that no round has been seen to start yet.
    int stage = -1, level = 0;
    double startedAt = 0;
    Vexnum earnedBefore;
    RoundEstimate estimate;
};

// Must run as the round starts: the estimate uses the upgrades owned at this moment, so those
// bought during the round do not alter it.
Round roundStarting(double now) {
    const RoundEstimator estimator(StageProgress::Stage_Value_Max());
    const OfflineUpgrades upgrades(UserDataSystem::Get<ProgressionDataModel>().UpgradeLv);
    return {StageProgress::Stage_Now(), StageProgress::Level_Now(), now, CurrencySystem::Money_Accum(),
            estimator.estimate(StageProgress::Stage_Now(), StageProgress::Level_Now(), upgrades)};
}

// From one round's start to the next, as time away would reckon it.
void print(const Round& round, double now) {
    // Works only once the game has moved on: the round was won if the current one lies beyond it,
    // and lost if the same or an earlier one is played again.
    const bool won = StageProgress::currentStageValue() > StageProgress::stageValue(round.stage, round.level);
    // Only the combat is scaled; the delay after a clear is added in full.
    const float estimated =
        round.estimate.clear.CombatTime * OfflineProgressSimulator::OfflineClearTimeScale +
        RoundEstimator::StageClearDelay;
    fmt::print("round\t{}-{}\t{}\t{:.1f} s\t{:.1f} s\t{}\t{}\n", round.stage + 1, round.level + 1,
               won ? "won" : "lost", now - round.startedAt, estimated,
               (CurrencySystem::Money_Accum() - round.earnedBefore).Vexnum_change(),
               round.estimate.moneyPerStage.Vexnum_change());
}

void watchRounds(Player& player, const Arguments&) {
    watching = player.ticked.subscribe([&player, playing = false, round = Round{}]() mutable {
        // The exchange stores the new state and returns the old one, so this holds only on the
        // tick where play goes from off to on.
        if (!std::exchange(playing, Gamemanager::is_gaming) && playing) {
            const double now = player.clock().seconds();
            // Printed before the record is replaced, since the next line overwrites what it needs.
            if (round.stage >= 0) print(round, now);
            round = roundStarting(now);
        }
    });
}

const Command command("rounds",
                      "from now on, print each round: won or lost, its time and money, and what time away "
                      "would count for it",
                      watchRounds);

} // namespace
} // namespace qv
