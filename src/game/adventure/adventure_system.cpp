/*
 * Runs expeditions, their tickets and their rewards directly on the save. Starting one locks the
 * chosen pets under a group id and stamps the time; whether it is still running or finished is
 * worked out from that stamp and the map's hours, not stored. Collecting reads the locked pets'
 * grades, pays cores and experience and frees the pets. Tickets likewise follow from a count and
 * the time of the last charge. Init has to run before play, since it reads the balance and then
 * repairs the saved data with it. Screens learn of changes through the two events.
 */
#include "game/adventure/adventure_system.h"

#include "base/log.h"
#include "base/math.h"
#include "engine/scene/time.h"
#include "game/adventure/relic_system.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/economy/balance.h"
#include "game/online/apps_flyer_init.h"
#include "game/pets/pet_system.h"
#include "game/save/adventure_data_model.h"
#include "game/save/array_repair.h"
#include "game/save/user_data_system.h"
#include "game/tables/define.h"
#include "game/tables/mode_tables.h"

#include <algorithm>
#include <climits>

namespace qv {
namespace {

// A curve longer than this is a configuration fault, not a design.
constexpr int MostLevels = 10000;

// A reference into the save: writing through it changes the saved counts at once.
SavedArray<int>& cores() {
    return UserDataSystem::Get<AdventureDataModel>().CurrencyCore;
}

const AdventureDataModel* loaded() {
    return UserDataSystem::find<AdventureDataModel>();
}

int valueAt(const std::vector<int>& list, int i, int fallback) {
    return i >= 0 && i < std::ssize(list) ? list[i] : fallback;
}

// Keeps a failed analytics call from leaving its caller halfway: an exception in Adventure_Start
// would otherwise skip the event and the save after the pets are already locked.
template <class Step>
void reportSafely(std::string_view event, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] {} log failed: {}", event, error.what());
    }
}

PetSystem& pets() {
    return GameRoot::Instance().petSystem();
}

} // namespace

// The struct is const but what it points to is not, so this can be written through. The record
// must not be null, which Map_info_return gives for a map that does not exist.
bool& Adventure_Map_Info::is_Enter() const {
    return record->IsEnter;
}

DateTime& Adventure_Map_Info::Enter_dateTime() const {
    return record->EnterTime;
}

AdventureSystem* AdventureSystem::Sys() {
    return GameRoot::LoadComplete() ? &GameRoot::Instance().adventureSystem() : nullptr;
}

AdventureDataModel& AdventureSystem::Data() {
    return UserDataSystem::Get<AdventureDataModel>();
}

DateTime AdventureSystem::Now() {
    return seenLocalNow();
}

void AdventureSystem::Init() {
    // Comes first because a new save is filled up to Ticket_Max, and an old one is charged by the
    // interval, both read here.
    RefreshBalance();
    repairArray(cores(), CoreTypeCount);
    AdventureDataModel& data = Data();
    // Has to be asked before the padding below, after which the list is no longer empty.
    const bool newSave = data.MapTypes.empty();
    padList(data.MapTypes, MapTypeCount);
    for (int type = 0; type < MapTypeCount; ++type) {
        auto& maps = data.MapTypes[type].Maps;
        padList(maps, MapsPerType);
        for (int map = 0; map < MapsPerType; ++map) {
            // A time that no clock can show would stop the countdown for good: the expedition starts over.
            if (!DateTime::isValidTicks(maps[map].EnterTime.ticks)) maps[map].EnterTime = Now();
            // These pointers lead into the saved vectors, so both lists are padded to full length
            // first: growing one later would move its records.
            Map_list[type][map] = {&maps[map]};
        }
    }
    // Exp_Get uses the level as an index into the curve and checks just its upper end, so a
    // negative one must not get past here.
    data.Lv = std::max(data.Lv, 0);
    data.Exp = std::max(data.Exp, 0);
    data.TicketNow = std::max(data.TicketNow, 0);
    if (!DateTime::isValidTicks(data.LastTicketCharge.ticks)) data.LastTicketCharge = {};
    if (newSave) {
        data.TicketNow = values().Ticket_Max;
        data.LastTicketCharge = Now();
    } else {
        if (data.LastTicketCharge.isNever()) data.LastTicketCharge = Now();
        Ticket_Refresh();
    }
}

