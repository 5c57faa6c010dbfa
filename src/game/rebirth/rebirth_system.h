#pragma once

#include "base/event.h"
#include "base/vexnum.h"

#include <array>
#include <unordered_map>

namespace qv {

class GameRoot;
struct ProgressionDataModel;

// Trades money, its upgrades and the stage for rubies, which buy three permanent upgrades.
class RebirthSystem {
public:
    enum class UpgradeResult { Success, MaxLv, NoRuby };

    static constexpr int TypeCount = 3;
    static constexpr int DamageNum = 0, MoneyNum = 1, UnitNum = 2;

    explicit RebirthSystem(GameRoot& root) : root_(root) {}

    // The ruby upgrade that was bought, or -1 after a rebirth. There is none before the root.
    static Event<int>& OnRebirthChanged();

    // The balance values of the run, or the built-in ones while there is none.
    static int UpgradeMaxLv() { return values().upgradeMaxLv; }
    static int UnitMaxLv() { return values().unitMaxLv; }
    static int UpgradeRebirth_Multiplier() { return values().multiplier; }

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

    struct Values {
        int upgradeMaxLv = 15000, unitMaxLv = 9, moneyMaxLv = 15000;
        int multiplier = 3;
        // Powers of a growth factor keep as many digits as the factor has.
        Vexnum damageGrowth = Vexnum(1.05).RemoveTrailingZeros(), moneyGrowth = damageGrowth;
        std::array<double, TypeCount> priceBase{3, 3, 3}, priceExp{1.6, 1.6, 1.6};
        int unitBase = 1, unitAddPerLv = 1;
        int dailyLimit = 1, iapDailyLimit = 1;
        // Negative for never.
        int iapUnlockStage = -1;
    };
    static const Values& values();
    void readBoostBalance();

    // Ends the boost, and returns the kind of rebirth that analytics are told.
    int spendBoost();

    GameRoot& root_;
    Values values_;
    Event<int> onRebirthChanged_;
    std::array<Memo, TypeCount> _priceMemos;
    Memo _damageMemo, _moneyMemo;
    bool _alertSeen = false, _rewardAlertSeen = false;
};

} // namespace qv
