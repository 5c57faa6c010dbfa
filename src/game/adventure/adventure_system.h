#pragma once

#include "base/date.h"
#include "base/event.h"
#include "base/fields.h"
#include "engine/assets/sprite.h"

#include <optional>
#include <vector>

namespace qv {

struct AdventureMapDataModel;
struct AdventureDataModel;

enum class Map_Type { Forest, Desert, Tundra };
enum class Core_Type { Forest, Desert, Tundra, ALL };
enum class Adventure_Map_Status { Lock, EnterAble, Entered, Finish };
enum class Pet_Source { Owned, Selected };
ENUM_NAMES(Map_Type, Forest, Desert, Tundra)
ENUM_NAMES(Core_Type, Forest, Desert, Tundra, ALL)

// A pet chosen for an expedition: the list it stands in and its place there.
struct Dispatch_Pet {
    Pet_Source Source = Pet_Source::Owned;
    int Index = 0;

    static Dispatch_Pet Owned(int i) { return {Pet_Source::Owned, i}; }
    static Dispatch_Pet Selected(int i) { return {Pet_Source::Selected, i}; }
    friend bool operator==(const Dispatch_Pet&, const Dispatch_Pet&) = default;
};

// A view over one saved map.
struct Adventure_Map_Info {
    AdventureMapDataModel* record = nullptr;

    bool& is_Enter() const;
    DateTime& Enter_dateTime() const;
};

// Expeditions: pets go away to a map for some hours and come back with cores, which draw relics, and
// experience, which opens maps and pet slots. Every time here is the device's local time.
class AdventureSystem {
public:
    static constexpr int CoreTypeCount = 4;
    static constexpr int MapTypeCount = 3;
    static constexpr int MapsPerType = 5;
    static constexpr int MostPets = 3;

    struct RewardResult {
        int Core = 0;
        int Exp = 0;
        int BeforeLv = 0;
        int BeforeExp = 0;
    };

    // There are none before the root.
    static Event<>& OnCoreChanged();
    static Event<>& OnAdventureChanged();

    // The balance values, built in until the table is read.
    struct Values {
        int MaxLv = 15;
        int Ticket_Max = 20;
        int Ticket_Charge_Interval_Hours = 4;
        int Adventure_Reward_Core_perHour = 20;
        int Adventure_Reward_Exp_perHour = 10;
        float Adventure_Reward_Core_PetDegree = 0.1f;
        int Exp_Const = 50, Exp_PerLv = 20, Exp_PerLvSq = 3;
        std::vector<int> Adventure_Unlock_Balance;
    };
    Values balance;
    // The run's, or the built-in ones while there is no root.
    static const Values& values();
    static int MaxLv() { return values().MaxLv; }
    static int Ticket_Max() { return values().Ticket_Max; }
    static int Ticket_Charge_Interval_Hours() { return values().Ticket_Charge_Interval_Hours; }
    static const std::vector<int>& Adventure_Unlock_Balance() { return values().Adventure_Unlock_Balance; }

    std::vector<int> Adventure_Duration_Balance;
    // Until the balance has been read, no pet slot is open.
    std::vector<int> Adventure_PetSlot_Unlock_Balance;
    std::vector<int> Exp_balance;
    Adventure_Map_Info Map_list[MapTypeCount][MapsPerType];

    // Null until boot completes.
    static AdventureSystem* Sys();
    static AdventureDataModel& Data();
    static DateTime Now();
    static int Adventure_GroupId(Map_Type type, int map) { return static_cast<int>(type) * 100 + map; }

    void Init();
    void RefreshBalance();

    // The saved fields; 0 or unset before the save is loaded.
    static int Lv();
    static int Exp();
    static int Ticket_Now();
    static DateTime Last_Ticket_Charge_dateTime();
    static TimeSpan Ticket_Charge_Interval() { return TimeSpan::fromHours(Ticket_Charge_Interval_Hours()); }
    // A saved level at or above the top counts as the top.
    static bool IsMaxLv() { return Lv() >= MaxLv(); }

    static void Ticket_Refresh();
    static bool Ticket_Use(int count);
    static TimeSpan Ticket_Remain_Duration_return();

    bool Adventure_Start(Map_Type type, int map, const std::vector<Dispatch_Pet>& pets);
    std::optional<RewardResult> Adventure_Reward_Get(Map_Type type, int map);
    bool Adventure_Cancel(Map_Type type, int map);
    void Adventure_ForceFinish(Map_Type type, int map);

    bool is_Entered_return(Map_Type type, int map) const;
    bool is_Unlock_return(int map) const;
    Adventure_Map_Info Map_info_return(Map_Type type, int map) const;
    Adventure_Map_Status Map_Status_return(Map_Type type, int map) const;
    TimeSpan Adventure_Remain_Duration_return(Map_Type type, int map) const;
    bool is_Finish_return(Map_Type type, int map) const;
    int Adventure_Duration_return(int map) const;
    static bool is_OpenDay_return(Map_Type type);
    static bool is_OpenDay_return(Map_Type type, DayOfWeek day);
    bool HasAnyFinish_return(Map_Type type) const;
    bool HasAnyFinish_Any_return() const;
    static bool ShouldAlert_return();
    int Adventure_PetSlot_OpenCount_return() const;
    std::vector<int> Dispatched_Grades_return(Map_Type type, int map) const;
    static float Pet_Value_return(int grade);
    int Adventure_Reward_Core_return(const std::vector<int>& grades, int map) const;
    int Adventure_Reward_Exp_return(int map) const;
    // Experience needed at this level: 0 at the top.
    int Exp_Need(int lv) const;
    void Exp_Get(int value);

    static bool IsCoreType(int coreType) { return coreType >= 0 && coreType < CoreTypeCount; }
    // No cap and no save: the caller saves. Refuses a type that does not exist.
    static bool Core_Get(int coreType, int value);
    // The caller checks the balance first.
    static bool Core_Lose(int coreType, int value);
    // 0 before the boot has completed.
    static int CoreCount_return(int coreType);
    static Sprite Core_sprite_return(int coreType);

    // For the developer panel.
    void Cheat_ReduceAllAdventure(TimeSpan span);
    static void Cheat_ReduceTicket(TimeSpan span);

private:
    AdventureMapDataModel* mapRecord(Map_Type type, int map) const;

    Event<> onCoreChanged_, onAdventureChanged_;
    int hoursOf(int map) const;
};

} // namespace qv
