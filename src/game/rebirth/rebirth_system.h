#pragma once

#include "base/event.h"
#include "base/vexnum.h"

#include <array>
#include <unordered_map>

namespace qv {

struct ProgressionDataModel;

// Trades money, its upgrades and the stage for rubies, which buy three permanent upgrades.
class RebirthSystem {
public:
    enum class UpgradeResult { Success, MaxLv, NoRuby };

    static constexpr int TypeCount = 3;
    static constexpr int DamageNum = 0, MoneyNum = 1, UnitNum = 2;

    // The ruby upgrade that was bought, or -1 after a rebirth.
    static inline Event<int> OnRebirthChanged;

    static inline int UpgradeMaxLv = 15000, UnitMaxLv = 9;
    static inline int UpgradeRebirth_Multiplier = 3;

    // The next rebirth is boosted; the boost was bought rather than earned by an ad.
    bool is_UpgradeRebirth = false, is_UpgradeRebirth_IAP = false;

    void Init();
    void RefreshBalance();
    // Null until boot has completed.
    static RebirthSystem* Sys();
    static ProgressionDataModel& Data();

    // Percents, and the squad size. Neutral before boot.
    static Vexnum Damage_return();
    static Vexnum Money_return();
    static int UnitCount_return();
    static int Rebirth_Count();

    int GetLv(int num) const;
    static int MaxLvOf(int num);
    bool IsMaxLv(int num) const { return GetLv(num) >= MaxLvOf(num); }
    Vexnum GetPrice(int num) { return PriceAt(num, GetLv(num)); }
    Vexnum PriceAt(int num, int lv);
    // The bonus percent, or the squad size.
    Vexnum GetValue(int num);
    Vexnum ValueAt(int num, int lv);
    bool canAfford(int num);
    UpgradeResult TryUpgrade(int num);

    static bool RewardStageReached();
    Vexnum Rebirth_Reward_return() const;
    // With the boost, when one is set.
    Vexnum pendingReward() const;
    static Vexnum rewardAt(int stageValue);
    // Returns the rubies paid.
    Vexnum Rebirth();

    int UpgradeRebirth_UseCount() const;
    int UpgradeRebirth_IAP_UseCount() const;
    void setUpgradeRebirth_UseCount(int count);
    void setUpgradeRebirth_IAP_UseCount(int count);
    static int UpgradeRebirth_DailyLimit_return();
    static int UpgradeRebirth_IAP_DailyLimit_return();
    int UpgradeRebirth_Remain_return() const;
    int UpgradeRebirth_IAP_Remain_return() const;
    bool UpgradeRebirth_Able_return() const { return UpgradeRebirth_Remain_return() > 0; }
    bool UpgradeRebirth_IAP_Unlocked_return() const;
    bool UpgradeRebirth_IAP_Able_return() const;
    void UpgradeRebirth_Start_By_IAP();
    void OnDailyReset();

    // The lobby's red dot.
    bool ShouldAlert_return();
    void MarkAlertSeen();
    bool RebirthRewardCoversUnit_return();

private:
    using Memo = std::unordered_map<int, Vexnum>;

    // Ends the boost, and returns the kind of rebirth that analytics are told.
    int spendBoost();

    std::array<Memo, TypeCount> _priceMemos;
    Memo _damageMemo, _moneyMemo;
    bool _alertSeen = false, _rewardAlertSeen = false;
};

} // namespace qv
