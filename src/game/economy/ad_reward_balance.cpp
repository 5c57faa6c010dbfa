#include "game/economy/ad_reward_balance.h"

#include "game/tables/define.h"

namespace qv {

void AdRewardBalance::RefreshFromTable() {
    const Define* table = Define::Resolve();
    if (!table) return;
    SpeedRun = TryGetInt(*table, "speedrun_ad_reward_mult", SpeedRun);
    Mine = TryGetInt(*table, "mine_ad_reward_mult", Mine);
    Boss = TryGetInt(*table, "boss_ad_reward_mult", Boss);
    Monster = TryGetInt(*table, "monster_ad_reward_mult", Monster);
}

int AdRewardBalance::TryGetInt(const Define& table, const std::string& key, int fallback) {
    const int value = table.GetInt(key);
    return value > 0 ? value : fallback;
}

std::string AdRewardBalance::Badge(int mult) {
    return fmt::format("x{}", mult);
}

} // namespace qv
