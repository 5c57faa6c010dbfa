/*
 * Clamps the numbers of the loaded save in place, module by module. The entry point at the end
 * fetches each module from UserDataSystem and hands it to its own repair function, which works
 * through the small keep helpers; these write and log only when a value is out of range. Upper
 * bounds come from the tables where there is one, and a missing table or row falls back to a
 * constant or to no limit. Within a module the order of the steps matters wherever one repaired
 * value bounds the next.
 */
#include "game/save/save_repair.h"

#include "game/battle/boulder_wave_table.h"
#include "game/battle/stage_progress.h"
#include "game/boot/time_system.h"
#include "game/guns/gun_grades.h"
#include "game/guns/gun_system.h"
#include "game/save/data_models.h"
#include "game/save/user_data_system.h"
#include "game/skins/skin_system.h"
#include "game/tables/collection_tables.h"
#include "game/tables/define.h"
#include "game/tables/upgrade_tables.h"

#include <cmath>
#include <limits>

namespace qv {
namespace {

// As an upper bound this leaves just the lower one in force, so a missing table never cuts down
// what the player has.
constexpr int noLimit = std::numeric_limits<int>::max();
// No squad that the tables allow gets near it: at every level's maximum, boulders outgrow the damage near
// stage 8,000. So a stage beyond it can only be damage, and would leave a round that never ends.
constexpr int MaxStage = 100'000;
constexpr int MonsterLevelsPerWave = 5;
constexpr int BuffSecondsLimit = 900;
constexpr int DailyCheckDays = 7;
constexpr int AdventureMapTypes = 3, AdventureMapsPerType = 5;
constexpr int AdGunSecondsFallback = 1800, SeasonMonthsFallback = 1;

// A negative entry counts as missing, so the result is never below zero unless the fallback is.
// Zero is accepted as a real limit.
int defineOr(const char* key, int fallback) {
    const Define* define = Define::Resolve();
    const auto value = define ? define->findInt(key) : std::nullopt;
    return value && *value >= 0 ? *value : fallback;
}

// A level whose row is gone from the table keeps its value, because the fallback sets no upper
// bound.
template <class Table>
int maxLevelOf(int row, int fallback = noLimit) {
    const Table* table = Table::Resolve();
    const auto* data = table ? table->GetData(row) : nullptr;
    return data && data->max_lv >= 0 ? data->max_lv : fallback;
}

// An empty table counts as missing, so a caller that subtracts 1 to get the last index does not
// end up at -1.
template <class Table>
int rowsOf(int fallback) {
    const Table* table = Table::Resolve();
    return table && table->count() > 0 ? table->count() : fallback;
}

void logRepair(std::string_view name, const auto& was, const auto& now) {
    logWarning("[UserData] {} was {}, out of its range; it is now {}", name, was, now);
}

void keep(std::string_view name, int& value, int low, int high) {
    // std::clamp is undefined when its upper bound is below the lower one, so the upper is raised
    // first: with low 0 and high -1 the value becomes 0.
    const int fixed = std::clamp(value, low, std::max(low, high));
    if (fixed != value) logRepair(name, std::exchange(value, fixed), fixed);
}

void keep(std::string_view name, float& value, float low, float high) {
    // NaN would pass through std::clamp unchanged, since its comparisons are all false, so it is
    // sent to the low bound here. Infinities are clamped like other numbers.
    const float fixed = std::isnan(value) ? low : std::clamp(value, low, high);
    if (fixed != value) logRepair(name, std::exchange(value, fixed), fixed);
}

// The upper bound is asked for per index, as each upgrade row has its own maximum. An empty array
// is left as it is.
void keepEach(std::string_view name, SavedArray<int>& values, int low, const auto& highAt) {
    for (int i = 0; i < values.count(); ++i) keep(fmt::format("{}[{}]", name, i), values[i], low, highAt(i));
}

void keepEach(std::string_view name, SavedArray<int>& values, int low, int high = noLimit) {
    keepEach(name, values, low, [high](int) { return high; });
}

// A place holds -1 for empty, or an item's number. A number beyond this build's tables is an item of a later
// build, which the game shows as unknown and keeps; only a negative one cannot be anything.
void keepPlaces(std::string_view name, SavedArray<int>& places) {
    for (int i = 0; i < places.count(); ++i)
        if (places[i] < -1) {
            logRepair(fmt::format("{}[{}]", name, i), places[i], -1);
            places[i] = -1;
        }
}

void keepAmount(std::string_view name, VexnumDataModel& amount) {
    // Only the sign is checked: zero and positive amounts of any size stay.
    if (amount.ToVexnum().sign() >= 0) return;
    logRepair(name, amount.ToVexnum().ToString(), 0);
    amount.SetFrom(Vexnum(0));
}

void repairSystem(SystemDataModel& system) {
    // A save from before the latest time was kept shows at least its own time.
    system.LatestTimeSeen = std::max(system.LatestTimeSeen, system.LastSaveTime);
    // The largest float as upper bound turns an infinite play time into a finite one.
    keep("System.TotalPlayTime", system.TotalPlayTime, 0, std::numeric_limits<float>::max());
    keep("System.CheckNum", system.CheckNum, 0, DailyCheckDays);
    keep("System.AdWatchCount", system.AdWatchCount, 0, noLimit);
    keepEach("System.InterDailyCounts", system.InterDailyCounts, 0);
    keepEach("System.WeaponGetCounts", system.WeaponGetCounts, 0);
    keepEach("System.AbTestValues", system.AbTestValues, 0);
}

void repairCurrency(CurrencyDataModel& wallet) {
    keepAmount("Currency.Money", wallet.Money);
    keepAmount("Currency.MoneyAccum", wallet.MoneyAccum);
    keepAmount("Currency.Ruby", wallet.Ruby);
    keep("Currency.Dia", wallet.Dia, 0, noLimit);
    keep("Currency.PetCoin", wallet.PetCoin, 0, noLimit);
}

// The best stage value is settled first, then the stage, then the level, as each bounds the next.
// With a best of 57, a StageNow of 9 becomes 57 / 10 = 5. If stage 5 has ten levels, a LevelNow of
// 8 passes the first check, but 58 is above 57, so it becomes 57 % 10 = 7.
void repairProgression(ProgressionDataModel& progress) {
    keepEach("Progression.UpgradeLv", progress.UpgradeLv, 0,
             [](int i) { return maxLevelOf<MainUpgradeInfo>(i); });
    keepEach("Progression.RebirthUpgradeLv", progress.RebirthUpgradeLv, 0,
             [](int i) { return maxLevelOf<RebirthUpgradeInfo>(i); });
    keep("Progression.RebirthCount", progress.RebirthCount, 0, noLimit);
    keep("Progression.UpgradeRebirthUseCount", progress.UpgradeRebirthUseCount, 0,
         defineOr("rebirth_upgrade_daily_limit", noLimit));
    keep("Progression.UpgradeRebirthIapUseCount", progress.UpgradeRebirthIapUseCount, 0,
         defineOr("rebirth_iap_daily_limit", noLimit));

    // The best stage value bounds where the player can stand, and what a rebirth pays.
    const int maxStageValue = StageProgress::stageValue(MaxStage, 9);
    // A best below zero can only be damage; where the player stands is then the best known.
    if (progress.StageValueMax < 0) {
        // Stage and level are clamped into locals here, because their own repair further down
        // needs the best value that is being rebuilt.
        const int stage = std::clamp(progress.StageNow, 0, MaxStage);
        const int level = std::clamp(progress.LevelNow, 0, BoulderWaveTable::LevelCountOf(stage) - 1);
        // The value is negative, so the clamp lifts it exactly to its low bound. With stage 12 and
        // level 3 the best becomes 123.
        keep("Progression.StageValueMax", progress.StageValueMax, StageProgress::stageValue(stage, level),
             maxStageValue);
    }
    keep("Progression.StageValueMax", progress.StageValueMax, 0, maxStageValue);
    keep("Progression.StageNow", progress.StageNow, 0, std::min(MaxStage, progress.StageValueMax / 10));
    // StageNow must already be in range here, since the number of levels is looked up by it.
    keep("Progression.LevelNow", progress.LevelNow, 0, BoulderWaveTable::LevelCountOf(progress.StageNow) - 1);
    if (StageProgress::stageValue(progress.StageNow, progress.LevelNow) > progress.StageValueMax)
        keep("Progression.LevelNow", progress.LevelNow, 0, progress.StageValueMax % 10);
    // Compared with the repaired best, so a rebirth record can never lie above it.
    keep("Progression.RebirthStageValueMax", progress.RebirthStageValueMax, 0, progress.StageValueMax);

    keep("Progression.SpeedrunStageNow", progress.SpeedrunStageNow, 0, MaxStage);
    keep("Progression.BossStage", progress.BossStage, 0, MaxStage);
    keep("Progression.WaveNow", progress.WaveNow, 0, MaxStage);
    keep("Progression.LvNow", progress.LvNow, 0, MonsterLevelsPerWave - 1);
    keep("Progression.MoneyBuffTime", progress.MoneyBuffTime, 0, BuffSecondsLimit);
    keep("Progression.PowerBuffTime", progress.PowerBuffTime, 0, BuffSecondsLimit);
    keep("Progression.MineBestReward", progress.MineBestReward, 0, noLimit);
}

void repairCollection(CollectionDataModel& items) {
    // Without a gun count, the check of the offer below refuses only negative gun numbers.
    const int guns = GunGrades::GunCount() > 0 ? GunGrades::GunCount() : noLimit;
    keepPlaces("Collection.OwnedGunList", items.OwnedGunList);
    keepPlaces("Collection.GunSelectedItems", items.GunSelectedItems);
    keepPlaces("Collection.PetSelectedItems", items.PetSelectedItems);
    keepPlaces("Collection.OwnedPetList", items.OwnedPetList);
    // A dispatch group is map type × 100 + map index.
    for (auto* groups : {&items.OwnedPetLockGroup, &items.SelectedLockGroup})
        for (int i = 0; i < groups->count(); ++i) {
            int& group = (*groups)[i];
            // The test for group >= 0 is needed because division truncates toward zero: -50 / 100
            // is 0 and -50 % 100 is -50, which would pass both upper checks. 203 is type 2, map 3
            // and stays; 305 has type 3 and 207 has map 7, so both become -1.
            if (group == -1 ||
                (group >= 0 && group / 100 < AdventureMapTypes && group % 100 < AdventureMapsPerType))
                continue;
            logRepair(fmt::format("Collection.LockGroup[{}]", i), group, -1);
            group = -1;
        }
    keep("Collection.SkinSelectedNum", items.SkinSelectedNum, 0, rowsOf<SkinInfo>(SkinSystem::SkinCount) - 1);
    keep("Collection.FreeGachaCount", items.FreeGachaCount, 0, defineOr("fish_free_gacha_max", noLimit));
    keepPlaces("Collection.FishInventory", items.FishInventory);
    const int relicMaxLv = defineOr("relic_balance_max_lv", noLimit);
    for (std::size_t i = 0; i < items.Relics.size(); ++i) {
        keep(fmt::format("Collection.Relics[{}].Lv", i), items.Relics[i].Lv, 0, relicMaxLv);
        keep(fmt::format("Collection.Relics[{}].Count", i), items.Relics[i].Count, 0, noLimit);
    }
    // An offer whose place or gun is out of range cannot be honoured: it ends.
    if (items.AdGunEndUtcTicks < 0 ||
        (items.AdGunEndUtcTicks > 0 &&
         (items.AdGunSlotIndex < 0 || items.AdGunSlotIndex >= GunSystem::InventorySize ||
          items.AdGunNum < 0 || items.AdGunNum >= guns))) {
        logRepair("Collection.AdGunEndUtcTicks", items.AdGunEndUtcTicks, 0);
        // Zero means that no offer runs, which is why the slot and gun are not checked for an end
        // of zero.
        items.AdGunEndUtcTicks = 0;
    }
    // An offer ends its duration after it was made: a later end would keep it for good.
    const int offerSeconds = defineOr("gun_ad_duration_sec", AdGunSecondsFallback);
    // A duration of 0 in the table is replaced as well, since defineOr lets it through. With the
    // fallback of 1800 seconds, an offer can end at most half an hour from now.
    const std::int64_t latestEnd =
        seenUtcNow().addSeconds(offerSeconds > 0 ? offerSeconds : AdGunSecondsFallback).ticks;
    if (items.AdGunEndUtcTicks > latestEnd) {
        logRepair("Collection.AdGunEndUtcTicks", items.AdGunEndUtcTicks, latestEnd);
        items.AdGunEndUtcTicks = latestEnd;
    }
    // Slot and gun are clamped only after the offer has been judged. Done earlier, a bad slot
    // would turn into a valid one and the offer would go on in the wrong place.
    keep("Collection.AdGunSlotIndex", items.AdGunSlotIndex, 0, GunSystem::InventorySize - 1);
    // A number beyond the tables has ended the offer above but is itself kept.
    keep("Collection.AdGunNum", items.AdGunNum, 0, noLimit);
}

void repairShop(ShopDataModel& shop) {
    keep("Shop.PurchaseCount", shop.PurchaseCount, 0, noLimit);
    // A cap lowered by a later table limits what the bank gains, never what it already holds.
    keep("Shop.DiaPigDiaNow", shop.DiaPigDiaNow, 0, noLimit);
    keep("Shop.MineTicketUseCount", shop.MineTicketUseCount, 0, noLimit);
    keepEach("Shop.WeeklyGunPurchaseCounts", shop.WeeklyGunPurchaseCounts, 0);
    keep("Shop.WeeklyGunWeekIndex", shop.WeeklyGunWeekIndex, 0, noLimit);
}

void repairMission(MissionDataModel& mission) {
    // A season ends its length after it began: a later end would keep its passes for good.
    const DateTime latestEnd =
        seenLocalNow().addMonths(defineOr("mission_season_months", SeasonMonthsFallback));
    // Only an end too far ahead is moved; one in the past stays as it is.
    if (mission.SeasonEndDate > latestEnd) {
        logRepair("Mission.SeasonEndDate", mission.SeasonEndDate.format(), latestEnd.format());
        mission.SeasonEndDate = latestEnd;
    }
    keep("Mission.RewardLv", mission.RewardLv, 0, defineOr("mission_max_lv", noLimit));
    // The pairs hold pointers, so the repair reaches the module although the loop variables are
    // copies.
    for (auto [name, count] : {std::pair{"Mission.RewardExp", &mission.RewardExp},
                               {"Mission.SeasonNum", &mission.SeasonNum},
                               {"Mission.TreeCountValue", &mission.TreeCountValue},
                               {"Mission.StageClearValue", &mission.StageClearValue},
                               {"Mission.RebirthValue", &mission.RebirthValue},
                               {"Mission.PlayMineValue", &mission.PlayMineValue}})
        keep(name, *count, 0, noLimit);
}

// Only the level has an upper bound from the tables; the other counts are just lifted to zero.
void repairAdventure(AdventureDataModel& adventure) {
    keepEach("Adventure.CurrencyCore", adventure.CurrencyCore, 0);
    keep("Adventure.Lv", adventure.Lv, 0, defineOr("adventure_max_lv", noLimit));
    keep("Adventure.Exp", adventure.Exp, 0, noLimit);
    keep("Adventure.TicketNow", adventure.TicketNow, 0, noLimit);
}

} // namespace

// Run before the tables are loaded, this would fall back to the constants, and levels of any
// height would pass.
void repairSavedRanges() {
    repairSystem(UserDataSystem::Get<SystemDataModel>());
    repairCurrency(UserDataSystem::Get<CurrencyDataModel>());
    repairProgression(UserDataSystem::Get<ProgressionDataModel>());
    repairCollection(UserDataSystem::Get<CollectionDataModel>());
    repairShop(UserDataSystem::Get<ShopDataModel>());
    repairMission(UserDataSystem::Get<MissionDataModel>());
    repairAdventure(UserDataSystem::Get<AdventureDataModel>());
}

} // namespace qv
