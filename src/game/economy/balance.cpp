/*
 * Ties each balance value to its table key and, by the `BalanceKeys` method it calls, to the rule
 * for reading it. A plain number falls to 0 when its key is missing, while the kept values and the
 * lists can come back empty, and the reader has to tell the two apart. A system reads just its own
 * part through readBalance; Balance::read walks every part in one pass. Nothing is clamped here,
 * so a reader must do that before it applies a value.
 */
#include "game/economy/balance.h"

#include "game/modes/speed_run_manager.h"
#include "game/online/ab_test_system.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"

namespace qv {

using Rule = BalanceKeys::Rule;

// An empty value makes AdRewardBalance::RefreshFromTable keep the multiplier it has, so a missing
// key does not turn a reward into nothing.
void Balance::AdReward::read(BalanceKeys& keys) {
    SpeedRun = keys.keptInteger("speedrun_ad_reward_mult");
    Mine = keys.keptInteger("mine_ad_reward_mult");
    Boss = keys.keptInteger("boss_ad_reward_mult");
    Monster = keys.keptInteger("monster_ad_reward_mult");
}

void Balance::Upgrade::read(BalanceKeys& keys) {
    SpeedStagePenalty = keys.integer("upgrade_speed_stage_penalty");
}

void Balance::Rebirth::read(BalanceKeys& keys) {
    // A missing multiplier reads as 0, whereas the three values below come back empty, so the
    // reader needs a different test for each kind.
    UpgradeRebirth_Multiplier = keys.integer("rebirth_upgrade_multiplier");
    IapUnlockStage = keys.keptReal("rebirth_iap_unlock_stage");
    DailyLimit = keys.keptReal("rebirth_upgrade_daily_limit");
    IapDailyLimit = keys.keptReal("rebirth_iap_daily_limit");
}

void Balance::Stage::read(BalanceKeys& keys) {
    HealthBase = keys.real("boulder_stage_health_base");
    MoneyBase = keys.real("boulder_stage_money_base");
    Growth = keys.real("boulder_stage_growth");
    HealthWeight = keys.keptReal("boulder_stage_health_weight");
    MoneyWeight = keys.keptReal("boulder_stage_money_weight");
    SplitCount = keys.integer("boulder_stage_split_count");
    MaxSplitTier = keys.integer("boulder_stage_split_max_tier");
    SplitHealthRatio = keys.real("boulder_stage_split_hpratio");
    TimeLimit = keys.real("boulder_stage_time_limit");
    // Both lists are plain vectors rather than optionals, so emptiness is the one sign that the
    // table gave nothing. A reader must test for it before it indexes them.
    TierScales = keys.keptReals("boulder_stage_scale");
    TierSpeeds = keys.keptReals("boulder_stage_speed");
}

void Balance::Fish::read(BalanceKeys& keys) {
    FreeGacha_MaxCount = keys.integer("fish_free_gacha_max");
    FreeGacha_NoAdCount = keys.integer("fish_free_gacha_no_ad");
    PremiumGachaCost = keys.integer("fish_premium_gacha_cost");
    GachaChances = keys.reals("fish_gacha_chances");
}

void Balance::Relic::read(BalanceKeys& keys) {
    DrawPrice = keys.integer("relic_draw_price");
    Value_Base = keys.real("relic_value_base");
    Value_Growth = keys.real("relic_value_growth");
    Balance_MaxLv = keys.integer("relic_balance_max_lv");
    Linear_MaxLv = keys.integer("relic_linear_max_lv");
    Tier1_Mult = keys.real("relic_tier1_mult");
    Tier2_Mult = keys.real("relic_tier2_mult");
    // The number passed matches the entries in the list's layout: the value per level and the
    // value at level 0 make two, and the price adds its least and most to make four. If a layout
    // changes, its number has to change too.
    MoveSpeed = keys.integers("relic_movespeed", 2);
    Offline = keys.integers("relic_offline", 2);
    Rebirth = keys.integers("relic_rebirth", 2);
    Skip = keys.integers("relic_skip", 2);
    UpgradePrice = keys.integers("relic_upgrade_price", 4);
}

void Balance::Adventure::read(BalanceKeys& keys) {
    MaxLv = keys.integer("adventure_max_lv");
    Ticket_Max = keys.integer("adventure_ticket_max");
    Ticket_Charge_Interval_Hours = keys.integer("adventure_ticket_charge_hours");
    Reward_Core_perHour = keys.integer("adventure_core_per_hour");
    Reward_Exp_perHour = keys.integer("adventure_exp_per_hour");
    Reward_Core_PetDegree = keys.single("adventure_core_pet_degree");
    // The curve is read with a count of three, but the slot list below passes none, so its reader
    // must go by the length of the list it gets.
    ExpCurve = keys.integers("adventure_exp_curve", 3);
    PetSlotUnlock = keys.integers("adventure_pet_slot_unlock_lv");
}

void Balance::Shop::read(BalanceKeys& keys) {
    DiaPig_Tick_Seconds = keys.integer("diapig_tick_seconds");
    DiaPig_Max_Value = keys.integer("diapig_max");
}

void Balance::StepUp::read(BalanceKeys& keys) {
    // The key names are StepUpSystem's own constants, so a key renamed there is renamed for this
    // read as well.
    DurationDays = keys.integer(std::string(StepUpSystem::KeyDurationDays));
    UnlockGrade = keys.integer(std::string(StepUpSystem::KeyUnlockGrade));
}

void Balance::WeeklyGun::read(BalanceKeys& keys) {
    UnlockGrade = keys.integer(std::string(WeeklyGunSystem::KeyUnlockGrade));
    ExcludeGunType = keys.integer(std::string(WeeklyGunSystem::KeyExcludeType));
}

void Balance::Mission::read(BalanceKeys& keys) {
    Exp_balance = keys.integer("mission_exp_per_lv");
    Max_Lv = keys.integer("mission_max_lv");
    Season_Months = keys.integer("mission_season_months");
}

void Balance::DailyCheck::read(BalanceKeys& keys) {
    DiaRewards = keys.integers("daily_check_dia");
}

void Balance::Monster::read(BalanceKeys& keys) {
    Clear_Reward = keys.integer("monster_clear_reward");
    Health_Growth = keys.real("monster_health_growth");
    UnitRangeMult = keys.keptReal("monster_unit_range_mult");
}

void Balance::Boss::read(BalanceKeys& keys) {
    Health_Growth = keys.real("boss_health_growth");
    Clear_Dia = keys.integer("boss_clear_dia");
    UnitRangeMult = keys.keptReal("boss_unit_range_mult");
}

void Balance::SpeedRun::read(BalanceKeys& keys) {
    BoulderScales = keys.keptReals(std::string(SpeedRun_manager::ScaleKey));
}

void Balance::Gun::read(BalanceKeys& keys) {
    MergeFirstFixed = keys.keptIntegers("gun_merge_first_fixed");
    // Kept as one text but read under the rule for a list of integers; splitting it at the ';' is
    // left to the gun system.
    AdGrades = keys.keptText("gun_ad_grades", Rule::KeptInts);
    AdDurationSec = keys.keptInteger("gun_ad_duration_sec");
}

void Balance::GunType::read(BalanceKeys& keys) {
    LaserDamageFalloff = keys.keptSingle("gun_laser_damage_falloff");
    ReflectDamageFalloff = keys.keptSingle("gun_reflect_damage_falloff");
    BulletTravelRangeMult = keys.keptSingle("gun_bullet_travel_range_mult");
}

// A part added to Balance needs its call here too. Without it readBalance on that part alone would
// still work, but a walk over the whole Balance would pass its keys by.
void Balance::read(BalanceKeys& keys) {
    adReward.read(keys);
    upgrade.read(keys);
    rebirth.read(keys);
    stage.read(keys);
    fish.read(keys);
    relic.read(keys);
    adventure.read(keys);
    shop.read(keys);
    stepUp.read(keys);
    weeklyGun.read(keys);
    mission.read(keys);
    dailyCheck.read(keys);
    monster.read(keys);
    boss.read(keys);
    speedRun.read(keys);
    gun.read(keys);
    gunType.read(keys);
    // The keys from here on have no field in Balance. They are noted with their rule, so that the
    // walk covers them although their values are read elsewhere.
    keys.note("inapp_active", Rule::KeptReal);
    // Each declared test stands for two keys: one named "a" gives "a_test" and "a_ab".
    for (const ABTestKey& test : ABTestSystem::DeclaredKeys())
        for (const char* suffix : {"_test", "_ab"}) keys.note(std::string(test.name) + suffix, Rule::KeptInt);
}

} // namespace qv