Event<>& AdventureSystem::OnCoreChanged() {
    return GameRoot::Instance().adventureSystem().onCoreChanged_;
}

Event<>& AdventureSystem::OnAdventureChanged() {
    return GameRoot::Instance().adventureSystem().onAdventureChanged_;
}

const AdventureSystem::Values& AdventureSystem::values() {
    static const Values builtIn;
    const GameRoot* root = GameRoot::GetInstance();
    return root ? root->adventureSystem().balance : builtIn;
}

// Values without a table entry to replace them keep what they had. With no Define table at all it
// returns early, leaving the experience curve as it was too.
void AdventureSystem::RefreshBalance() {
    const Define* define = Define::Resolve();
    if (!define) return;
    auto read = readBalance<Balance::Adventure>(*define);
    balance.MaxLv = read.MaxLv;
    balance.Ticket_Max = read.Ticket_Max;
    balance.Ticket_Charge_Interval_Hours = read.Ticket_Charge_Interval_Hours;
    balance.Adventure_Reward_Core_perHour = read.Reward_Core_perHour;
    balance.Adventure_Reward_Exp_perHour = read.Reward_Exp_perHour;
    balance.Adventure_Reward_Core_PetDegree = read.Reward_Core_PetDegree;
    if (const auto& curve = read.ExpCurve) {
        balance.Exp_Const = (*curve)[0];
        balance.Exp_PerLv = (*curve)[1];
        balance.Exp_PerLvSq = (*curve)[2];
    }

    if (const AdventureMapInfo* table = AdventureMapInfo::Resolve()) {
        std::vector<int> unlock, hours;
        // Keys must run from 0 without a gap. With rows 0, 1 and 3, count() is 3 but reading stops
        // at 2, so the lists end up shorter than the table and are refused. Both are replaced
        // together or not at all, which keeps each map's level and hours from the same table.
        for (int key = 0; key < table->count(); ++key) {
            const AdventureMapInfoData* row = table->GetData(key);
            if (!row) break;
            unlock.push_back(row->unlock_lv);
            hours.push_back(row->duration_hours);
        }
        if (std::ssize(unlock) < table->count() || std::ssize(unlock) < MapsPerType)
            logError("AdventureMapInfo needs a row for every map from 0 to {}: the maps keep their levels "
                     "and hours",
                     std::max(table->count(), MapsPerType) - 1);
        else {
            balance.Adventure_Unlock_Balance = std::move(unlock);
            Adventure_Duration_Balance = std::move(hours);
        }
    }
    if (read.PetSlotUnlock) Adventure_PetSlot_Unlock_Balance = std::move(*read.PetSlotUnlock);

    Exp_balance.clear();
    // The need grows with the square of the level: the built-in 50, 20 and 3 give 50, 73 and 102
    // for levels 0, 1 and 2. There is no entry for the top level itself.
    for (int i = 0; i < std::clamp(balance.MaxLv, 0, MostLevels); ++i)
        Exp_balance.push_back(balance.Exp_Const + i * (balance.Exp_PerLv + balance.Exp_PerLvSq * i));
}

int AdventureSystem::Lv() {
    const AdventureDataModel* data = loaded();
    return data ? data->Lv : 0;
}

int AdventureSystem::Exp() {
    const AdventureDataModel* data = loaded();
    return data ? data->Exp : 0;
}

int AdventureSystem::Ticket_Now() {
    const AdventureDataModel* data = loaded();
    return data ? data->TicketNow : 0;
}

DateTime AdventureSystem::Last_Ticket_Charge_dateTime() {
    const AdventureDataModel* data = loaded();
    return data ? data->LastTicketCharge : DateTime{};
}

