/*
 * Predicts how the squad would fare in a round without playing it. estimate gets the boulder
 * totals and the game speed from replayed, lets CalcClearInfo weigh the guns' summed kill rate
 * against the time in which boulders can be stopped, and turns the result into income. Guns and
 * bonuses are taken once, at construction, while the upgrade levels come with each call.
 */
#include "game/offline/round_estimator.h"

#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/guns/gun_system.h"
#include "game/rebirth/rebirth_system.h"

namespace qv {
namespace {

constexpr float never = std::numeric_limits<float>::infinity();

// What a gun is up against.
struct Targets {
    // The mean sets how many hits a usual kill takes; the top decides whether one hit is enough
    // for whatever comes.
    Vexnum meanHealth, topHealth;
    // Seconds to turn to the next one.
    double retargetTime;
    int mostPerShot;
};

template <std::floating_point Real>
Vexnum ToVexnum(Real factor) {
    // A factor that is infinite or not a number also becomes this largest value.
    constexpr Real largest = 1e15;
    return std::isfinite(factor) && factor <= largest ? factor : largest;
}

Vexnum positiveOrOne(const Vexnum& health) {
    return health.sign() > 0 ? health : 1;
}

UpgradeSystem* ReadyUpgradeSystem() {
    return UpgradeSystem::BalanceReady() ? UpgradeSystem::Sys() : nullptr;
}

Boulder_manager* readyEngine() {
    Boulder_manager* engine = Boulder_manager::instance;
    return engine && engine->BalanceReady() ? engine : nullptr;
}

Vexnum standInCurve(int base, int stage) {
    // Triples with each stage: a base of 50 gives 50, 150 and 450 for stages 0, 1 and 2 before
    // rounding.
    return roundAmount(base * MathVexnum::Pow(3, std::max(stage, 0)));
}

std::vector<Gun_Info> deployedGuns() {
    // With no guns the kill rate is 0, so a round that has boulders counts as one the squad cannot
    // clear.
    if (!GameRoot::LoadComplete()) return {};
    const GunSystem& inventory = GameRoot::Instance().gunSystem();
    const std::vector<Gun_Info>& catalogue = GunSystem::Gun_list();
    std::vector<Gun_Info> guns;
    // A slot that is skipped below still uses up one of these places.
    const int squadSize = std::max(RebirthSystem::UnitCount_return(), 1);
    for (int slot = 0; slot < squadSize && slot < std::ssize(inventory.Owned_Gun_list()); ++slot) {
        const int number = inventory.Owned_Gun_list()[slot];
        if (number >= 0 && number < std::ssize(catalogue) && !inventory.Is_AdRewardSlot(slot))
            guns.push_back(catalogue[number]);
    }
    return guns;
}

Vexnum expectedHit(const Gun_Info& gun, const StatBonuses& bonuses) {
    // The chance is a percentage: at 25, a normal hit of 100 and a critical one of 300 are worth
    // 75 + 75 = 150. The clamp keeps both weights between 0 and 1.
    const float criticalChance = std::clamp(bonuses.fishCriChance / 100, 0.f, 1.f);
    const Vexnum normal = hitDamage(gun.Damage, bonuses, true, Truncation::EachBonus);
    const Vexnum critical = criticalDamage(normal, bonuses, Truncation::EachBonus);
    return normal * ToVexnum(1 - criticalChance) + critical * ToVexnum(criticalChance);
}

double killRateOf(const Gun_Info& gun, const StatBonuses& bonuses, const Targets& targets) {
    constexpr double longestKill = 1e9;
    const Vexnum hit = expectedHit(gun, bonuses);
    if (hit.sign() <= 0) return 0;
    const double interval = CalculateAtkCoolMax(gun.AtkSpeed, bonuses, true, true);
    // Several targets per shot count only when one hit kills even the toughest body: 3 targets at
    // an interval of 0.5 s make 6 kills per second. Otherwise the gun works on one boulder at a
    // time.
    if (hit >= targets.topHealth)
        return std::min(RoundEstimator::MultiTargetCount(gun), targets.mostPerShot) /
               std::max(interval, targets.retargetTime);

    // Rounded up, since a last shot takes a full interval however little health is left: 250
    // health at 100 a hit needs 3 hits. At 0.5 s each that is 1.5 s plus 0.3 s of follow-through,
    // or about 0.56 kills per second.
    const double needed = std::ceil(static_cast<double>(targets.meanHealth / hit));
    const double hits = std::isfinite(needed) ? std::max(needed, 1.0) : longestKill;
    return 1 / (std::max(std::min(hits * interval, longestKill), targets.retargetTime) +
                RoundEstimator::KillFollowThrough);
}

Vexnum CalcMoneyPerStage(int stage, const StageTotals& totals, const IncomeBonuses& income) {
    return income.appliedTo(RoundEstimator::GetStageMoney(stage) * ToVexnum(totals.MoneyMult));
}

Vexnum CalcFarmMoneyPerSec(double killRate, int stage, const StageTotals& totals,
                           const IncomeBonuses& income) {
    if (killRate <= 0) return 0;
    return income.appliedTo(RoundEstimator::GetStageMoney(stage) * ToVexnum(totals.AvgTargetHealthMult)) *
           ToVexnum(killRate);
}

} // namespace

// The members read the running game here, so a change of squad or bonuses needs a new estimator.
RoundEstimator::RoundEstimator(int bestStageValue) : bestStageValue_(bestStageValue), guns_(deployedGuns()) {
    bonuses_.powerBuff = false;
}

RoundEstimate RoundEstimator::estimate(int stage, int level, const OfflineUpgrades& upgrades) const {
    const Replay round = replayed(level, stage);
    const ClearInfo clear = CalcClearInfo(stage, round, upgrades);
    IncomeBonuses income = income_;
    // The money level belongs to the simulated upgrades, so it replaces the one in the copied
    // bonuses.
    income.upgrade = UpgradeSystem::MoneyAtLv(upgrades[Upgrade_type::Money]);
    return {clear, CalcFarmMoneyPerSec(clear.RegularKillRate, stage, round.totals, income),
            CalcMoneyPerStage(stage, round.totals, income)};
}

// As the round engine plays it, in game time: a stage below the best stage comes with tighter waves, and the
// whole game runs faster through it.
RoundEstimator::Replay RoundEstimator::replayed(int level, int stage) const {
    const Boulder_manager* engine = Boulder_manager::instance;
    if (!engine) return {BoulderTotals(level, stage)};
    // The stage is the value without its last digit: 57 means stage 5, so stages 0 to 4 are
    // replays and stage 5 is not.
    const int bestStage = bestStageValue_ / 10;
    const bool replay = stage < bestStage;
    RoundPlan::Spec spec = RoundPlan::SpecFor(stage, level);
    const float rush =
        RoundPlan::retreadRush(stage, bestStage, engine->RetreadRushStart, engine->RetreadRushRampStages);
    // A rush of 2 halves both, which keeps their ratio.
    spec.Duration /= rush;
    spec.Interval /= rush;
    return {RoundPlan(spec, StageBalance::splitRule()).totals(engine->RoadSpan(), 1),
            replay ? engine->replaySpeed() : 1};
}

// Worked out in game time, and turned into seconds at the end.
ClearInfo RoundEstimator::CalcClearInfo(int stage, const Replay& round,
                                        const OfflineUpgrades& upgrades) const {
    const StageTotals& totals = round.totals;
    // An empty round counts as cleared in 0 seconds with a kill rate of 0, so it yields no farm
    // income.
    if (totals.Events <= 0) return {};
    StatBonuses bonuses = bonuses_;
    bonuses.power = GetPowerBalance(upgrades[Upgrade_type::Power]);
    bonuses.attackSpeed = UpgradeSystem::AtkSpeedAt(upgrades[Upgrade_type::AtkSpeed]);
    bonuses.stage = stage;

    // The floor keeps the divisions by pace finite.
    const double pace = std::max(UnitStats::unarmed(bonuses).moveSpeedMult, 0.01f);
    const Vexnum health = GetStageHealth(stage);
    const Targets targets{.meanHealth = positiveOrOne(health * ToVexnum(totals.AvgTargetHealthMult)),
                          .topHealth = positiveOrOne(health * ToVexnum(totals.TopBodyHealthMult)),
                          .retargetTime = 0.1 / pace,
                          .mostPerShot = std::max(StageBalance::SplitCount, 1)};
    double killRate = 0;
    for (const Gun_Info& gun : guns_) killRate += killRateOf(gun, bonuses, targets);
    // Must come before the division by killRate. LostRoundTime stays 0 here, unlike for a round
    // lost on time.
    if (killRate <= 0) return {never, 0};

    const double events = totals.Events, speed = round.gameSpeed;
    // The slowest of three limits decides. With 40 events, 2 kills per second, a pace of 1 and
    // spawns over 25 s, it is the largest of 20, 2 and 25, so 25 s.
    const double combatTime =
        std::max({events / killRate, events * MinTraversalPerTarget / pace, double{totals.SpawnSpan}});
    const float onTheRoad = totals.SpawnSpan + std::max(totals.TravelTime, 0.f) * ClearTravelSlack;
    // Spawns over 25 s and a way of 20 s leave 25 + 10 = 35 s, unless the stage's time limit is
    // shorter.
    const float window = std::max(std::min(onTheRoad, StageBalance::StageTimeLimit), 1.f);
    if (combatTime <= window) return {static_cast<float>(combatTime / speed), killRate * speed};
    const double seconds = window / speed;
    // The pause before the next try earns nothing, so the kills are spread over it too: 2 per
    // second in a lost round of 31.5 s come to 2 * 31.5 / 35 = 1.8.
    return {never, killRate * speed * seconds / (seconds + StageClearDelay), static_cast<float>(seconds)};
}

int RoundEstimator::MultiTargetCount(const Gun_Info& gun) {
    switch (gun.type) {
    case GunType::SHOTGUN: return std::max(gun.ShotgunPelletCount, 1);
    case GunType::EXPLOSIVE: return ExplosiveTargets;
    case GunType::PIERCE: return PierceTargets;
    case GunType::LASER: return LaserTargets;
    case GunType::MISSILE: return MissileTargets;
    case GunType::REFLECT: return ReflectTargets;
    default: return 1;
    }
}

StageTotals RoundEstimator::BoulderTotals(int level, int stage) {
    if (Boulder_manager::instance) return Boulder_manager::instance->TotalsFor(level, stage);
    return RoundPlan(RoundPlan::SpecFor(stage, level), StageBalance::splitRule()).totals(FallbackRoadSpan, 1);
}

Vexnum RoundEstimator::GetStageHealth(int stage) {
    return readyEngine() ? readyEngine()->GetStageHealth(stage) : standInCurve(50, stage);
}

Vexnum RoundEstimator::GetStageMoney(int stage) {
    return readyEngine() ? readyEngine()->GetStageMoney(stage) : standInCurve(20, stage);
}

Vexnum RoundEstimator::GetPowerBalance(int lv) {
    lv = std::clamp(lv, 0, MaxLv);
    if (UpgradeSystem* upgrades = ReadyUpgradeSystem()) return upgrades->PowerAt(lv);
    return (MathVexnum::Pow(1.08, lv) * 100).ToPrecision(3);
}

Vexnum RoundEstimator::GetPrice(int lv) {
    return UpgradeSystem::PriceAtLv(Upgrade_type::Power, std::clamp(lv, 0, MaxLv));
}

} // namespace qv
