#pragma once

#include "base/event.h"
#include "base/fields.h"
#include "base/vexnum.h"

#include <array>
#include <unordered_map>

namespace qv {

struct ProgressionDataModel;

enum class Upgrade_type { Power, AtkSpeed, Money };
ENUM_NAMES(Upgrade_type, Power, AtkSpeed, Money)

// The three upgrades that money buys. Values are percents, and read 100 before boot or without a table.
class UpgradeSystem {
public:
    struct CountCurve {
        int Base = 0, AddPerLv = 0, MaxLv = 0;

        int ValueAt(int lv) const;
        int MaxValue() const { return ValueAt(MaxLv); }
    };

    static constexpr int TypeCount = 3;
    static constexpr int PriceCurveCount = 3;
    static constexpr std::array allTypes{Upgrade_type::Power, Upgrade_type::AtkSpeed, Upgrade_type::Money};

    // The type that was bought, or -1 when all levels were replaced. There is none before the root.
    static Event<int>& OnUpgraded();
    // Attack-speed points lost per stage of the main mode: the run's, or 0 while there is none.
    static int SpeedStagePenalty();

    void Init();
    void RefreshBalance();
    // Null until boot has completed.
    static UpgradeSystem* Sys();
    static ProgressionDataModel& Data();
    static bool BalanceReady();

    // Buys one level. The caller gives the feedback.
    static bool Upgrade(Upgrade_type type);
    static bool canAfford(Upgrade_type type);
    static void Reset_Upgrade();
    static void Firse_reload(const std::vector<int>& levels);

    static int Lv_return(Upgrade_type type);
    static int MaxLv_return(Upgrade_type type);
    static bool is_MaxLv(Upgrade_type type) { return Lv_return(type) >= MaxLv_return(type); }

    static Vexnum Price_return(Upgrade_type type) { return PriceAtLv(type, Lv_return(type)); }
    static Vexnum PriceAtLv(Upgrade_type type, int lv);
    Vexnum PriceAt(Upgrade_type type, int lv);
    static Vexnum CalcPriceOf(Upgrade_type type, int lv);
    static Vexnum CalcPrice(int lv) { return CalcPriceOf(Upgrade_type::Power, lv); }
    static Vexnum GeoPrice(const Vexnum& priceBase, const Vexnum& growth, int lv);

    static Vexnum Power_return();
    static Vexnum Money_return() { return MoneyAtLv(Lv_return(Upgrade_type::Money)); }
    static int AtkSpeed_return();
    Vexnum PowerAt(int lv);
    Vexnum MoneyAt(int lv);
    static Vexnum MoneyAtLv(int lv);
    static int AtkSpeedAt(int lv);
    static std::string Value_str_Return(Upgrade_type type);

    static bool IsPurchasable(Upgrade_type) { return true; }
    static int PriceCurveOf(Upgrade_type type) { return static_cast<int>(type); }

private:
    Event<int> onUpgraded_;
    int speedStagePenalty_ = 0;

    std::vector<Vexnum> _powerCurve, _moneyCurve;
    std::array<std::unordered_map<int, Vexnum>, PriceCurveCount> _priceMemo;
};

} // namespace qv
