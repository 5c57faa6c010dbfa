/*
 * Keeps the fifteen relics, spends cores on draws and copies on upgrades, and turns the unlocked
 * relics into bonus sums for other systems to read. Init repairs the saved records, builds the
 * relic list and reads the balance, in that order, because each step uses the one before. A draw
 * or upgrade that succeeds writes to the saved records through Relic_Info, rebuilds the sums and
 * then raises the change event, so listeners see finished numbers. The static bonus getters give
 * neutral values until boot completes.
 */
#include "game/adventure/relic_system.h"

#include "base/log.h"
#include "base/math.h"
#include "base/random.h"
#include "game/boot/game_root.h"
#include "game/economy/balance.h"
#include "game/economy/currency_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/array_repair.h"
#include "game/save/user_data_system.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/tables/localize.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// A table longer than this is a configuration fault, not a design.
constexpr int MostTableLevels = 10000;

int typeIndex(Relic_Type type) {
    return static_cast<int>(type);
}

// Relies on the enum order: every type declared after CriDmg_2 counts as linear.
bool isLinear(Relic_Type type) {
    return typeIndex(type) > typeIndex(Relic_Type::CriDmg_2);
}

// For "per;base" style lists, which are read whole or not at all: a fault leaves the earlier values as they
// were.
bool apply(const std::optional<std::vector<int>>& values, std::initializer_list<int*> targets) {
    if (!values) return false;
    auto value = values->begin();
    for (int* target : targets) *target = *value++;
    return true;
}

// Builds one entry per level from base × growth^lv - 100. With 105 and 1.05, level 0 gives 5 and
// level 1 gives 105 × 1.05 - 100 = 10.25.
std::vector<Vexnum> valueTable(int maxLv, double base, double growth) {
    std::vector<Vexnum> table;
    // Levels run from 0 to the maximum inclusive, so 300 gives 301 entries. A negative maximum
    // still leaves one entry, and a huge one stops at the cap instead of exhausting memory.
    const int levels = std::clamp(maxLv, 0, MostTableLevels) + 1;
    table.reserve(levels);
    // Values are added to a neutral 100, so the table holds what a relic adds above it.
    for (int lv = 0; lv < levels; ++lv) table.emplace_back(base * std::pow(growth, lv) - 100.0);
    return table;
}

} // namespace

// Looks the record up anew on each call, so a Relic_Info stays usable when the saved list moves in
// memory. The index is not checked; Init has to have padded the list first.
RelicDataModel& Relic_Info::record() const {
    return RelicSystem::Data().Relics[index];
}

Event<>& RelicSystem::OnRelicChanged() {
    return GameRoot::Instance().relicSystem().onRelicChanged_;
}

// Asks only for a root, not for a completed boot, so the balance can be read while loading is
// still under way.
const RelicSystem::Values& RelicSystem::values() {
    static const Values builtIn;
    const GameRoot* root = GameRoot::GetInstance();
    return root ? root->relicSystem().values_ : builtIn;
}

// Stricter than values(): the system may already exist, but it is withheld until loading has
// completed.
RelicSystem* RelicSystem::Sys() {
    return GameRoot::LoadComplete() ? &GameRoot::Instance().relicSystem() : nullptr;
}

CollectionDataModel& RelicSystem::Data() {
    return UserDataSystem::Get<CollectionDataModel>();
}

void RelicSystem::Init() {
    auto& relics = Data().Relics;
    // Comes first because the loops below, and every record() call, index the saved list up to
    // RelicCount.
    padList(relics, RelicConfig::RelicCount);
    // A negative level or count in the save is raised to 0.
    for (RelicDataModel& relic : relics) {
        relic.Lv = std::max(relic.Lv, 0);
        relic.Count = std::max(relic.Count, 0);
    }
    // Emptied first so that a second Init does not list the relics twice.
    Relic_list.clear();
    // Whole division gives the group: indices 0 to 4 belong to core type 0, 5 to 9 to core type 1,
    // and 10 to 14 to core type 2.
    for (int i = 0; i < RelicConfig::RelicCount; ++i)
        Relic_list.push_back(
            {RelicConfig::Types[i], static_cast<Core_Type>(i / RelicConfig::PerCoreType), i});
    // Has to come last, since it ends in a pass over Relic_list.
    RefreshBalance();
}

