/*
 * Works out what a unit's gun does from the gun's own numbers and the percent bonuses. Armed stats
 * start from the unarmed ones, and the critical hit is derived from the finished normal hit, so a
 * bonus on damage reaches both. The page decides what counts: Boss and Monster leave out the money
 * upgrades, and Mine fixes the damage.
 */
#include "game/squad/unit_stats.h"

#include "game/squad/gun_assets.h"
#include "game/ui/page_router.h"

namespace qv {
namespace {

// The percent is the whole factor, so 100 changes nothing; with EachBonus, 7 at 115 percent gives
// 8.05 and goes on as 8.
Vexnum withBonus(const Vexnum& damage, const Vexnum& percent, Truncation truncation) {
    const Vexnum raised = damage * percent / 100;
    return truncation == Truncation::EachBonus ? raised.DiscardDecimal_return() : raised;
}

} // namespace

Vexnum hitDamage(int gunDamage, const StatBonuses& bonuses, bool goldUpgradeOn, Truncation truncation) {
    const Vexnum fishPercent(bonuses.fishDamage + std::int64_t{100}, Vexnum::intPrecision);
    Vexnum damage = gunDamage;
    if (goldUpgradeOn) damage = damage * bonuses.power / 100;
    damage = withBonus(damage, bonuses.rebirthDamage, truncation);
    damage = withBonus(damage, bonuses.skinDamage, truncation);
    damage = withBonus(damage, fishPercent, truncation);
    // The fraction goes before the buff triples the damage, so 10.9 ends as 30, not 32.
    damage = withBonus(damage, bonuses.relicDamage, truncation).DiscardDecimal_return();
    return bonuses.powerBuff ? damage * 3 : damage;
}

Vexnum criticalDamage(const Vexnum& damage, const StatBonuses& bonuses, Truncation truncation) {
    const Vexnum percent(bonuses.fishCriValue + std::int64_t{125}, Vexnum::intPrecision);
    return (withBonus(damage, percent, truncation) * bonuses.relicCriDamage / 100).DiscardDecimal_return();
}

float CalculateAtkCoolMax(float baseAtkSpeed, const StatBonuses& bonuses, bool goldUpgradeOn,
                          bool isMainStage) {
    std::int64_t total = bonuses.skinSpeed;
    if (goldUpgradeOn) total += bonuses.attackSpeed - std::int64_t{100};
    if (isMainStage) total -= std::int64_t{bonuses.stage} * bonuses.speedStagePenalty;
    // The floor of 100 keeps stage penalties from making a gun slower than its base: a total of 80
    // counts as 100, while 200 halves the cooldown.
    const auto divisor = static_cast<float>(std::clamp<std::int64_t>(total, 100, 10000));
    return std::clamp(baseAtkSpeed / divisor * 100, 0.05f, 2.f);
}

UnitStats UnitStats::unarmed(const StatBonuses& bonuses) {
    UnitStats stats;
    stats.moveSpeedMult = (static_cast<float>(bonuses.relicMoveSpeed) + 100) / 100;
    return stats;
}

UnitStats UnitStats::armed(const Gun_Info& gun, const StatBonuses& bonuses, UI_type page) {
    const bool goldUpgradeOn = page != UI_type::Boss && page != UI_type::Monster;
    UnitStats stats = unarmed(bonuses);
    if (page == UI_type::Monster) stats.RayCount = 60;
    stats.AtkCool_Max = CalculateAtkCoolMax(gun.AtkSpeed, bonuses, goldUpgradeOn, page == UI_type::Main);
    // Leaves before the critical stats are set, so the chance stays 0.
    if (page == UI_type::Mine) {
        stats.Damage = HitDamage::of(1);
        return stats;
    }
    stats.Damage = HitDamage::of(hitDamage(gun.Damage, bonuses, goldUpgradeOn));
    stats.CriDmg = HitDamage::of(criticalDamage(stats.Damage.amount, bonuses), true);
    stats.CriPer = bonuses.fishCriChance / 100;
    return stats;
}

} // namespace qv
