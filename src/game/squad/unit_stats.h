#pragma once

#include "base/vexnum.h"

namespace qv {

struct Gun_Info;
enum class UI_type;

// Everything outside a gun that shapes a unit's stats, in percent. The defaults are neutral.
struct StatBonuses {
    Vexnum power = 100, rebirthDamage = 100, relicDamage = 100, relicCriDamage = 100;
    int attackSpeed = 100, skinDamage = 100, skinSpeed = 100;
    int fishDamage = 0, fishCriValue = 0, relicMoveSpeed = 0;
    float fishCriChance = 0;
    bool powerBuff = false;
    // Each stage of the main mode takes this much speed bonus away.
    int stage = 0, speedStagePenalty = 0;

    // The player's, now.
    static StatBonuses current();
};

// When damage loses its fraction: the played game waits for the end, the offline estimate does not.
enum class Truncation { AtTheEnd, EachBonus };

// The money upgrades count only with `goldUpgradeOn`.
Vexnum hitDamage(int gunDamage, const StatBonuses& bonuses, bool goldUpgradeOn,
                 Truncation truncation = Truncation::AtTheEnd);
Vexnum criticalDamage(const Vexnum& damage, const StatBonuses& bonuses,
                      Truncation truncation = Truncation::AtTheEnd);
// Seconds between shots.
float CalculateAtkCoolMax(float baseAtkSpeed, const StatBonuses& bonuses, bool goldUpgradeOn,
                          bool isMainStage);

// What one hit does, with its text made once.
struct HitDamage {
    Vexnum amount;
    std::string text = "-";
    bool critical = false;

    static HitDamage of(const Vexnum& amount, bool critical = false) {
        return {amount, amount.Vexnum_change(), critical};
    }
};

struct UnitStats {
    HitDamage Damage, CriDmg;
    // 0..1
    float CriPer = 0;
    float AtkCool_Max = 2;
    float moveSpeedMult = 1, attackRangeMult = 1;
    int RayCount = 36;

    static UnitStats armed(const Gun_Info& gun, const StatBonuses& bonuses, UI_type page);
    static UnitStats unarmed(const StatBonuses& bonuses);
};

} // namespace qv