// Grants the tickets that have come due since the last charge. With a 4-hour interval, 5 tickets
// and 9 hours passed, two are added and the stamp moves on by 8 hours, so the ninth hour counts
// towards the next ticket.
void AdventureSystem::Ticket_Refresh() {
    AdventureDataModel& data = Data();
    const std::int64_t interval = Ticket_Charge_Interval().ticks;
    // A full count leaves the stamp alone, however old it grows; Ticket_Use restarts it. A count
    // above a lowered maximum is not cut.
    if (interval <= 0 || data.TicketNow >= values().Ticket_Max) return;
    const DateTime now = Now();
    if (data.LastTicketCharge.isNever()) {
        data.LastTicketCharge = now;
        return;
    }
    const std::int64_t elapsed = (now - data.LastTicketCharge).ticks;
    if (elapsed < interval) return;
    // Kept in 64 bits until it is known to fit under the maximum, as a very long absence could
    // exceed an int.
    const std::int64_t gained = elapsed / interval;
    if (data.TicketNow + gained < values().Ticket_Max) {
        data.TicketNow += static_cast<int>(gained);
        data.LastTicketCharge = data.LastTicketCharge + TimeSpan{gained * interval};
    } else {
        data.TicketNow = values().Ticket_Max;
        data.LastTicketCharge = now;
    }
}

bool AdventureSystem::Ticket_Use(int count) {
    Ticket_Refresh();
    AdventureDataModel& data = Data();
    // A negative count would add tickets in the subtraction below.
    if (count < 0 || data.TicketNow < count) return false;
    const bool wasFull = data.TicketNow >= values().Ticket_Max;
    data.TicketNow -= count;
    // No ticket was charging while the count was full, so the interval starts now. With the old
    // stamp, a player who had been full for days would get the spent ticket back at the next
    // refresh.
    if (wasFull) data.LastTicketCharge = Now();
    return true;
}

// Charged an hour and a half ago with a 4-hour interval, this gives two and a half hours. Zero
// also covers a ticket that is due but not yet granted.
TimeSpan AdventureSystem::Ticket_Remain_Duration_return() {
    const TimeSpan interval = Ticket_Charge_Interval();
    if (interval.ticks <= 0 || Ticket_Now() >= values().Ticket_Max) return {};
    return std::max(Last_Ticket_Charge_dateTime() + interval - Now(), TimeSpan{});
}

// Read from the save each time, so that a save loaded in its place is never missed.
AdventureMapDataModel* AdventureSystem::mapRecord(Map_Type type, int map) const {
    // Checked against the saved lists as well as the constants, because lists that Init has not
    // padded may be shorter. The pointer leads into the save, so callers fetch it for each
    // operation and do not keep it.
    auto* data = UserDataSystem::find<AdventureDataModel>();
    const int t = static_cast<int>(type);
    if (!data || t < 0 || t >= std::ssize(data->MapTypes) || t >= MapTypeCount) return nullptr;
    auto& maps = data->MapTypes[t].Maps;
    return map >= 0 && map < std::ssize(maps) && map < MapsPerType ? &maps[map] : nullptr;
}

// A map without an entry gets 0 hours, which makes its expedition finished at once and worth
// nothing.
int AdventureSystem::hoursOf(int map) const {
    return valueAt(Adventure_Duration_Balance, map, 0);
}