void RelicSystem::RefreshBalance() {
    const Define* define = Define::Resolve();
    // Without the table, the current values and tables stay in place.
    if (!define) return;
    const auto read = readBalance<Balance::Relic>(*define);
    values_.DrawPrice_ = read.DrawPrice;
    values_.Value_Base = read.Value_Base;
    values_.Value_Growth = read.Value_Growth;
    values_.Balance_MaxLv = read.Balance_MaxLv;
    values_.Linear_MaxLv = read.Linear_MaxLv;
    values_.Tier1_Mult = read.Tier1_Mult;
    values_.Tier2_Mult = read.Tier2_Mult;

    // Built after the values above are stored, because it reads them. The three kinds start from
    // equal tables, and the tier multipliers are applied later, when a value is looked up.
    Damage_Balance = valueTable(values_.Balance_MaxLv, values_.Value_Base, values_.Value_Growth);
    Money_Balance = Damage_Balance;
    CriDmg_Balance = Damage_Balance;

    if (!apply(read.MoveSpeed, {&values_.MoveSpeed_Per, &values_.MoveSpeed_Base}) ||
        !apply(read.Offline, {&values_.Offline_Per, &values_.Offline_Base}) ||
        !apply(read.Rebirth, {&values_.Rebirth_Per, &values_.Rebirth_Base}) ||
        !apply(read.Skip, {&values_.Skip_Per, &values_.Skip_Base}) ||
        !apply(read.UpgradePrice,
               {&values_.Price_Per, &values_.Price_Base, &values_.Price_Min, &values_.Price_Max}))
        return;
    Value_Reload();
}

// Rebuilds the sums from nothing rather than adjusting them, so repeated calls cannot add a relic
// twice.
void RelicSystem::Value_Reload() {
    // The old sums are kept to tell which dependent systems need a refresh at the end.
    const Vexnum oldDmg = dmgValue, oldMoney = moneyValue, oldCri = criDmgValue;
    const int oldMoveSpeed = moveSpeedValue;
    // Factors start at 100 and plain bonuses at 0. With the built-in balance, one unlocked Dmg_0
    // at level 0 makes the damage factor 105.
    dmgValue = moneyValue = criDmgValue = 100;
    moveSpeedValue = offlineValue = skipValue = 0;
    rebirthValue = 100;
    for (const Relic_Info& info : Relic_list) {
        // A locked relic adds nothing, although its level 0 would have a value.
        if (!info.is_Unlock()) continue;
        const Vexnum value = Relic_Value_return(info);
        const int type = typeIndex(info.Type);
        // The tests run in enum order, so each upper bound is enough to pick a kind. Moving a type
        // within the enum would send its value to another sum.
        if (type <= typeIndex(Relic_Type::Dmg_2))
            dmgValue += value;
        else if (type <= typeIndex(Relic_Type::Money_2))
            moneyValue += value;
        else if (type <= typeIndex(Relic_Type::CriDmg_2))
            criDmgValue += value;
        else {
            const int whole = saturate(static_cast<double>(value));
            int& sum = info.Type == Relic_Type::MoveSpeed ? moveSpeedValue
                       : info.Type == Relic_Type::Offline ? offlineValue
                       : info.Type == Relic_Type::Rebirth ? rebirthValue
                                                          : skipValue;
            // Added as double and brought back through saturate, so the int sum cannot overflow.
            sum = saturate(static_cast<double>(sum) + whole);
        }
    }
    // Runs once all sums are final. Only damage, critical damage and move speed call for a unit
    // refresh; offline, rebirth and skip trigger nothing here.
    if (dmgValue != oldDmg || criDmgValue != oldCri || moveSpeedValue != oldMoveSpeed)
        Unit_manager::Balance_Reload();
    if (moneyValue != oldMoney) CurrencySystem::InvalidateMoneyCache();
}

