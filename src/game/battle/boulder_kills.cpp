/*
 * Turns a boulder's death into its effects, its split and the round's count. In the main mode the
 * parent may split into pieces one tier up, then counts as a kill; in other modes the side round
 * is told instead, unless a base failure is pending. Each counted kill lowers StageCount_Now,
 * moves the gauge and wins the round at zero. Pieces that the pool cannot supply are counted as
 * kills at once, since nobody could break them later.
 */
#include "game/battle/boulder_kills.h"

#include "engine/physics/physics.h"
#include "game/battle/battle_effects.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/game_slider.h"
#include "game/battle/layers.h"
#include "game/battle/road.h"
#include "game/battle/side_round.h"
#include "game/battle/stage_flow.h"
#include "game/boot/gamemanager.h"
#include "game/online/apps_flyer_init.h"
#include "game/progress/mission_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"

namespace qv {

REGISTER_COMPONENT(BoulderKills)

float BoulderKills::shareDone() const {
    // Without a count there is no progress to show. With 40 kills to make and 30 still to go, the
    // share is 0.25.
    if (StageCount_Max <= 0) return 0;
    return static_cast<float>(StageCount_Max - StageCount_Now) / static_cast<float>(StageCount_Max);
}

void BoulderKills::Boulder_Destroyed(Boulder* boulder) {
    if (!boulder) return;
    round().pool().forget(*boulder);
    round().effects().Play_BreakFX(boulder->position(), boulder->Tier, boulder->node().scale().x);
    if (round().Mode == RoundMode::Main) {
        const SplitRule& rule = round().plan().split;
        // With maxTier 2, tiers 0 and 1 split and tier 2 just breaks. The parent is a kill of its
        // own, on top of those of its pieces.
        if (rule.enabled && boulder->Tier < rule.maxTier) Split(*boulder);
        Stage_Destroyed();
    } else if (round().sideRound && !round().flow().baseFailPending()) {
        round().sideRound->boulderDestroyed(*boulder);
    }
}

float BoulderKills::TierScaleRatio(int childTier) {
    // The child tier must be 1 or more, as the tier before it is read. Tier scales of 0.6 and then
    // 0.3 give 0.5.
    const float parentScale = StageBalance::TierScale(childTier - 1);
    return parentScale > 0.0001f ? StageBalance::TierScale(childTier) / parentScale : 1;
}

// The pieces stand in a line along the road and burst back up it.
void BoulderKills::Split(const Boulder& parent) {
    const SplitRule& rule = round().plan().split;
    BoulderPool& pool = round().pool();
    const int tier = parent.Tier + 1;
    // Taken from the maximum, as the parent's present health is spent. The ratio is for each
    // piece, not for all of them together.
    const Vexnum health = roundAmount(parent.enemy->Health_Max * Vexnum(rule.healthRatio));
    const Vexnum money = roundAmount(parent.enemy->Money * Vexnum(rule.healthRatio));
    // Starts from the parent's actual scale, so an unusually large parent has larger pieces too.
    const float scale = parent.node().scale().x * TierScaleRatio(tier);
    const float radius = pool.BoulderBodyRadius() * scale;
    // Radius 0.5 with a gap of 0.2 spaces the centres 1.2 apart; an overlap of 0.5 would bring
    // that to 0.7.
    const float spacing =
        std::max(0.f, SplitSiblingGap) + 2 * radius * (1 - std::clamp(SplitSiblingOverlap, 0.f, 0.6f));
    const float fan = std::clamp(SplitSpreadAngle, 1.f, 340.f);
    // Centres the line on the parent's place: three pieces get offsets -1, 0 and 1, two get -0.5
    // and 0.5.
    const float middle = static_cast<float>(rule.count - 1) / 2;
    const SplitPlace place = placeToSplit(parent, radius, spacing * middle);
    const Vec2 rollDir = round().RollDir();

    for (int i = 0; i < rule.count; ++i) {
        const float offset = static_cast<float>(i) - middle;
        const float speed = pool.SpeedMultFor(tier) * pool.rollSpeedSpread();
        Boulder* piece = pool.SpawnBoulder(health, money, place.center + rollDir * spacing * offset, tier,
                                           scale, speed, &parent);
        // A missing piece is made up for, one in the air falls straight, and one on the ground
        // bursts up the road. A fan of 55 degrees turns three pieces by -27.5, 0 and 27.5; a
        // single piece is not turned, which avoids dividing by zero.
        if (!piece)
            CompensateMissingSubtree(tier);
        else if (place.airDrop)
            piece->BeginAirDrop();
        else
            piece->Apply_Burst(rotated(-rollDir, middle > 0 ? fan * offset / (2 * middle) : 0) *
                               SplitSpeedMult);
    }
}

// A boulder that breaks in the air leaves its pieces on the ground, unless they would appear on a cat.
BoulderKills::SplitPlace BoulderKills::placeToSplit(const Boulder& parent, float childRadius,
                                                    float halfLine) const {
    const Vec2 center = parent.BodyCenter();
    // Where the road gives no rest height, the centre's own height is used, so the boulder counts
    // as on the ground.
    const float restY = Road::GroundRestY(center, parent.WorldRadius()).value_or(center.y);
    const float height = std::max(0.f, center.y - restY);
    const LayerMask squad = SplitUnitLayer.empty() ? Layers::Unit : SplitUnitLayer;
    // The circle covers the whole line of pieces: a half line of 1.2 and a radius of 0.5 test 1.7
    // around the landing point. A parent no higher than a piece's radius skips the test.
    if (height > childRadius && Physics::anyInCircle({center.x, restY}, childRadius + halfLine, squad))
        return {parent.position(), true};
    // Pieces are placed by node position, not body centre, so the height is taken off the
    // position: a centre at 5 over a rest height of 2 lowers it by 3.
    return {parent.position() - Vec2(0, height), false};
}

void BoulderKills::CompensateMissingSubtree(int tier) {
    const RoundPlan& plan = round().plan();
    const int kills = plan.split.SubtreeCount(tier);
    logWarning("[Boulder_manager] the pool is exhausted: {} kills made up (PoolSize {}, required {}, "
               "{} boulders x {} waves, split {} to tier {})",
               kills, round().pool().PoolSize, round().pool().RequiredPoolSize(), plan.spec.Count(),
               plan.spec.Wave, plan.split.count, plan.split.maxTier);
    // One of these kills may win the round, so the loop looks at each turn whether it still runs.
    for (int i = 0; i < kills && Gamemanager::is_gaming; ++i) Stage_Destroyed();
}

void BoulderKills::Stage_Destroyed() {
    // Kills after the round has ended change neither the count nor the missions, and cannot win it
    // again.
    if (!Gamemanager::is_gaming) return;
    --StageCount_Now;
    Gauge_Reload(shareDone());
    reportProgress();
    if (StageCount_Now <= 0) round().Game_Win();
    MissionSystem::MissionValue_Increase(Mission_Type::TreeCount);
}

// Each tenth of the first stage's rounds, once in a player's life.
void BoulderKills::reportProgress() const {
    const int stage = StageProgress::Stage_Now(), level = StageProgress::Level_Now();
    if (stage != 0 || level < StageProgress::Stage_Value_Max()) return;
    // Rounded down to a tenth: 13 kills of 40 make 0.325, reported as 30. In a short round one
    // kill can pass several tenths, and only the one reached is sent.
    const int percent = floorToInt(shareDone() * 10) * 10;
    auto* saved = UserDataSystem::find<ProgressionDataModel>();
    if (percent < 10 || !saved) return;
    const std::string key = fmt::format("{}_{}_{}", stage, level, percent);
    // The key is kept in the save, so a tenth already sent is not sent again when the round is
    // replayed.
    if (std::ranges::count(saved->SentWaveRatios, key) > 0) return;
    saved->SentWaveRatios.push_back(key);
    AppsFlyerInit::SendLog_WaveRatio(stage, level, percent);
}

void BoulderKills::Gauge_Reload(float ratio) {
    // A lower ratio leaves the gauge where it stands: after 0.4, a call with 0.3 still shows 0.4.
    gaugeShown_ = clamp01(std::max(gaugeShown_, ratio));
    if (GameSlider* gauge = StageFlow::gauge()) gauge->Value_Reload(gaugeShown_);
}

void BoulderKills::Gauge_Reset() {
    // Must come before the reload, which would otherwise keep the old, higher value.
    gaugeShown_ = 0;
    Gauge_Reload(0);
}

} // namespace qv