// Sends whichever of the chosen pets are fit to go, and refuses if none is left. Nothing is
// written until the checks are done. Tickets, the weekday and the number of open slots are not
// looked at here, so those rules rest with the caller.
bool AdventureSystem::Adventure_Start(Map_Type type, int map, const std::vector<Dispatch_Pet>& chosen) {
    AdventureMapDataModel* record = mapRecord(type, map);
    if (!record || record->IsEnter || !is_Unlock_return(map)) return false;
    std::vector<Dispatch_Pet> taken;
    for (const Dispatch_Pet& pet : chosen) {
        if (taken.size() == MostPets) break;
        // A repeated pet would pass the check below a second time, since nothing is locked until
        // the list is complete.
        if (std::ranges::find(taken, pet) != taken.end()) continue;
        const bool free = pet.Source == Pet_Source::Selected ? pets().CanDispatchSelected(pet.Index)
                                                             : pets().CanDispatchOwned(pet.Index);
        if (free) taken.push_back(pet);
    }
    if (taken.empty()) return false;
    record->IsEnter = true;
    record->EnterTime = Now();
    // Ties the pets to their map: Desert, type 1, with map 3 gives 103. The reward and the cancel
    // build the same number to find them again.
    const int id = Adventure_GroupId(type, map);
    for (const Dispatch_Pet& pet : taken) {
        if (pet.Source == Pet_Source::Selected)
            pets().LockSelected(pet.Index, id);
        else
            pets().LockOwned(pet.Index, id);
    }
    pets().ReloadAfterLockChange();
    reportSafely("m_exploration_start",
                 [&] { AppsFlyerInit::SendLog_ExplorationStart(static_cast<int>(type), map); });
    OnAdventureChanged().raise();
    Gamemanager::SaveGame();
    return true;
}

std::optional<AdventureSystem::RewardResult> AdventureSystem::Adventure_Reward_Get(Map_Type type, int map) {
    AdventureMapDataModel* record = mapRecord(type, map);
    if (!record || !record->IsEnter || !is_Finish_return(type, map)) return std::nullopt;
    // Must be read before UnlockGroup, since the grades are looked up through the locks. If no pet
    // is found, the expedition still ends, with no cores and no experience.
    const std::vector<int> grades = Dispatched_Grades_return(type, map);
    const int core = Adventure_Reward_Core_return(grades, map);
    // A map type's number is also that of its core, as both enums begin with Forest, Desert,
    // Tundra. ALL has no map and is not paid out here.
    Core_Get(static_cast<int>(type), core);
    // Each pet earns the map's full experience: 4 hours at 10 an hour with three pets is 120.
    // Multiplying as double keeps the product from overflowing an int before it is saturated.
    const int exp = saturate(static_cast<double>(Adventure_Reward_Exp_return(map)) * std::ssize(grades));
    // Taken before Exp_Get changes the level and experience, so that the reward popup knows where
    // its bar starts.
    const RewardResult result{core, exp, Lv(), Exp()};
    Exp_Get(exp);
    pets().UnlockGroup(Adventure_GroupId(type, map));
    record->IsEnter = false;
    reportSafely("m_exploration_result",
                 [&] { AppsFlyerInit::SendLog_ExplorationResult(static_cast<int>(type), map, 1); });
    OnAdventureChanged().raise();
    Gamemanager::SaveGame();
    return result;
}

// Does not ask whether the time is up, so a finished expedition that was not collected can be
// given up too. Tickets are not returned.
bool AdventureSystem::Adventure_Cancel(Map_Type type, int map) {
    AdventureMapDataModel* record = mapRecord(type, map);
    if (!record || !record->IsEnter) return false;
    pets().UnlockGroup(Adventure_GroupId(type, map));
    record->IsEnter = false;
    pets().ReloadAfterLockChange();
    reportSafely("m_exploration_result",
                 [&] { AppsFlyerInit::SendLog_ExplorationResult(static_cast<int>(type), map, 2); });
    OnAdventureChanged().raise();
    return true;
}

void AdventureSystem::Adventure_ForceFinish(Map_Type type, int map) {
    AdventureMapDataModel* record = mapRecord(type, map);
    if (!record || !record->IsEnter) return;
    // Puts the start one second further back than the map's hours, which leaves minus one second
    // to go. The reward still has to be collected.
    record->EnterTime = Now() - TimeSpan::fromHours(hoursOf(map)) - TimeSpan::fromSeconds(1);
    OnAdventureChanged().raise();
}

