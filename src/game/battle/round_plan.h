#pragma once

#include "base/vexnum.h"
#include "game/battle/boulder_wave_table.h"
#include "game/battle/stage_balance.h"

namespace qv {

// A round predicted without playing it. Health and money are in units of the stage's.
struct StageTotals {
    int Events = 0;
    double HealthMult = 0, MoneyMult = 0;
    // Seconds from the first spawn to the last.
    float SpawnSpan = 0;
    double AvgTargetHealthMult = 1;
    // Of one boulder of the largest tier released, and its time on the road.
    double TopBodyHealthMult = 0;
    float TravelTime = 0;
};

// Everything about a main round that is fixed before its first boulder rolls. Needs no scene.
struct RoundPlan {
    using Spec = BoulderWaveTable::Spec;

    RoundPlan() = default;
    RoundPlan(const Spec& spec, const SplitRule& split)
        : spec(spec), split(split), tiers(split.TierPlan(spec.Big, spec.Mid)) {}

    Spec spec;
    SplitRule split;
    // Boulders of each tier in one wave.
    std::vector<int> tiers{1};
    // Of one tier-0 boulder.
    Vexnum waveHealth, waveMoney;

    int killsToWin() const;
    StageTotals totals(float roadSpan, float gameSpeed) const;

    // The table's round, within the limits that playing it needs.
    static Spec SpecFor(int stage, int level);
    // How much tighter the waves of a stage below the best come: from 1 up to `fullRush`.
    static float retreadRush(int stage, int bestStage, float fullRush, int rampStages);

    static int SpawnSlotsOf(const Spec& spec) { return std::max(1, spec.Count()); }
    static float SpawnWindowOf(const Spec& spec);
    static float WaveCycleOf(const Spec& spec);
    static float SpawnSpanOf(const Spec& spec);
};

} // namespace qv
