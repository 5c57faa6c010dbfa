/*
 * Plans the main round from the stage's balance and wave spec, and hands nearly everything else on
 * to components on the same node. onCreate looks those up, so the forwarding calls work only after
 * it. Batch empties the road, takes health and money from the curves and timing from the wave
 * spec, stores the result in plan_ and then starts the scheduler. The pool reads Mode, sideRound
 * and plan_ back through this class when it spawns, so all three must be settled before the first
 * wave.
 */
#include "game/battle/boulder_manager.h"

#include "game/battle/battle_effects.h"
#include "game/battle/boulder_kills.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/challenge_round.h"
#include "game/battle/mine_round.h"
#include "game/battle/road.h"
#include "game/battle/side_round.h"
#include "game/battle/stage_art.h"
#include "game/battle/stage_flow.h"
#include "game/battle/wave_scheduler.h"
#include "game/ui/page_router.h"

#include <fmt/format.h>

namespace qv {

REGISTER_COMPONENT(Boulder_manager)

void Boulder_manager::onCreate() {
    instance = this;
    road_ = &node().require<Road>();
    pool_ = &node().require<BoulderPool>();
    scheduler_ = &node().require<WaveScheduler>();
    art_ = &node().require<StageArt>();
    kills_ = &node().require<BoulderKills>();
    effects_ = &node().require<BattleEffects>();
    flow_ = &node().require<StageFlow>();
    // Unlike the parts above, these two are added here when the node has none.
    challenge_ = &node().getOrAdd<ChallengeRound>();
    mine_ = &node().getOrAdd<MineRound>();
}

// The static balance is refreshed before the curves are built from it; the other way round they
// would keep the old numbers. The health and money already stored in plan_ stay as they are until
// the next Batch.
void Boulder_manager::Balance_Reload() {
    StageBalance::RefreshFromTable();
    curves_ = {{StageBalance::StageHealthBase, StageBalance::StageHealthWeight},
               {StageBalance::StageMoneyBase, StageBalance::StageMoneyWeight}};
}

// Not const, because the first call may have to build the curves. Either getter builds both, so
// the balance table is read once for the pair.
Vexnum Boulder_manager::GetStageHealth(int stage) {
    if (!curves_) Balance_Reload();
    return curves_->health.at(stage);
}

Vexnum Boulder_manager::GetStageMoney(int stage) {
    if (!curves_) Balance_Reload();
    return curves_->money.at(stage);
}

// Takes the level before the stage, the reverse of SpecFor; both are ints, so a swap would compile
// unnoticed. Only a stage below the best passes the replay speed, for example 1.5 with
// ClearedStageWaveSpeed at 0.5.
StageTotals Boulder_manager::TotalsFor(int level, int stage) const {
    return RoundPlan(SpecFor(stage, level), StageBalance::splitRule())
        .totals(RoadSpan(), stage < bestStage() ? replaySpeed() : 1);
}

float Boulder_manager::RetreadRushOf(int stage) const {
    return RoundPlan::retreadRush(stage, bestStage(), RetreadRushStart, RetreadRushRampStages);
}

// Both times shrink by the same factor, so their ratio holds: at a rush of 2, 10 s and 1 s become
// 5 s and 0.5 s. The number of waves and boulders is untouched.
void Boulder_manager::ApplyRetreadRush(Spec& spec, int stage) const {
    if (Mode != RoundMode::Main) return;
    spec.Duration /= RetreadRushOf(stage);
    spec.Interval /= RetreadRushOf(stage);
}

int Boulder_manager::Batch() {
    // This also stops the scheduler and the mine's feed, so neither goes on feeding the road while
    // the plan is replaced.
    pool().DespawnAll();
    flow().Base_Destroy_Reset();
    // Mode and sideRound change together: the pool takes a set sideRound as the sign of a side
    // round, and a leftover one would give the main round its roll speed. ApplyRetreadRush below
    // does nothing unless Mode is Main.
    Mode = RoundMode::Main;
    sideRound = nullptr;
    const int stage = Stage_Now();
    art().showLandscape(stage);

    const Vexnum health = GetStageHealth(stage), money = GetStageMoney(stage);
    Spec spec = SpecFor(stage, Level_Now());
    ApplyRetreadRush(spec, stage);
    plan_ = RoundPlan(spec, StageBalance::splitRule());
    // These are the amounts for tier 0: a stage health of 200 at an HpMul of 1.5 gives 300.
    // SpawnWaveBoulder takes the smaller tiers' shares from them.
    plan_.waveHealth = roundAmount(health * Vexnum(spec.HpMul));
    plan_.waveMoney = roundAmount(money * Vexnum(spec.MoneyMul));
    pool().spawnSaturated = 0;
    // Comes last, since the boulders that it sends read their health and money from plan_.
    scheduler().begin();
    if (LogWaveRoll) logPlan();
    return plan_.killsToWin();
}

void Boulder_manager::logPlan() const {
    const Spec& spec = plan_.spec;
    // Stages and levels count from 0 in the code and are shown from 1.
    logInfo(
        "[Boulder_manager] stage {}-{}: {} waves of [{}] ({} big, {} mid), cycle {:.2f} s, window {:.2f} s, "
        "gap floor {:.2f} s, span {:.1f} s, speed x{:.2f}, health x{:.2f}, replay speed x{:.2f}, "
        "rush x{:.2f}, {} kills",
        Stage_Now() + 1LL, Level_Now() + 1LL, spec.Wave, fmt::join(plan_.tiers, ", "), spec.Big, spec.Mid,
        RoundPlan::WaveCycleOf(spec), RoundPlan::SpawnWindowOf(spec), scheduler().EffectiveIntervalFloor(),
        RoundPlan::SpawnSpanOf(spec), spec.SpeedMul, spec.HpMul, effects().MainRoundSpeed(),
        RetreadRushOf(Stage_Now()), plan_.killsToWin());
}

int Boulder_manager::Challenge_Batch(const Vexnum& totalHealth, const Vexnum& totalMoney,
                                     float boulderScale) {
    return challenge().Batch(totalHealth, totalMoney, boulderScale);
}

float Boulder_manager::Challenge_HealthRatio() const {
    return challenge().HealthRatio();
}

float Boulder_manager::Challenge_DangerRatio() const {
    return challenge().DangerRatio();
}

void Boulder_manager::Challenge_Freeze() {
    challenge().Freeze();
}

void Boulder_manager::Challenge_Exit() {
    challenge().Exit();
}

void Boulder_manager::Mine_Batch() {
    mine().Batch();
}

void Boulder_manager::Mine_Stage_Begin() {
    mine().Stage_Begin();
}

int Boulder_manager::Mine_FeedRemaining() const {
    return mine().FeedRemaining();
}

void Boulder_manager::Mine_StopFeed() {
    mine().StopFeed();
}

void Boulder_manager::Mine_Freeze() {
    mine().Freeze();
}

void Boulder_manager::Mine_Exit() {
    mine().Exit();
}

// Picture and spawn point are set as a pair, and Round_ClearTerrain undoes the same two; changing
// one alone would mix two modes.
void Boulder_manager::Round_SetTerrain(Sprite background, Node* spawn) {
    art().setTerrain(background);
    road().spawnOverride = spawn;
}

void Boulder_manager::Round_ClearTerrain() {
    art().clearTerrain();
    road().spawnOverride = nullptr;
}

ModeConfig Boulder_manager::Config() const {
    return {.Page = UI_type::Main, .CameraSize = 40};
}

Step Boulder_manager::Enter_Content() {
    co_return;
}

Vec2 Boulder_manager::BasePos() const {
    return road().BasePos();
}

Vec2 Boulder_manager::SpawnPos() const {
    return road().SpawnPos();
}

Vec2 Boulder_manager::RollDir() const {
    return road().RollDir();
}

Vec2 Boulder_manager::DepthDir() const {
    return road().DepthDir();
}

float Boulder_manager::RoadSpan() const {
    return road().RoadSpan();
}

float Boulder_manager::BoulderBodyRadius() const {
    return pool().BoulderBodyRadius();
}

// This is the length of the pool's list, which can still hold a boulder that is no longer alive. A
// loop up to it must expect null from AliveAt.
int Boulder_manager::AliveCount() const {
    return pool().AliveCount();
}

Boulder* Boulder_manager::AliveAt(int index) const {
    return pool().AliveAt(index);
}

Boulder* Boulder_manager::NearestAliveBoulder(Vec2 from) const {
    return pool().NearestAliveBoulder(from);
}

bool Boulder_manager::AnyAliveBoulderWithin(Vec2 origin, float range) const {
    return pool().AnyAliveBoulderWithin(origin, range);
}

Boulder* Boulder_manager::MostAdvancedPassedBoulder(Vec2 unitPos) const {
    return pool().MostAdvancedPassedBoulder(unitPos);
}

void Boulder_manager::Boulder_Destroyed(Boulder* boulder) {
    kills().Boulder_Destroyed(boulder);
}

void Boulder_manager::Stage_Destroyed() {
    kills().Stage_Destroyed();
}

Sprite Boulder_manager::StageBackground(int stage) {
    return StageArt::StageBackground(stage);
}

void Boulder_manager::Shake(float amp, float time) {
    effects().Shake(amp, time);
}

void Boulder_manager::HitStop(float duration) {
    effects().HitStop(duration);
}

void Boulder_manager::ApplyRoundSpeed() {
    effects().ApplyRoundSpeed();
}

void Boulder_manager::Game_Start() {
    flow().Game_Start();
}

// The mode interface starts through the flow's own Start_Content, not through Game_Start, whereas
// Exit_Content is simply Game_Exit.
void Boulder_manager::Start_Content() {
    flow().Start_Content();
}

void Boulder_manager::Game_Exit() {
    flow().Game_Exit();
}

void Boulder_manager::Game_Win() {
    flow().Game_Win();
}

void Boulder_manager::Game_Fail() {
    flow().Game_Fail();
}

void Boulder_manager::Rebirth_Reset() {
    flow().Rebirth_Reset();
}

void Boulder_manager::Reload_Map() {
    flow().Reload_Map();
}

void Boulder_manager::Base_Hit(Boulder* boulder) {
    flow().Base_Hit(boulder);
}

} // namespace qv