// Gives the worth of one relic at its saved level, locked or not. Balance types look it up in a
// table and scale it by tier; linear types compute it.
Vexnum RelicSystem::Relic_Value_return(const Relic_Info& info) {
    const GameRoot* root = GameRoot::GetInstance();
    const RelicSystem* system = root ? &root->relicSystem() : nullptr;
    if (!system || system->Damage_Balance.empty()) return 0;
    // A saved level past the end of the table uses the last entry.
    const int idx = std::clamp(info.Lv(), 0, static_cast<int>(system->Damage_Balance.size()) - 1);
    const auto entry = [&](const std::vector<Vexnum>& table) {
        return table.empty() ? Vexnum(0) : table[std::min<std::size_t>(idx, table.size() - 1)];
    };
    // Base plus level × per: with the built-in 2 and 2, MoveSpeed at level 3 is worth 2 + 3 × 2 =
    // 8.
    const auto linear = [&](int base, int per) {
        // A saved level beyond the maximum counts as the maximum.
        const int lv = std::clamp(info.Lv(), 0, std::max(MaxLv_return(info.Type), 0));
        return Vexnum(saturate(static_cast<double>(base) + static_cast<double>(lv) * per));
    };
    switch (info.Type) {
    case Relic_Type::Dmg_0: return entry(system->Damage_Balance);
    case Relic_Type::Money_0: return entry(system->Money_Balance);
    case Relic_Type::CriDmg_0: return entry(system->CriDmg_Balance);
    case Relic_Type::Dmg_1:
        // At level 0 the built-in balance gives 5 × 1.5 = 7.5 before the decimals are dropped. The
        // third tier keeps its decimals.
        return (entry(system->Damage_Balance) * Vexnum(system->values_.Tier1_Mult)).DiscardDecimal_return();
    case Relic_Type::Money_1:
        return (entry(system->Money_Balance) * Vexnum(system->values_.Tier1_Mult)).DiscardDecimal_return();
    case Relic_Type::CriDmg_1:
        return (entry(system->CriDmg_Balance) * Vexnum(system->values_.Tier1_Mult)).DiscardDecimal_return();
    case Relic_Type::Dmg_2: return entry(system->Damage_Balance) * Vexnum(system->values_.Tier2_Mult);
    case Relic_Type::Money_2: return entry(system->Money_Balance) * Vexnum(system->values_.Tier2_Mult);
    case Relic_Type::CriDmg_2: return entry(system->CriDmg_Balance) * Vexnum(system->values_.Tier2_Mult);
    case Relic_Type::MoveSpeed: return linear(system->values_.MoveSpeed_Base, system->values_.MoveSpeed_Per);
    case Relic_Type::Offline: return linear(system->values_.Offline_Base, system->values_.Offline_Per);
    case Relic_Type::Rebirth: return linear(system->values_.Rebirth_Base, system->values_.Rebirth_Per);
    case Relic_Type::Skip: return linear(system->values_.Skip_Base, system->values_.Skip_Per);
    }
    return 0;
}

int RelicSystem::MaxLv_return(Relic_Type type) {
    return isLinear(type) ? values().Linear_MaxLv : values().Balance_MaxLv;
}

// Linear in the level and held between the two limits. With the built-in values, level 0 costs 2,
// level 10 costs 22, and from level 24 on the price stays at 50.
int RelicSystem::Relic_UpgradePrice_return(int lv) {
    const Values& now = values();
    const double price = static_cast<double>(now.Price_Base) + static_cast<double>(lv) * now.Price_Per;
    // std::clamp needs an upper bound no lower than the lower one, so a maximum below the minimum
    // counts as the minimum.
    return std::clamp(saturate(price), now.Price_Min, std::max(now.Price_Min, now.Price_Max));
}

bool RelicSystem::Relic_Upgrade(const Relic_Info& info) {
    // Taken before the level rises, because info.Lv() reads the live record. From level 0 with 3
    // copies, the price is 2 and the result is level 1 with 1 copy left.
    const int price = Relic_UpgradePrice_return(info.Lv());
    const bool upgraded = info.Lv() < MaxLv_return(info.Type) && info.Count() >= price;
    if (upgraded) {
        info.Lv() += 1;
        info.Count() -= price;
        Value_Reload();
    }
    // Raised after a refusal too, so the screens repaint either way.
    onRelicChanged_.raise();
    return upgraded;
}

// Checks the cores, charges them once for the whole batch, then picks the relics one by one.
std::optional<std::vector<Relic_Info>> RelicSystem::Relic_Draw(Core_Type coreType, int count) {
    // Multiplied in 64 bits. Once the check below has passed, the amount is no larger than the
    // cores held, so it fits the int it is cast to.
    const std::int64_t needed = std::int64_t{count} * values_.DrawPrice_;
    const int core = static_cast<int>(coreType);
    if (count <= 0 || needed > AdventureSystem::CoreCount_return(core)) {
        onRelicChanged_.raise();
        return std::nullopt;
    }
    AdventureSystem::Core_Lose(core, static_cast<int>(needed));
    // The cores are already gone at this point, so a failing log call must not keep the player
    // from getting the relics.
    try {
        AppsFlyerInit::SendLog_AbliCraft(core, static_cast<int>(needed));
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] m_abli_craft log failed: {}", error.what());
    }
    std::vector<Relic_Info> drawn;
    drawn.reserve(count);
    // Each pick is saved before the next one, so a relic that turns up twice in a batch is
    // unlocked by the first and gains a copy from the second.
    for (int i = 0; i < count; ++i) drawn.push_back(Relic_Random_Get(coreType));
    Value_Reload();
    onRelicChanged_.raise();
    return drawn;
}