bool AdventureSystem::is_Entered_return(Map_Type type, int map) const {
    const AdventureMapDataModel* record = mapRecord(type, map);
    return record && record->IsEnter;
}

bool AdventureSystem::is_Unlock_return(int map) const {
    return map >= 0 && map < std::ssize(values().Adventure_Unlock_Balance) &&
           Lv() >= values().Adventure_Unlock_Balance[map];
}

Adventure_Map_Info AdventureSystem::Map_info_return(Map_Type type, int map) const {
    return {mapRecord(type, map)};
}

// The lock is asked first, so a map above the player's level reads as Lock even while an
// expedition is recorded on it.
Adventure_Map_Status AdventureSystem::Map_Status_return(Map_Type type, int map) const {
    if (!is_Unlock_return(map)) return Adventure_Map_Status::Lock;
    if (!is_Entered_return(type, map)) return Adventure_Map_Status::EnterAble;
    return is_Finish_return(type, map) ? Adventure_Map_Status::Finish : Adventure_Map_Status::Entered;
}

TimeSpan AdventureSystem::Adventure_Remain_Duration_return(Map_Type type, int map) const {
    const AdventureMapDataModel* record = mapRecord(type, map);
    if (!record) return {};
    return record->EnterTime + TimeSpan::fromHours(hoursOf(map)) - Now();
}

// Also true for a map that nobody entered or that does not exist, so it means something just
// together with is_Entered_return or IsEnter.
bool AdventureSystem::is_Finish_return(Map_Type type, int map) const {
    return Adventure_Remain_Duration_return(type, map).ticks <= 0;
}

int AdventureSystem::Adventure_Duration_return(int map) const {
    return hoursOf(map);
}

bool AdventureSystem::is_OpenDay_return(Map_Type type) {
    return is_OpenDay_return(type, Now().dayOfWeek());
}

// Each type opens on two weekdays, and Sunday opens all three: Desert on Tuesday, Friday and
// Sunday. The range check is there because a type can be cast from any int.
bool AdventureSystem::is_OpenDay_return(Map_Type type, DayOfWeek day) {
    if (day == DayOfWeek::Sunday) return static_cast<int>(type) >= 0 && static_cast<int>(type) < MapTypeCount;
    switch (type) {
    case Map_Type::Forest: return day == DayOfWeek::Monday || day == DayOfWeek::Thursday;
    case Map_Type::Desert: return day == DayOfWeek::Tuesday || day == DayOfWeek::Friday;
    case Map_Type::Tundra: return day == DayOfWeek::Wednesday || day == DayOfWeek::Saturday;
    }
    return false;
}

bool AdventureSystem::HasAnyFinish_return(Map_Type type) const {
    for (int map = 0; map < MapsPerType; ++map)
        if (Map_Status_return(type, map) == Adventure_Map_Status::Finish) return true;
    return false;
}

// Asks the saved record and the time directly, not Map_Status_return, so a finished expedition
// counts here even on a map that reads as Lock.
bool AdventureSystem::HasAnyFinish_Any_return() const {
    for (int type = 0; type < MapTypeCount; ++type)
        for (int map = 0; map < MapsPerType; ++map)
            if (is_Entered_return(static_cast<Map_Type>(type), map) &&
                is_Finish_return(static_cast<Map_Type>(type), map))
                return true;
    return false;
}

bool AdventureSystem::ShouldAlert_return() {
    const AdventureSystem* system = Sys();
    if (!system) return false;
    for (int core = 0; core < CoreTypeCount; ++core)
        if (CoreCount_return(core) >= RelicSystem::DrawPrice()) return true;
    return system->HasAnyFinish_Any_return();
}

// Counts the unlock levels reached, in whatever order they stand: with 0, 3 and 7 at level 3, two
// slots are open.
int AdventureSystem::Adventure_PetSlot_OpenCount_return() const {
    return static_cast<int>(
        std::ranges::count_if(Adventure_PetSlot_Unlock_Balance, [](int lv) { return lv <= Lv(); }));
}

