#include "game/battle/stage_balance.h"

#include "game/tables/define.h"

namespace qv {
namespace {

constexpr int highestTier = 4;
// Beyond this a count is taken for a mistake: its fourth power is a wave's size.
constexpr int largestSplitCount = 10;
// The same for a ratio, a scale or a speed, whose powers and squares must still fit a float.
constexpr float largestFactor = 1000;

double sumOfPowers(double base, int highest) {
    double sum = 0, power = 1;
    for (int i = 0; i <= highest; ++i, power *= base) sum += power;
    return sum;
}

// 0 when it is missing or beyond `largest`.
float floatOf(const Define& table, const std::string& key,
              float largest = std::numeric_limits<float>::max()) {
    const double value = table.GetDouble(key);
    return std::abs(value) <= largest ? static_cast<float>(value) : 0;
}

} // namespace

std::vector<int> SplitRule::TierPlan(int big, int mid) const {
    mid = std::max(mid, 0);
    big = std::max(big, mid == 0 ? 1 : 0);
    std::vector<int> plan(maxTier + 1);
    plan[0] = big;
    plan[1] = mid;
    for (int tier = 1; !enabled && tier <= maxTier; ++tier)
        plan[tier] = saturate(plan[tier] + static_cast<double>(plan[tier - 1]) * count);
    return plan;
}

int SplitRule::SubtreeCount(int tier) const {
    return enabled ? saturate(sumOfPowers(count, maxTier - tier)) : 1;
}

double SplitRule::SubtreeHealthMult(int tier) const {
    const double ratio = std::max(healthRatio, 0.f);
    return std::pow(ratio, tier) * (enabled ? sumOfPowers(ratio * count, maxTier - tier) : 1);
}

int SplitRule::EventsPerWave(const std::vector<int>& plan) const {
    double events = 0;
    for (int tier = 0; tier < std::ssize(plan); ++tier)
        events += static_cast<double>(plan[tier]) * SubtreeCount(tier);
    return saturate(events);
}

int SplitRule::mostPieces() const {
    return saturate(enabled ? std::pow(count, maxTier) : sumOfPowers(count, maxTier));
}

void StageBalance::RefreshFromTable() {
    if (const Define* table = Define::Resolve()) refreshFrom(*table);
}

void StageBalance::refreshFrom(const Define& table) {
    StageHealthBase = table.GetDouble("boulder_stage_health_base");
    StageMoneyBase = table.GetDouble("boulder_stage_money_base");
    const double growth = table.GetDouble("boulder_stage_growth");
    const double defaultWeight = growth > 1 ? growth : 0;
    StageHealthWeight = table.findDouble("boulder_stage_health_weight").value_or(defaultWeight);
    StageMoneyWeight = table.findDouble("boulder_stage_money_weight").value_or(defaultWeight);
    const int splitCount = table.GetInt("boulder_stage_split_count");
    SplitCount = splitCount >= 2 && splitCount <= largestSplitCount ? splitCount : 1;
    MaxSplitTier = std::clamp(table.GetInt("boulder_stage_split_max_tier"), 1, highestTier);
    SplitHealthRatio = std::max(floatOf(table, "boulder_stage_split_hpratio", largestFactor), 0.f);
    StageTimeLimit = std::max(floatOf(table, "boulder_stage_time_limit"), 1.f);
    TierScales = ParseFloats(table, "boulder_stage_scale");
    TierSpeeds = ParseFloats(table, "boulder_stage_speed");
}

std::vector<float> StageBalance::ParseFloats(const Define& table, const std::string& key) {
    std::vector<float> values = table.floatsOrEmpty(key);
    if (std::ranges::any_of(values, [](float value) { return std::abs(value) > largestFactor; }))
        values.clear();
    return values;
}

SplitRule StageBalance::splitRule() {
    return {SplitEnabled, std::max(SplitCount, 1), std::clamp(MaxSplitTier, 1, highestTier),
            SplitHealthRatio};
}

} // namespace qv
