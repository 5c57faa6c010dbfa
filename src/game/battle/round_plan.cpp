/*
 * Predicts a main round's kills, health, money and timing from its table row and split rule.
 * SpecFor brings the row within playable limits, the constructor turns it into boulders per tier,
 * and totals combines these with the road's length. Because of those limits, the timing helpers
 * can rely on at least one wave and no negative interval.
 */
#include "game/battle/round_plan.h"

namespace qv {

int RoundPlan::killsToWin() const {
    return saturate(static_cast<double>(split.EventsPerWave(tiers)) * spec.Wave);
}

StageTotals RoundPlan::totals(float roadSpan, float gameSpeed) const {
    double health = 0;
    for (int tier = 0; tier < std::ssize(tiers); ++tier)
        if (tiers[tier] > 0) health += tiers[tier] * split.SubtreeHealthMult(tier);
    // A round without big boulders is measured by its mid ones.
    const int topTier = tiers[0] > 0 ? 0 : 1;

    StageTotals totals{killsToWin(), health * spec.Wave * spec.HpMul, health * spec.Wave * spec.MoneyMul};
    totals.SpawnSpan = SpawnSpanOf(spec) / gameSpeed;
    if (totals.Events > 0) totals.AvgTargetHealthMult = totals.HealthMult / totals.Events;
    totals.TopBodyHealthMult = std::pow(std::max<double>(split.healthRatio, 0), topTier) * spec.HpMul;
    totals.TravelTime = roadSpan / std::max(0.01f, StageBalance::TierSpeed(topTier) * spec.SpeedMul);
    return totals;
}

RoundPlan::Spec RoundPlan::SpecFor(int stage, int level) {
    Spec spec = BoulderWaveTable::SpecFor(stage, level);
    // A row without boulders would leave nothing to destroy, so it gets one big one.
    if (spec.Count() <= 0) spec.Big = 1;
    spec.Wave = std::max(spec.Wave, 1);
    spec.Duration = std::max(spec.Duration, 0.f);
    spec.Interval = std::max(spec.Interval, 0.f);
    spec.SpeedMul = std::max(spec.SpeedMul, 0.01f);
    spec.HpMul = std::max(spec.HpMul, 0.0001f);
    spec.MoneyMul = std::max(spec.MoneyMul, 0.f);
    return spec;
}

float RoundPlan::retreadRush(int stage, int bestStage, float fullRush, int rampStages) {
    if (stage >= bestStage) return 1;
    // Capped at the best stage so that stage 0 reaches the full rush: best 4 with a ramp of 10
    // uses 4.
    const int ramp = rampStages <= 0 ? 1 : std::min(rampStages, std::max(1, bestStage));
    const float below = static_cast<float>(bestStage) - static_cast<float>(stage);
    return lerp(1.f, std::max(1.f, fullRush), below / static_cast<float>(ramp));
}

float RoundPlan::SpawnWindowOf(const Spec& spec) {
    // Five boulders 0.5 s apart have four gaps, so 2 s.
    return spec.Interval * static_cast<float>(SpawnSlotsOf(spec) - 1);
}

float RoundPlan::WaveCycleOf(const Spec& spec) {
    // Waves never overlap: with that 2 s window, a Duration of 1 becomes 2.5.
    return std::max(spec.Duration, SpawnWindowOf(spec) + spec.Interval);
}

float RoundPlan::SpawnSpanOf(const Spec& spec) {
    return SpawnWindowOf(spec) + WaveCycleOf(spec) * static_cast<float>(spec.Wave - 1);
}

} // namespace qv