std::vector<int> AdventureSystem::Dispatched_Grades_return(Map_Type type, int map) const {
    return pets().GetLockedGrades(Adventure_GroupId(type, map));
}

// Single precision on purpose (and never contracted): the product is rounded, then the sum, as the reward
// figures expect.
float AdventureSystem::Pet_Value_return(int grade) {
    return values().Adventure_Reward_Core_PetDegree * static_cast<float>(grade) + 1.0f;
}

// Grades 0 and 5 are worth 1.0 and 1.5 with the built-in values; over 4 hours at 20 an hour that
// makes 2.5 * 20 * 4 = 200. Each float step rounds, so changing the order of the factors could
// change a reward.
int AdventureSystem::Adventure_Reward_Core_return(const std::vector<int>& grades, int map) const {
    if (grades.empty()) return 0;
    float sum = 0;
    for (int grade : grades) sum += Pet_Value_return(grade);
    const float total =
        sum * static_cast<float>(values().Adventure_Reward_Core_perHour) * static_cast<float>(hoursOf(map));
    return saturate(static_cast<double>(total));
}

// This is the share of one pet; Adventure_Reward_Get multiplies it by the number that went.
int AdventureSystem::Adventure_Reward_Exp_return(int map) const {
    return saturate(static_cast<double>(hoursOf(map)) * values().Adventure_Reward_Exp_perHour);
}

int AdventureSystem::Exp_Need(int lv) const {
    return valueAt(Exp_balance, lv, 0);
}

// One gain can pass several levels. With the built-in curve, 90 gained at level 0 with 40 held
// makes 130: 50 pays for level 1, 73 for level 2, and the 7 left fall short of 102.
void AdventureSystem::Exp_Get(int value) {
    AdventureDataModel& data = Data();
    // A saved level above a lowered top stays as it is, and counts as the top.
    if (data.Lv >= values().MaxLv) return;
    data.Exp = saturate(static_cast<double>(data.Exp) + value);
    while (data.Lv < std::ssize(Exp_balance) && data.Exp >= Exp_balance[data.Lv]) {
        data.Exp -= Exp_balance[data.Lv];
        data.Lv += 1;
        // Experience left over on reaching the top is dropped.
        if (data.Lv >= values().MaxLv) {
            data.Exp = 0;
            break;
        }
    }
}

bool AdventureSystem::Core_Get(int coreType, int value) {
    if (!IsCoreType(coreType)) {
        logWarning("[Adventure] there is no core type {}", coreType);
        return false;
    }
    // The save may have been replaced since Init, so the list is brought to its full length again
    // before it is indexed.
    repairArray(cores(), CoreTypeCount);
    cores()[coreType] = saturate(static_cast<double>(cores()[coreType]) + value);
    OnCoreChanged().raise();
    return true;
}

// Goes through Core_Get, so the type check and the event are shared. Negating INT_MIN would
// overflow, hence the largest int in its place.
bool AdventureSystem::Core_Lose(int coreType, int value) {
    return Core_Get(coreType, value == INT_MIN ? INT_MAX : -value);
}

// Does not repair the list as Core_Get does: a type missing from a shorter saved list simply
// counts as 0.
int AdventureSystem::CoreCount_return(int coreType) {
    if (!GameRoot::LoadComplete() || !IsCoreType(coreType)) return 0;
    const auto* data = loaded();
    return data && coreType < data->CurrencyCore.count() ? data->CurrencyCore[coreType] : 0;
}

Sprite AdventureSystem::Core_sprite_return(int coreType) {
    if (!GameRoot::LoadComplete()) return {};
    const AdventureCoreInfo* table = AdventureCoreInfo::Resolve();
    const AdventureCoreInfoData* row = table ? table->GetData(coreType) : nullptr;
    return row ? Sprite::find(row->icon_key) : Sprite();
}

} // namespace qv