// The first draw of a relic only unlocks it and leaves Count alone; each later draw adds one copy.
// The const handle still writes to the saved record, because its accessors return references to
// it.
Relic_Info RelicSystem::Relic_Random_Get(Core_Type coreType) {
    const Relic_Info info = Relic_PickByType(coreType);
    if (info.is_Unlock())
        info.Count() = saturate(static_cast<double>(info.Count()) + 1);
    else
        info.is_Unlock() = true;
    return info;
}

Relic_Info RelicSystem::Relic_PickByType(Core_Type coreType) const {
    // ALL, and any number that is not a core type, opens the whole list. Otherwise the pool is one
    // group of five, such as indices 5 to 9 for core type 1.
    const bool all = !AdventureSystem::IsCoreType(static_cast<int>(coreType)) || coreType == Core_Type::ALL;
    const int first = all ? 0 : static_cast<int>(coreType) * RelicConfig::PerCoreType;
    const int size = all ? RelicConfig::RelicCount : RelicConfig::PerCoreType;
    std::vector<int> candidates;
    // Relics at their maximum level are left out while others remain, and the rest are equally
    // likely.
    for (int i = first; i < first + size; ++i)
        if (Relic_list[i].Lv() < MaxLv_return(Relic_list[i].Type)) candidates.push_back(i);
    if (!candidates.empty())
        return Relic_list[candidates[Random::range(0, static_cast<int>(candidates.size()))]];
    // With the whole pool at its maximum, the draw still yields a relic from it.
    return Relic_list[first + Random::range(0, size)];
}

// The arguments are not checked: i has to be 0 to 4 and the core type one of the three groups.
// Core type 1 with i = 2 is relic 7.
Relic_Info RelicSystem::Relic_info_return(Core_Type coreType, int i) const {
    return Relic_list[static_cast<int>(coreType) * RelicConfig::PerCoreType + i];
}

// Picks from all relics whatever their level or lock, and changes nothing.
Relic_Info RelicSystem::Relic_info_Random_return() const {
    return Relic_list[Random::range(0, RelicConfig::RelicCount)];
}

int RelicSystem::Relic_Count_return(Core_Type coreType, int i) const {
    return Relic_info_return(coreType, i).Count();
}

namespace {

// The three tiers of a kind share one key, so they share their name and description.
std::string_view relicTextKey(Relic_Type type) {
    switch (type) {
    case Relic_Type::Dmg_0:
    case Relic_Type::Dmg_1:
    case Relic_Type::Dmg_2: return "Damage";
    case Relic_Type::Money_0:
    case Relic_Type::Money_1:
    case Relic_Type::Money_2: return "Money";
    case Relic_Type::CriDmg_0:
    case Relic_Type::CriDmg_1:
    case Relic_Type::CriDmg_2: return "CriticalDamage";
    case Relic_Type::MoveSpeed: return "MoveSpeed";
    case Relic_Type::Offline: return "Offline";
    case Relic_Type::Rebirth: return "Rebirth";
    case Relic_Type::Skip: return "Skip";
    }
    return "";
}

std::string relicText(std::string_view prefix, Relic_Type type) {
    const std::string_view key = relicTextKey(type);
    // A type without a key gives empty text and is never looked up. Otherwise prefix and key are
    // joined, as in "Relic_Name_MoveSpeed".
    return key.empty() ? std::string() : localize(std::string(prefix) + std::string(key));
}

} // namespace

std::string RelicSystem::Relic_Name_return(const Relic_Info& info) {
    return relicText("Relic_Name_", info.Type);
}

std::string RelicSystem::Relic_Explain_return(const Relic_Info& info) {
    return relicText("Relic_Description_", info.Type);
}

Vexnum RelicSystem::Dmg_Value() {
    const RelicSystem* system = Sys();
    return system ? system->dmgValue : Vexnum(100);
}

Vexnum RelicSystem::CriDmg_Value() {
    const RelicSystem* system = Sys();
    return system ? system->criDmgValue : Vexnum(100);
}

Vexnum RelicSystem::Money_Value() {
    const RelicSystem* system = Sys();
    return system ? system->moneyValue : Vexnum(100);
}

// Starts from 100 like the other factors, while the bonuses below start from 0.
int RelicSystem::Rebirth_Value() {
    const RelicSystem* system = Sys();
    return system ? system->rebirthValue : 100;
}

int RelicSystem::MoveSpeed_Value() {
    const RelicSystem* system = Sys();
    return system ? system->moveSpeedValue : 0;
}

int RelicSystem::Skip_Value() {
    const RelicSystem* system = Sys();
    return system ? system->skipValue : 0;
}

int RelicSystem::Offline_Value() {
    const RelicSystem* system = Sys();
    return system ? system->offlineValue : 0;
}

} // namespace qv
