#pragma once

#include "base/event.h"
#include "base/fields.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace qv {

enum class Mission_Type { TreeCount, StageClear, Rebirth, PlayMine };
enum class MissionReward_Type { Dia, Gun, Core, Pet };
enum class Reward_Degree { Normal, Epic };
ENUM_NAMES(Reward_Degree, Normal, Epic)
enum class MissionClaimResult { None, Success, NeedVip, NeedLuxury };
enum class RewardClaimResult { Refused, Granted, NeedVip, SequenceLocked, NeedAd, InventoryFull };
enum class RewardStatus_Type { NonClear, GetAble, Get, LuxuryBonus };

// Only a granted claim names what it paid; every other answer carries Dia and 0.
struct RewardClaimOutcome {
    RewardClaimResult result = RewardClaimResult::Refused;
    MissionReward_Type type = MissionReward_Type::Dia;
    int value = 0;
};

// One daily mission. Its claim flags stay in the save, read through the index each time.
struct Mission_info {
    Mission_Type type = Mission_Type::TreeCount;
    int MissionValue = 0;
    int ExpValue = 0;
    bool is_VIP_Mission = false;
    int index = 0;

    bool Mission_Exp_Get() const;
    void set_Mission_Exp_Get(bool claimed) const;
    bool Mission_Exp_Get_Luxury() const;
    void set_Mission_Exp_Get_Luxury(bool claimed) const;
};

// One slot of one track of the pass.
struct Reward_info {
    int Lv = 0;
    MissionReward_Type type = MissionReward_Type::Dia;
    int RewardValue = 0;
};

// The daily missions and the season pass. Play raises four counters that reset at local midnight; a cleared
// mission pays pass experience once a day, and every level opens a slot on the Normal track and, for owners
// of the VIP pass, on the Epic track. A season lasts some months; the passes bought end with it. Everything
// lives in the save's mission module, and nothing here saves by itself.
class MissionSystem {
public:
    static constexpr int FallbackMissionCount = 23;
    static constexpr int RewardSlotCount = 25;

    // There are none before the root.
    static Event<>& OnMissionChanged();
    static Event<>& OnSeasonChanged();

    // The balance values, built in until the tables are read.
    struct Values {
        // Experience per pass level, the top level, and the season's length in months.
        int Exp_balance = 100, Max_Lv = 25, Season_Months = 1;
        int MissionCount = FallbackMissionCount;
    };
    Values balance;
    // The run's, or the built-in ones while there is no root.
    static const Values& values();
    static int Exp_balance() { return values().Exp_balance; }
    static int Max_Lv() { return values().Max_Lv; }
    static int Season_Months() { return values().Season_Months; }
    static int MissionCount() { return values().MissionCount; }

    std::vector<Mission_info> Mission_list;
    std::vector<Reward_info> Reward_Normal_list, Reward_Epic_list;

    void Init();
    void RefreshBalance();

    // False, and unchanged by a set, until the boot has completed.
    static bool is_Vip();
    static bool is_Luxury();
    static void set_is_Vip(bool owned);
    static void set_is_Luxury(bool owned);
    static int RewardLv_Safe();
    static bool is_AD_Reward(Reward_Degree degree, int Lv);

    // Does nothing before the boot has completed.
    static void MissionValue_Increase(Mission_Type type);
    void Mission_Reload();
    void Season_Reload();
    void NewSeason_Start();
    // Experience left over at the top level stays.
    void Exp_Get(int ExpValue);

    // For the developer panel: the next check closes the season, or starts a new day.
    void Cheat_SeasonEnd();
    void Cheat_MissionEnd();

    MissionClaimResult Mission_Reward_Get(int MissionIndex);
    MissionClaimResult Mission_Reward_Get_Luxury(int MissionIndex);
    RewardClaimOutcome Reward_Get(Reward_Degree degree, int Lv, std::optional<glm::vec2> effectFrom = {});
    // Pays the slot that waited for an ad.
    RewardClaimOutcome Reward_Get_By_Ad();

    static int Mission_Value_return(Mission_Type type);
    RewardStatus_Type Mission_Status_return(const Mission_info& info) const;
    RewardStatus_Type Reward_Status_return(Reward_Degree degree, int Lv) const;
    bool Reward_Clear(int Lv) const;
    float Reward_Slot_fillValue_return(int Lv) const;
    bool is_Reward_SequenceLocked(Reward_Degree degree, int Lv) const;
    int First_Unclaimed_Reward_Lv_return() const;
    int Scroll_Target_Lv_return() const;
    int Next_GetAble_Reward_Lv_return() const;
    bool is_All_Reward_Get_return() const;
    int ClearedCount() const;
    // Missions and luxury bonuses only: the pass's slots do not count. False before the boot has completed.
    static bool HasClaimable_return();
    // Half the mission's experience, halves to the even neighbour.
    static int LuxuryBonus(int ExpValue);
    const Reward_info& Reward_of(Reward_Degree degree, int Lv) const;
    int PendingAdRewardLv() const { return _pendingAdRewardLv; }

private:
    Event<> onMissionChanged_, onSeasonChanged_;

    void Mission_Reset();
    void Season_Reset(bool countUp);
    void fillTracks();
    bool seasonClosed() const;
    RewardClaimOutcome Reward_Grant(Reward_Degree degree, int Lv, std::optional<glm::vec2> effectFrom);
    static int premium();

    int _pendingAdRewardLv = -1;
};

} // namespace qv
