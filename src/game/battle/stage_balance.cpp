/*
 * Holds the split arithmetic and loads the stage balance from the table. SplitRule counts bodies
 * and health for boulders that break apart, or, with splitting off, for pieces released whole from
 * the start. StageBalance brings table values within bounds as it reads them, and splitRule packs
 * them for a round's plan.
 */
#include "game/battle/stage_balance.h"

#include "game/economy/balance.h"
#include "game/tables/define.h"

namespace qv {
namespace {

constexpr int highestTier = 4;
// Beyond this a count is taken for a mistake: its fourth power is a wave's size.
constexpr int largestSplitCount = 10;
// The same for a ratio, a scale or a speed, whose powers and squares must still fit a float.
constexpr float largestFactor = 1000;

// For base 2 and highest 2 this is 1 + 2 + 4 = 7; a negative highest gives 0.
double sumOfPowers(double base, int highest) {
    double sum = 0, power = 1;
    for (int i = 0; i <= highest; ++i, power *= base) sum += power;
    return sum;
}

// 0 when it is beyond `largest`.
float floatOf(double value, float largest = std::numeric_limits<float>::max()) {
    // NaN fails the comparison too and becomes 0.
    return std::abs(value) <= largest ? static_cast<float>(value) : 0;
}

} // namespace

std::vector<int> SplitRule::TierPlan(int big, int mid) const {
    mid = std::max(mid, 0);
    big = std::max(big, mid == 0 ? 1 : 0);
    std::vector<int> plan(maxTier + 1);
    plan[0] = big;
    plan[1] = mid;
    // With splitting off the pieces come as separate boulders: one big, count 2 and maxTier 2 plan
    // 1, 2 and 4. That is 7 kills, as many as when it splits. maxTier must be at least 1, since
    // plan[1] is always written.
    for (int tier = 1; !enabled && tier <= maxTier; ++tier)
        plan[tier] = saturate(plan[tier] + static_cast<double>(plan[tier - 1]) * count);
    return plan;
}

int SplitRule::SubtreeCount(int tier) const {
    return enabled ? saturate(sumOfPowers(count, maxTier - tier)) : 1;
}

double SplitRule::SubtreeHealthMult(int tier) const {
    const double ratio = std::max(healthRatio, 0.f);
    // Each step down multiplies health by ratio and bodies by count: ratio 0.5, count 2 and
    // maxTier 2 give a tier-0 boulder 1 + 1 + 1 = 3.
    return std::pow(ratio, tier) * (enabled ? sumOfPowers(ratio * count, maxTier - tier) : 1);
}

int SplitRule::EventsPerWave(const std::vector<int>& plan) const {
    double events = 0;
    for (int tier = 0; tier < std::ssize(plan); ++tier)
        events += static_cast<double>(plan[tier]) * SubtreeCount(tier);
    return saturate(events);
}

int SplitRule::mostPieces() const {
    // When splitting, one big boulder peaks with all its last pieces out, 2 x 2 = 4; otherwise
    // every tier can be out together, 7.
    return saturate(enabled ? std::pow(count, maxTier) : sumOfPowers(count, maxTier));
}

void StageBalance::RefreshFromTable() {
    if (const Define* table = Define::Resolve()) refreshFrom(*table);
}

void StageBalance::refreshFrom(const Define& table) {
    const auto values = readBalance<Balance::Stage>(table);
    StageHealthBase = values.HealthBase;
    StageMoneyBase = values.MoneyBase;
    // Stands in for either weight the table leaves out; growth of 1 or less means none.
    const double defaultWeight = values.Growth > 1 ? values.Growth : 0;
    StageHealthWeight = values.HealthWeight.value_or(defaultWeight);
    StageMoneyWeight = values.MoneyWeight.value_or(defaultWeight);
    SplitCount = values.SplitCount >= 2 && values.SplitCount <= largestSplitCount ? values.SplitCount : 1;
    MaxSplitTier = std::clamp(values.MaxSplitTier, 1, highestTier);
    SplitHealthRatio = std::max(floatOf(values.SplitHealthRatio, largestFactor), 0.f);
    StageTimeLimit = std::max(floatOf(values.TimeLimit), 1.f);
    TierScales = BoundedFactors(values.TierScales);
    TierSpeeds = BoundedFactors(values.TierSpeeds);
}

std::vector<float> StageBalance::BoundedFactors(std::vector<float> values) {
    // One oversized value discards the whole list, so the remaining entries never shift to other
    // tiers.
    if (std::ranges::any_of(values, [](float value) { return std::abs(value) > largestFactor; }))
        values.clear();
    return values;
}

SplitRule StageBalance::splitRule() {
    // Bounded again here, so the rule holds whether or not a table was read.
    return {SplitEnabled, std::max(SplitCount, 1), std::clamp(MaxSplitTier, 1, highestTier),
            SplitHealthRatio};
}

} // namespace qv
