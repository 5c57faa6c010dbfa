/*
 * Replays an absence round by round on a private copy of the progress. Each playRound buys
 * upgrades, estimates the round at hand and then clears it, loses it or farms, taking the time
 * spent from timeLeft_. Run does this in one go and runSliced spreads it over frames, both through
 * the same Simulation, whose finish settles the upgrades and the final round. ApplyToManagers is
 * the separate step that writes a result into the game.
 */
#include "game/offline/offline_progress_simulator.h"

#include "game/battle/boulder_manager.h"
#include "game/economy/currency_system.h"
#include "game/offline/round_estimator.h"

namespace qv {
namespace {

using Simulator = OfflineProgressSimulator;

struct Round {
    int stage = 0, level = 0;

    // The tens hold the stage and the last digit the level: 37 is stage 3, level 7.
    static Round ofValue(int value) { return {value / 10, value % 10}; }
    int value() const { return StageProgress::stageValue(stage, level); }
    void advance() { StageProgress::StageAdvance(stage, level); }
    void retreat() { StageProgress::StageRetreat(stage, level); }
};

class Simulation {
public:
    Simulation(const OfflineInput& data, float elapsedSeconds, float absentSeconds);

    // A remainder of 0.05 seconds or less is dropped. The iteration limit ends the loop even when
    // steps use up almost no time.
    bool running() const { return timeLeft_ > 0.05 && iterations_ < Simulator::MaxIterations; }
    void playRound();
    OfflineResult finish();

private:
    void clearRound(double seconds);
    void loseAtTheBest();
    void leaveTheBest();
    void farmUntilNextUpgrade();
    void farm(double seconds);
    void earn(const Vexnum& amount);

    // The initializers below read start_, elapsed_ and best_, and members are initialized in the
    // order of their declaration, so these must stay above their users.
    const OfflineInput start_;
    const float elapsed_, absent_;
    const RoundEstimator estimator_{start_.Stage_Value_Max};

