#pragma once

#include "game/battle/round_plan.h"
#include "game/economy/income_bonuses.h"
#include "game/offline/offline_upgrades.h"
#include "game/squad/gun_assets.h"
#include "game/squad/unit_stats.h"

namespace qv {

struct ClearInfo {
    // Infinite for a round that the squad cannot clear.
    float CombatTime = 0;
    // Kills per second.
    double RegularKillRate = 0;
    // Of a round that it cannot clear: seconds until a boulder reaches the house.
    float LostRoundTime = 0;
};

struct RoundEstimate {
    ClearInfo clear;
    Vexnum farmMoneyPerSec, moneyPerStage;
};

// How a main round would go for the player's squad, as that was when this was made. Timed buffs do not count.
class RoundEstimator {
public:
    static constexpr int MaxLv = 5000;
    // Seconds between two rounds.
    static constexpr float StageClearDelay = 3.5f;
    // Seconds that a kill takes at the least.
    static constexpr float MinTraversalPerTarget = 0.05f;
    // The share of the boulders' way down the road in which they can still be stopped.
    static constexpr float ClearTravelSlack = 0.5f;
    static constexpr float FallbackRoadSpan = 55;
    // Unless every shot kills, a cat stays on a boulder until its last shot has flown there, and then looks
    // for the next: seconds of each kill in which it fires in vain or not at all.
    static constexpr float KillFollowThrough = 0.3f;
    static constexpr int ExplosiveTargets = 3, PierceTargets = 3, LaserTargets = 3, MissileTargets = 2,
                         ReflectTargets = 4;

    explicit RoundEstimator(int bestStageValue);

    RoundEstimate estimate(int stage, int level, const OfflineUpgrades& upgrades) const;

    // Targets that one shot can kill.
    static int MultiTargetCount(const Gun_Info& gun);
    // The round engine's and the upgrade system's, or stand-ins where those are not ready.
    static StageTotals BoulderTotals(int level, int stage);
    static Vexnum GetStageHealth(int stage);
    static Vexnum GetStageMoney(int stage);
    static Vexnum GetPowerBalance(int lv);
    static Vexnum GetPrice(int lv);

private:
    struct Replay {
        StageTotals totals;
        float gameSpeed = 1;
    };

    Replay replayed(int level, int stage) const;
    ClearInfo CalcClearInfo(int stage, const Replay& round, const OfflineUpgrades& upgrades) const;

    int bestStageValue_;
    std::vector<Gun_Info> guns_;
    StatBonuses bonuses_ = StatBonuses::current();
    IncomeBonuses income_ = IncomeBonuses::current();
};

} // namespace qv
