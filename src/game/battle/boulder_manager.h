#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"
#include "game/battle/round_plan.h"
#include "game/battle/stage_curve.h"
#include "game/battle/stage_progress.h"
#include "game/modes/game_mode.h"

namespace qv {

class BattleEffects;
class Boulder;
class BoulderKills;
class BoulderPool;
class ChallengeRound;
class MineRound;
class Road;
class SideRound;
class StageArt;
class StageFlow;
class WaveScheduler;
enum class ContentsOpenType;

enum class RoundMode { Main, Challenge, Mine };

// The round engine. It plans each round and is the front through which the rest of the game reaches its
// parts, which are components on the same node. The saved progress comes from StageProgress.
class Boulder_manager : public Component, public IGameMode, public StageProgress {
public:
    using Spec = BoulderWaveTable::Spec;
    using StageTotals = qv::StageTotals;

    static inline Ref<Boulder_manager> instance;
    static bool Active() { return instance && instance->live(); }

    // Waves of a replayed stage come up to this much tighter, that many stages below the best.
    float RetreadRushStart = 2;
    int RetreadRushRampStages = 4;
    // Added to the game's speed on a replayed stage.
    float ClearedStageWaveSpeed = 0;
    bool LogWaveRoll = true;

    RoundMode Mode = RoundMode::Main;
    // Set together with a mode other than Main.
    Ref<SideRound> sideRound;
    bool ChallengeMode() const { return Mode == RoundMode::Challenge; }
    bool MineMode() const { return Mode == RoundMode::Mine; }
    bool Avalanche() const { return Mode == RoundMode::Main && !plan_.split.enabled; }

    void Balance_Reload();
    bool BalanceReady() const { return curves_.has_value(); }
    Vexnum GetStageHealth(int stage);
    Vexnum GetStageMoney(int stage);
    static int MaxSplitTier() { return StageBalance::MaxSplitTier; }
    static int SplitCount() { return StageBalance::SplitCount; }
    static float SplitHealthRatio() { return StageBalance::SplitHealthRatio; }
    static float ScaleOfTier(int tier) { return StageBalance::TierScale(tier); }
    static Spec SpecFor(int stage, int level) { return RoundPlan::SpecFor(stage, level); }
    static std::vector<int> TierPlan(const Spec& spec) { return TierPlan(spec.Big, spec.Mid); }
    static std::vector<int> TierPlan(int big, int mid) {
        return StageBalance::splitRule().TierPlan(big, mid);
    }
    StageTotals TotalsFor(int level, int stage) const;
    float RetreadRushOf(int stage) const;
    void ApplyRetreadRush(Spec& spec, int stage) const;
    float replaySpeed() const { return 1 + std::max(0.f, ClearedStageWaveSpeed); }
    // Clears the road, plans the current round and starts its waves. Returns the kills that win it.
    int Batch();
    const RoundPlan& plan() const { return plan_; }

    // The challenge: one big boulder that cracks as it loses health. Batch returns the kills that win it.
    int Challenge_Batch(const Vexnum& totalHealth, const Vexnum& totalMoney, float boulderScale);
    float Challenge_HealthRatio() const;
    // 0 at the spawn point, 1 at the house.
    float Challenge_DangerRatio() const;
    void Challenge_Freeze();
    // Back to the main round: the road empty, the house whole and the squad up.
    void Challenge_Exit();
    // The mine: a stream of small rocks and ores, stage after stage, that pay gems.
    void Mine_Batch();
    void Mine_Stage_Begin();
    int Mine_FeedRemaining() const;
    void Mine_StopFeed();
    void Mine_Freeze();
    void Mine_Exit();
    // A side mode's background and spawn point; clearing restores the main stage's.
    void Round_SetTerrain(Sprite background, Node* spawn);
    void Round_ClearTerrain();

    Vec2 BasePos() const;
    Vec2 SpawnPos() const;
    Vec2 RollDir() const;
    Vec2 DepthDir() const;
    float RoadSpan() const;

    float BoulderBodyRadius() const;
    float ReferenceBoulderRadius() const { return BoulderBodyRadius() * ScaleOfTier(0); }
    int AliveCount() const;
    // Null unless that entry exists and is alive.
    Boulder* AliveAt(int index) const;
    Boulder* NearestAliveBoulder(Vec2 from) const;
    // A range of 0 or less asks whether there is any at all.
    bool AnyAliveBoulderWithin(Vec2 origin, float range) const;
    Boulder* MostAdvancedPassedBoulder(Vec2 unitPos) const;
    void Boulder_Destroyed(Boulder* boulder);
    void Stage_Destroyed();

    static Sprite StageBackground(int stage);
    void Shake(float amp, float time);
    void HitStop(float duration);
    void ApplyRoundSpeed();

    void Game_Start();
    void Game_Exit();
    void Game_Win();
    void Game_Fail();
    void Base_Hit(Boulder* boulder);
    void Rebirth_Reset();
    void Reload_Map();

    ModeConfig Config() const override;
    Step Enter_Content() override;
    void Start_Content() override;
    void Exit_Content() override { Game_Exit(); }

    // Each opens its content, or says at which stage it will open.
    static void Content_Btn_Rebirth();
    static void Content_Btn_Mine();
    static void Content_Btn_Fish();
    static void Content_Btn_Boss();
    static void Content_Btn_Pet();
    static void Content_Btn_Monster();
    static void Content_Btn_Adventure();
    static void Alert_Contents_Lock(ContentsOpenType type);
    static void Contents_Lock_Reload();

    Road& road() const { return *road_; }
    BoulderPool& pool() const { return *pool_; }
    WaveScheduler& scheduler() const { return *scheduler_; }
    StageArt& art() const { return *art_; }
    BoulderKills& kills() const { return *kills_; }
    BattleEffects& effects() const { return *effects_; }
    StageFlow& flow() const { return *flow_; }
    ChallengeRound& challenge() const { return *challenge_; }
    MineRound& mine() const { return *mine_; }

private:
    struct Curves {
        StageCurve health, money;
    };

    void onCreate() override;
    void onStart() override { Contents_Lock_Reload(); }
    void logPlan() const;

    std::optional<Curves> curves_;
    RoundPlan plan_;
    Ref<Road> road_;
    Ref<BoulderPool> pool_;
    Ref<WaveScheduler> scheduler_;
    Ref<StageArt> art_;
    Ref<BoulderKills> kills_;
    Ref<BattleEffects> effects_;
    Ref<StageFlow> flow_;
    Ref<ChallengeRound> challenge_;
    Ref<MineRound> mine_;

    FIELDS(RetreadRushStart, RetreadRushRampStages, ClearedStageWaveSpeed, LogWaveRoll)
};

} // namespace qv
