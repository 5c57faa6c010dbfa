#pragma once

#include "game/tables/balance_keys.h"

namespace qv {

// Every balance value that the game reads from `Define`, as each key's rule reads it: a plain number is 0
// when its key is missing, and a value that may keep the built-in one is empty then. The readers clamp
// them and apply them; the content check walks the same reads to find a key that the table lacks.
struct Balance {
    struct AdReward {
        std::optional<int> SpeedRun, Mine, Boss, Monster;
        void read(BalanceKeys& keys);
    };
    struct Upgrade {
        int SpeedStagePenalty = 0;
        void read(BalanceKeys& keys);
    };
    struct Rebirth {
        int UpgradeRebirth_Multiplier = 0;
        std::optional<double> IapUnlockStage, DailyLimit, IapDailyLimit;
        void read(BalanceKeys& keys);
    };
    struct Stage {
        double HealthBase = 0, MoneyBase = 0, Growth = 0, SplitHealthRatio = 0, TimeLimit = 0;
        std::optional<double> HealthWeight, MoneyWeight;
        int SplitCount = 0, MaxSplitTier = 0;
        std::vector<float> TierScales, TierSpeeds;
        void read(BalanceKeys& keys);
    };
    struct Fish {
        int FreeGacha_MaxCount = 0, FreeGacha_NoAdCount = 0, PremiumGachaCost = 0;
        std::optional<std::vector<float>> GachaChances;
        void read(BalanceKeys& keys);
    };
    struct Relic {
        int DrawPrice = 0, Balance_MaxLv = 0, Linear_MaxLv = 0;
        double Value_Base = 0, Value_Growth = 0, Tier1_Mult = 0, Tier2_Mult = 0;
        // Value per level, then the value at level 0; the price adds its least and most.
        std::optional<std::vector<int>> MoveSpeed, Offline, Rebirth, Skip, UpgradePrice;
        void read(BalanceKeys& keys);
    };
    struct Adventure {
        int MaxLv = 0, Ticket_Max = 0, Ticket_Charge_Interval_Hours = 0;
        int Reward_Core_perHour = 0, Reward_Exp_perHour = 0;
        float Reward_Core_PetDegree = 0;
        std::optional<std::vector<int>> ExpCurve, PetSlotUnlock;
        void read(BalanceKeys& keys);
    };
    struct Shop {
        int DiaPig_Tick_Seconds = 0, DiaPig_Max_Value = 0;
        void read(BalanceKeys& keys);
    };
    struct StepUp {
        int DurationDays = 0, UnlockGrade = 0;
        void read(BalanceKeys& keys);
    };
    struct WeeklyGun {
        int UnlockGrade = 0, ExcludeGunType = 0;
        void read(BalanceKeys& keys);
    };
    struct Mission {
        int Exp_balance = 0, Max_Lv = 0, Season_Months = 0;
        void read(BalanceKeys& keys);
    };
    struct DailyCheck {
        std::optional<std::vector<int>> DiaRewards;
        void read(BalanceKeys& keys);
    };
    struct Monster {
        int Clear_Reward = 0;
        double Health_Growth = 0;
        std::optional<double> UnitRangeMult;
        void read(BalanceKeys& keys);
    };
    struct Boss {
        double Health_Growth = 0;
        int Clear_Dia = 0;
        std::optional<double> UnitRangeMult;
        void read(BalanceKeys& keys);
    };
    struct SpeedRun {
        std::vector<float> BoulderScales;
        void read(BalanceKeys& keys);
    };
    struct Gun {
        std::vector<int> MergeFirstFixed;
        // Grades separated by ';'; the gun system keeps those it has.
        std::optional<std::string> AdGrades;
        std::optional<int> AdDurationSec;
        void read(BalanceKeys& keys);
    };
    struct GunType {
        std::optional<float> LaserDamageFalloff, ReflectDamageFalloff, BulletTravelRangeMult;
        void read(BalanceKeys& keys);
    };

    AdReward adReward;
    Upgrade upgrade;
    Rebirth rebirth;
    Stage stage;
    Fish fish;
    Relic relic;
    Adventure adventure;
    Shop shop;
    StepUp stepUp;
    WeeklyGun weeklyGun;
    Mission mission;
    DailyCheck dailyCheck;
    Monster monster;
    Boss boss;
    SpeedRun speedRun;
    Gun gun;
    GunType gunType;

    // All of them, and the keys that are read where they are used: the store switch and the A/B tests.
    void read(BalanceKeys& keys);
};

// One reader's values, as they stand in the table now.
template <class Part>
Part readBalance(const Define& define) {
    BalanceKeys keys(define);
    Part part;
    part.read(keys);
    return part;
}

} // namespace qv
