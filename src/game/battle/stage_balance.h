#pragma once

#include "base/math.h"

#include <string>
#include <vector>

namespace qv {

class Define;

// Tuning lists are per tier, largest first; the last entry serves the tiers beyond.
template <class T>
T Pick(const std::vector<T>& list, int tier, T fallback) {
    return list.empty() ? fallback : list[std::clamp(tier, 0, static_cast<int>(list.size()) - 1)];
}

// How broken boulders split. A round keeps the copy that it was planned with.
struct SplitRule {
    // Off is the avalanche: each wave brings all the pieces at once.
    bool enabled = true;
    int count = 1;
    int maxTier = 1;
    float healthRatio = 0;

    // Boulders of each tier in one wave. Counts stop at the largest int.
    std::vector<int> TierPlan(int big, int mid) const;
    // A boulder of this tier with all its descendants.
    int SubtreeCount(int tier) const;
    // Their health, in tier-0 boulders.
    double SubtreeHealthMult(int tier) const;
    int EventsPerWave(const std::vector<int>& plan) const;
    // The most pieces of one boulder that can be on the road together.
    int mostPieces() const;
};

// The main mode's balance values, from the "boulder_stage_" keys.
class StageBalance {
public:
    static inline double StageHealthBase = 0, StageMoneyBase = 0;
    static inline double StageHealthWeight = 0, StageMoneyWeight = 0;
    static inline int SplitCount = 0, MaxSplitTier = 0;
    static inline float SplitHealthRatio = 0;
    // Set by the A/B test, not by the table.
    static inline bool SplitEnabled = true;
    // For the offline estimate; a played round has no limit.
    static inline float StageTimeLimit = 0;
    static inline std::vector<float> TierScales, TierSpeeds;

    // Does nothing before the tables have loaded.
    static void RefreshFromTable();
    static void refreshFrom(const Define& table);
    // Empty when any element is absurdly large.
    static std::vector<float> BoundedFactors(std::vector<float> values);

    static float TierScale(int tier) { return Pick(TierScales, tier, 1.f); }
    static float TierSpeed(int tier) { return Pick(TierSpeeds, tier, 4.f); }
    static SplitRule splitRule();
};

} // namespace qv