    Round round_{start_.Stage_Now, start_.Level_Now};
    const Round best_ = Round::ofValue(start_.Stage_Value_Max);
    Round cap_ = best_;
    // As in the game, a round won at the cap leads on to the best round. That is never won here: it is lost
    // and left for the cap again, unless it is the first of its stage, where a lost round is played again.
    bool atTheBest_ = false;
    OfflineUpgrades upgrades_{start_.Upgrade_Lv};
    // Levels bought after the cap is beaten only speed the farming up, and are refunded at the end.
    std::optional<OfflineUpgrades> upgradesAtCap_;
    Vexnum money_ = start_.Money, earned_ = start_.Money_Accum;
    // Dropped when the round or an upgrade changes.
    std::optional<RoundEstimate> estimate_;
    double timeLeft_ = elapsed_;
    int iterations_ = 0, stagesCleared_ = 0, capClears_ = 0;
};

Simulation::Simulation(const OfflineInput& data, float elapsedSeconds, float absentSeconds)
    : start_(data), elapsed_(elapsedSeconds), absent_(absentSeconds < 0 ? elapsedSeconds : absentSeconds) {
    // cap_ starts as a copy of the best round and becomes the one below it here. A saved round
    // beyond that is pulled back to the cap.
    cap_.retreat();
    if (round_.value() > cap_.value()) round_ = cap_;
}

void Simulation::playRound() {
    ++iterations_;
    // Buying comes before estimating, since new levels change the estimate.
    if (upgrades_.BuyAllAffordable(money_)) estimate_.reset();
    // Taken after the purchase above, so levels bought with the money of the first win at the cap
    // are still kept.
    if (capClears_ > 0 && !upgradesAtCap_) upgradesAtCap_ = upgrades_;
    const Round& playing = atTheBest_ ? best_ : round_;
    if (!estimate_) estimate_ = estimator_.estimate(playing.stage, playing.level, upgrades_);

    // A fight estimated at 10 seconds counts as 13, plus the delay between rounds. A round that
    // the squad cannot win has a time that is not finite, and scaling leaves it so.
    const float seconds =
        estimate_->clear.CombatTime * Simulator::OfflineClearTimeScale + RoundEstimator::StageClearDelay;
    // An unwinnable round is lost at the best and farmed below it. A winnable one that no longer
    // fits is not cleared in part: the remaining time goes into farming.
    if (!std::isfinite(seconds) && atTheBest_)
        loseAtTheBest();
    else if (!std::isfinite(seconds))
        farmUntilNextUpgrade();
    else if (seconds <= timeLeft_)
        clearRound(seconds);
    else
        farm(timeLeft_);
}

void Simulation::clearRound(double seconds) {
    // Has to come before any reset of estimate_, which holds the amount.
    earn(estimate_->moneyPerStage);
    timeLeft_ -= seconds;
    Round next = round_;
    next.advance();
    // Beyond the cap round_ stays where it is and only the flag changes. Such wins pay money but
    // do not count in stagesCleared_.
    if (atTheBest_ || next.value() > cap_.value()) {
        ++capClears_;
        if (atTheBest_) return leaveTheBest();
        atTheBest_ = true;
        estimate_.reset();
        return;
    }
    round_ = next;
    ++stagesCleared_;
    estimate_.reset();
}

void Simulation::loseAtTheBest() {
    // Limited to the time left, so a long lost round cannot push it below zero. The farming needs
    // the estimate that leaveTheBest drops.
    farm(std::min<double>(estimate_->clear.LostRoundTime + RoundEstimator::StageClearDelay, timeLeft_));
    leaveTheBest();
}

void Simulation::leaveTheBest() {
    // At level 0 the same round is played again, so its estimate stays valid too.
    if (best_.level == 0) return;
    atTheBest_ = false;
    estimate_.reset();
}

void Simulation::farmUntilNextUpgrade() {
    const float wait = upgrades_.CalcTimeToNextUpgrade(money_, estimate_->farmMoneyPerSec);
    // No upgrade comes within reach in time, so the rest is farmed in a single step.
    if (wait > timeLeft_) return farm(timeLeft_);
    farm(wait);
    // Truncation can leave the money a hair under the price, where no further wait would ever add to it.
    money_ = std::max(money_, upgrades_.CheapestUpgradePrice());
}

void Simulation::farm(double seconds) {
    // Without income nothing is earned, but the time still passes, which lets the loop end.
    if (estimate_->farmMoneyPerSec.sign() > 0) earn(estimate_->farmMoneyPerSec * seconds);
    timeLeft_ -= seconds;
}

// Purchases lower money_ but not earned_, which is the running total of all income.
void Simulation::earn(const Vexnum& amount) {
    money_ += amount;
    earned_ += amount;
}

OfflineResult Simulation::finish() {
    using enum Upgrade_type;
    // Spends what the last step earned, before the refund, so levels beyond the kept ones are paid
    // back as well.
    upgrades_.BuyAllAffordable(money_);
    // If the kept levels include Power 40 and the simulation ended at 43, the price of those three
    // returns to the money and 40 is reported.
    if (upgradesAtCap_) {
        money_ += OfflineUpgrades::RefundBetween(*upgradesAtCap_, upgrades_);
        upgrades_ = *upgradesAtCap_;
    }
    // A squad that reached the cap is put on the best round, where the player goes on.
    if (round_.value() >= cap_.value()) round_ = Round::ofValue(start_.Stage_Value_Max);

    const OfflineUpgrades before(start_.Upgrade_Lv);
    // MoneyGained is the change in the balance, not the income. Starting at 1000, earning 300 and
    // spending 900 on levels gives -600.
    return {.ElapsedSeconds = elapsed_,
            .AbsentSeconds = absent_,
            .MoneyGained = money_ - start_.Money,
            .MoneyFinal = money_,
            .MoneyAccumFinal = earned_,
            .PowerLv = upgrades_[Power],
            .MoneyLv = upgrades_[Money],
            .AtkSpeedLv = upgrades_[AtkSpeed],
            .PowerLvGained = upgrades_[Power] - before[Power],
            .MoneyLvGained = upgrades_[Money] - before[Money],
            .AtkSpeedLvGained = upgrades_[AtkSpeed] - before[AtkSpeed],
            .StageNow = round_.stage,
            .LevelNow = round_.level,
            .StageValueMax = start_.Stage_Value_Max,
            .StagesCleared = stagesCleared_};
}

} // namespace

OfflineResult OfflineProgressSimulator::Run(const OfflineInput& data, float elapsedSeconds,
                                            float absentSeconds) {
    Simulation simulation(data, elapsedSeconds, absentSeconds);
    while (simulation.running()) simulation.playRound();
    return simulation.finish();
}

// The input is taken by value because the coroutine lives on after the caller's arguments are
// gone.
Step OfflineProgressSimulator::runSliced(OfflineInput data, float elapsedSeconds, float absentSeconds,
                                         std::function<void(OfflineResult)> onComplete,
                                         double frameBudgetMs) {
    Simulation simulation(data, elapsedSeconds, absentSeconds);
    while (simulation.running()) {
        const double sliceEnd = Time::realtime() + frameBudgetMs / 1000;
        // The clock is read after a round, so each slice plays at least one, even with a budget of
        // 0.
        do simulation.playRound();
        while (simulation.running() && Time::realtime() < sliceEnd);
        if (simulation.running()) co_await nextFrame();
    }
    onComplete(simulation.finish());
}

void OfflineProgressSimulator::ApplyToManagers(const std::optional<OfflineResult>& result) {
    if (!result) return;
    CurrencySystem::setMoney(result->MoneyFinal);
    CurrencySystem::setMoney_Accum(result->MoneyAccumFinal);
    CurrencySystem::InvalidateMoneyCache();
    CurrencySystem::Get_Money(0);
    // The order is power, attack speed, money, unlike the order of the fields in the result.
    UpgradeSystem::Firse_reload({result->PowerLv, result->AtkSpeedLv, result->MoneyLv});

    StageProgress::setStage_Now(result->StageNow);
    StageProgress::setLevel_Now(result->LevelNow);
    // The round behind the loading page may have set a new best meanwhile.
    StageProgress::setStage_Value_Max(std::max(result->StageValueMax, StageProgress::Stage_Value_Max()));
    StageProgress::setRebirth_Stage_Value_Max(StageProgress::Rebirth_Stage_Value_Reached());
    Boulder_manager::Contents_Lock_Reload();
}

} // namespace qv
