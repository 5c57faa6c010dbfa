/*
 * Searches for the lowest ruby level at which the squad breaks a round's rock in the allowed time,
 * and leaves the game at that level. Each candidate is tried on the live game: its ruby levels are
 * written, the ordinary upgrades are bought anew to match, and the cats' resulting stats are
 * summed. At the end it prints how many rebirths' rewards the ruby levels cost.
 */
#include "game/battle/boulder_manager.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/progression_data_model.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"
#include "playtest/command.h"

#include <ranges>

namespace qv {
namespace {

// The squad is to break a round's worth of rock in this time.
constexpr int secondsOfFire = 20;

// The first level in 0..top that is enough, or top.
int firstLevel(int top, const std::function<bool(int)>& isEnough) {
    // A binary search, so the test must stay true once it has become true. The range leaves out
    // top, which is returned untested when nothing below it passes: with top 10 and a test true
    // from 7 on, the answer is 7.
    const auto levels = std::views::iota(0, top);
    return static_cast<int>(std::ranges::partition_point(levels, std::not_fn(isEnough)) - levels.begin());
}

StageTotals roundTotals() {
    return Boulder_manager::instance->TotalsFor(StageProgress::Level_Now(), StageProgress::Stage_Now());
}

// Each upgrade up to the price of one round's pay, which rises with Income in turn.
void buyUpgrades() {
    const Vexnum basePay =
        Boulder_manager::instance->GetStageMoney(StageProgress::Stage_Now()) * roundTotals().MoneyMult;
    // Starts from zero, whatever the player owned; the empty list differs from it, so that the
    // loop runs at least once.
    std::vector<int> levels(UpgradeSystem::TypeCount), before;
    // Repeats until a pass changes no level, since the levels bought raise the pay that decides
    // them.
    while (levels != before) {
        before = levels;
        UpgradeSystem::Firse_reload(levels);
        CurrencySystem::InvalidateMoneyCache();
        const Vexnum pay = CurrencySystem::MoneyValue_return(basePay);
        // With prices 10, 20 and 40 from level 0 on and a pay of 25, the first price too high is
        // at level 2, so two levels are bought.
        for (const Upgrade_type type : UpgradeSystem::allTypes)
            levels[static_cast<int>(type)] = firstLevel(UpgradeSystem::MaxLv_return(type), [&](int lv) {
                return UpgradeSystem::PriceAtLv(type, lv) > pay;
            });
    }
}

bool squadIsStrongEnough() {
    Vexnum damagePerSecond = 0;
    for (const auto& cat : Unit::Alive)
        damagePerSecond += cat->stats().Damage.amount / cat->stats().AtkCool_Max;
    // Compares damage over the whole time with the rock's health: 500 a second is enough for up to
    // 10000.
    return damagePerSecond * secondsOfFire >=
           Boulder_manager::instance->GetStageHealth(StageProgress::Stage_Now()) * roundTotals().HealthMult;
}

void setRubyLevels(int level) {
    RebirthSystem::Data().RebirthUpgradeLv[RebirthSystem::DamageNum] = level;
    RebirthSystem::Data().RebirthUpgradeLv[RebirthSystem::MoneyNum] = level;
    // The ruby levels must be written first, and the balance reloaded last, before the cats' stats
    // are read.
    buyUpgrades();
    Unit_manager::Balance_Reload();
}

void catchUp(Player&, const Arguments&) {
    // The search leaves the candidate it tried last in force, which need not be the answer, so the
    // answer is set once more below.
    const int level = firstLevel(RebirthSystem::UpgradeMaxLv(), [](int candidate) {
        setRubyLevels(candidate);
        return squadIsStrongEnough();
    });
    setRubyLevels(level);
    // Raised once for the final level and not for the candidates.
    RebirthSystem::OnRebirthChanged().raise(RebirthSystem::DamageNum);

    double rubies = 0;
    for (int lv = 0; lv < level; ++lv)
        for (const int num : {RebirthSystem::DamageNum, RebirthSystem::MoneyNum})
            rubies += static_cast<double>(RebirthSystem::Sys()->PriceAt(num, lv));
    const auto reward = static_cast<double>(RebirthSystem::rewardAt(StageProgress::currentStageValue()));
    // The floor of 1 keeps a reward of zero from dividing the cost.
    fmt::print("Power {}, ruby level {}: {:.1f} rebirths' rubies\n",
               UpgradeSystem::Lv_return(Upgrade_type::Power), level, rubies / std::max(reward, 1.0));
}

const Command command("catch-up", "grant the upgrades with which this squad would have reached this round",
                      catchUp);

} // namespace
} // namespace qv
