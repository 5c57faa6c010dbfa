/*
 * Takes the rewarded-ad multipliers from the `Define` table, leaving each one as it is where the
 * table holds no positive number for it.
 */
#include "game/economy/ad_reward_balance.h"

#include "game/economy/balance.h"
#include "game/tables/define.h"

namespace qv {

void AdRewardBalance::RefreshFromTable() {
    const Define* table = Define::Resolve();
    if (!table) return;
    const auto values = readBalance<Balance::AdReward>(*table);
    const auto positiveOr = [](std::optional<int> value, int fallback) {
        return value.value_or(0) > 0 ? *value : fallback;
    };
    // The fallback is the value in force, not the built-in one: if an earlier refresh set Mine to
    // 5, a later 0 or missing key leaves it at 5.
    SpeedRun = positiveOr(values.SpeedRun, SpeedRun);
    Mine = positiveOr(values.Mine, Mine);
    Boss = positiveOr(values.Boss, Boss);
    Monster = positiveOr(values.Monster, Monster);
}

int AdRewardBalance::TryGetInt(const Define& table, const std::string& key, int fallback) {
    const int value = table.GetInt(key);
    return value > 0 ? value : fallback;
}

std::string AdRewardBalance::Badge(int mult) {
    return fmt::format("x{}", mult);
}

} // namespace qv
