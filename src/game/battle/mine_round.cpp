/*
 * Feeds a mine stage's rocks and ores onto the main round's road and passes their fate to the mine
 * mode. Batch takes the road over, Stage_Begin loads the stage's counts and starts the feed, and
 * Exit gives the road back. Each frame the feed turns elapsed time into spawns; SpawnOne draws a
 * kind from the shared counts and sets up the boulder, whose gems are paid through GemDrop.
 * Settings come from the mine mode while there is one, otherwise from built-in defaults.
 */
#include "game/battle/mine_round.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/house.h"
#include "game/battle/road.h"
#include "game/battle/stage_flow.h"
#include "game/boot/atlas_manager.h"
#include "game/boot/gamemanager.h"
#include "game/modes/mine_manager.h"

#include <cmath>
#include <limits>

namespace qv {
namespace {

// Static, because MineSet and MineStage return references to them. The built-in stage has the
// struct's own defaults, not the first of DefaultStages: 7 hits a rock instead of 5.
const MineRoundSettings builtInRound;
const MineStageSettings builtInStage;

int wholeHits(float hp) {
    // Clamped before the cast, since a float beyond the int range has no defined result. 2.5
    // becomes 2, 3.5 becomes 4, and 0.2 is raised to 1.
    return std::max(1, static_cast<int>(std::nearbyint(std::clamp(hp, -1e9f, 1e9f))));
}

float aroundOne(float spread) {
    return spread > 0 ? 1 + Random::range(-spread, spread) : 1;
}

bool isWhole(float value) {
    const float rounded = std::nearbyint(value);
    // The tolerance grows with the value. Its tiny floor is what lets 0 count as whole, as the
    // comparison is strict.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(value), std::abs(rounded)), 8 * std::numeric_limits<float>::min());
    return std::abs(value - rounded) < tolerance;
}

} // namespace

REGISTER_COMPONENT(MineRound)

std::vector<MineStageSettings> MineRoundSettings::DefaultStages() {
    // Values go in by field order, with SpeedMult between the two gem values. As counts double,
    // pay halves: 20 x 1 + 5 x 6 = 50, then 40 x 0.5 + 10 x 3 = 50.
    return {{20, 5, 5, 5, 5, 1, 1, 6},
            {40, 10, 20, 14, 14, 0.5f, 1.35f, 3},
            {80, 20, 32, 25, 25, 0.25f, 1.5f, 1.5f},
            {160, 40, 46, 25, 25, 0.125f, 1.7f, 0.75f}};
}

const MineRoundSettings& MineRound::MineSet() {
    return Mine_manager::instance() ? Mine_manager::instance()->Round : builtInRound;
}

const MineStageSettings& MineRound::MineStage() {
    if (Mine_manager::instance()) return Mine_manager::instance()->Stage_Now();
    return builtInStage;
}

int MineRound::Mine_RockHp() {
    return wholeHits(MineStage().RockHp);
}

int MineRound::Mine_OreHp() {
    return wholeHits(MineStage().OreHp);
}

float MineRound::Mine_RockGem() {
    return std::max(0.f, MineStage().RockGem);
}

float MineRound::Mine_OreGem() {
    return std::max(0.f, MineStage().OreGem);
}

float MineRound::Mine_RollSpeed() {
    // The floor keeps a zero or negative multiplier from stopping the stream or turning it back.
    // With the default speed, 1.35 gives 7 x 1.35 = 9.45.
    return MineSet().RollSpeed * std::max(0.01f, MineStage().SpeedMult);
}

float MineRound::Mine_RateMax() {
    return Mine_manager::instance() ? Mine_manager::instance()->Stage_PoolRateMax() : builtInStage.Rate;
}

std::string MineRound::GemText(float gemValue) {
    return formatText(isWhole(gemValue) ? "+{0:0}" : "+{0:0.0}", gemValue);
}

Boulder_manager& MineRound::round() const {
    return node().require<Boulder_manager>();
}

// Clears the road and makes this the side round that others ask for speed and art. Nothing rolls
// until Stage_Begin. The stage log needs the mine mode, hence the check before it.
void MineRound::Batch() {
    Boulder_manager& road = round();
    road.pool().DespawnAll();
    road.Mode = RoundMode::Mine;
    road.sideRound = this;
    Base_LookShown(false);
    if (road.LogWaveRoll && Mine_manager::instance()) logStages();
}

void MineRound::Stage_Begin() {
    // An earlier feed must end first, or two would draw on the same counts. The counts are set
    // before the new one starts, because the feed ends as soon as nothing remains.
    StopFeed();
    const MineStageSettings& stage = MineStage();
    rockLeft_ = std::max(0, stage.RockCount);
    oreLeft_ = std::max(0, stage.OreCount);
    oreAcc_ = 0;
    feed_ = start(feedStep());
}

void MineRound::StopFeed() {
    feed_.stop();
}

// Halts the feed and the boulders on the road but keeps the counts, so FeedRemaining still tells
// what had not come yet.
void MineRound::Freeze() {
    StopFeed();
    round().pool().FreezeAll();
}

void MineRound::Exit() {
    Boulder_manager& road = round();
    road.Mode = RoundMode::Main;
    StopFeed();
    road.pool().DespawnAll();
    road.sideRound = nullptr;
    Base_LookShown(true);
}

Step MineRound::feedStep() {
    float acc = 0;
    while (Gamemanager::is_gaming && FeedRemaining() > 0) {
        // The rate is read anew each frame and the fraction carried over: at 5 a second, frames of
        // 0.1 s add 0.5 and spawn on every second frame. One long frame of 1 s spawns five.
        acc += Time::delta() * std::max(0.f, Mine_Rate());
        while (acc >= 1 && FeedRemaining() > 0) {
            acc -= 1;
            SpawnOne();
        }
        co_await nextFrame();
    }
}

// Each pick adds the ores' share of what is left, and an ore comes when the sum reaches 1. With 20
// rocks and 5 ores it adds 5/25, 5/24, 5/23, 5/22 and 5/21, about 1.09, so the fifth is an ore and
// 0.09 carries on. Once the rocks are gone the rest are ores. Something must be left: with both
// counts at 0 it still answers ore and leaves oresLeft at -1.
bool MineRound::PickOre(int& rocksLeft, int& oresLeft, float& oreAcc) {
    rocksLeft = std::max(0, rocksLeft);
    oresLeft = std::max(0, oresLeft);
    bool ore = false;
    if (rocksLeft == 0) {
        ore = true;
    } else if (oresLeft > 0) {
        // Ores come at an even spread through the stage, never in clumps.
        oreAcc += static_cast<float>(oresLeft) / static_cast<float>(std::max(1, oresLeft + rocksLeft));
        if (oreAcc >= 1) {
            oreAcc -= 1;
            ore = true;
        }
    }
    --(ore ? oresLeft : rocksLeft);
    return ore;
}

void MineRound::SpawnOne() {
    if (FeedRemaining() < 1) return;
    // The count drops before the spawn, so a pool that returns no boulder still uses up this place
    // in the stage.
    const bool ore = PickOre(rockLeft_, oreLeft_, oreAcc_);

    const MineRoundSettings& set = MineSet();
    BoulderPool& pool = round().pool();
    const float size = aroundOne(pool.SizeJitter);
    const float speed = pool.rollSpeedSpread();
    // Moved back up the road by a random 0 to SpawnJitter units, so that boulders spawned in one
    // frame do not start from a single point.
    const Vec2 pos =
        round().SpawnPos() - round().RollDir() * Random::range(0.f, std::max(0.f, set.SpawnJitter));
    const Vexnum health(ore ? Mine_OreHp() : Mine_RockHp());
    // Released at the deepest split tier but with tier 0's speed factor, and with no money, since
    // the mine pays in gems.
    Boulder* boulder =
        pool.SpawnBoulder(health, Vexnum(0), pos, std::max(0, Boulder_manager::MaxSplitTier()),
                          size * (ore ? set.OreScale : set.RockScale), speed * pool.SpeedMultFor(0), nullptr);
    if (!boulder) return;
    boulder->IsOre = ore;
    boulder->GemValue = ore ? Mine_OreGem() : Mine_RockGem();
    if (ore) {
        boulder->SetSprite(oreSkin());
        boulder->SetGlow(true);
    } else {
        // Set for rocks too, so that the look does not depend on what the pooled boulder was
        // before.
        boulder->SetGlow(false);
    }
    boulder->enemy->is_MoneyDontDrop = true;
}

Sprite MineRound::oreSkin() {
    // Without an atlas manager the search is not marked as done, so a later ore tries again. After
    // a real search even a failure is kept, and the warning comes once.
    if (oreSkinSearched_ || !AtlasManager::GetInstance()) return oreSkin_;
    oreSkin_ = AtlasManager::GetSprite(Atlas::Atlas_InGame, MineOreSkinName);
    oreSkinSearched_ = true;
    if (!oreSkin_)
        logWarning(
            "[Boulder_manager] 광산 원석 스킨 Ingame_Boulder_11을 Atlas_InGame에서 못 찾았다 — 원석이 보통 "
            "돌과 같은 그림으로 나온다");
    return oreSkin_;
}

void MineRound::GemDrop(Boulder& boulder) {
    const float gems = boulder.GemValue;
    if (gems > 0 && (boulder.IsOre || !MineSet().GemTextOreOnly))
        Gamemanager::Dia_Devide_Txt_Spawn(GemText(gems), boulder.position());
    // The mode hears of every destroyed boulder, even one worth 0 gems or one whose text is
    // hidden.
    if (Mine_manager* mode = Mine_manager::instance()) mode->Mine_Destroyed(gems);
}

void MineRound::houseReached() {
    if (Mine_manager* mode = Mine_manager::instance()) mode->Mine_Missed();
}

int MineRound::artStage() const {
    return Mine_manager::instance() ? Mine_manager::instance()->Map_BoulderArt : 0;
}

// Enough for the fastest stage's stream to fill the road twice over, and no more than twice the largest
// stage.
int MineRound::poolNeed() const {
    // Rate times travel time is how many roll at once: 25 a second over 70 units at speed 7 gives
    // 250, doubled to 500. If the largest stage has 200 boulders, the cap below makes that 400.
    const double need = std::ceil(static_cast<double>(Mine_RateMax()) * round().RoadSpan() /
                                  std::max(0.01f, MineSet().RollSpeed) * 2);
    // Limited while still a double, so that the cast to int cannot overflow.
    int most = static_cast<int>(std::min(need, 1e6));
    if (const Mine_manager* mode = Mine_manager::instance(); mode && mode->Stage_TotalMax() > 0)
        most = std::min(most, 2 * mode->Stage_TotalMax());
    return most;
}

void MineRound::Base_LookShown(bool show) {
    // Searched once, even if nothing is found: first under the flow's base, then under the road's
    // Base_trans. Only the node carrying the sprite renderer is switched.
    if (!baseLookSearched_) {
        baseLookSearched_ = true;
        const StageFlow& flow = round().flow();
        Node* holder = flow.Base ? &flow.Base->node() : nullptr;
        const SpriteRenderer* art = holder ? holder->findInChildren<SpriteRenderer>() : nullptr;
        if (!art && round().road().Base_trans)
            art = round().road().Base_trans->findInChildren<SpriteRenderer>();
        if (art) baseLook_ = &art->node();
    }
    setActive(baseLook_.get(), show);
}

// Must be called with a mine mode present, as it is dereferenced unchecked.
void MineRound::logStages() const {
    const Mine_manager& mode = *Mine_manager::instance();
    const MineRoundSettings& set = mode.Round;
    const auto& stages = mode.StageList();
    // Guards each division by Duration below.
    const bool timed = set.Duration > 0.01f;
    std::string text = formatText("[Boulder_manager] 광산 계단 — {0}단계, ", stages.size());
    text += formatText("라운드 {0}, 기본 초속 {1:0.#}, ",
                       timed ? formatText("{0:0.#}초", set.Duration) : std::string("무제한"), set.RollSpeed);
    text += formatText("단계 텀 상한 {0:0.#}초", set.StageBreakMax);
    float gems = 0, hits = 0, feedTime = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        const MineStageSettings& stage = stages[i];
        const int total = Mine_manager::Stage_TotalOf(&stage);
        const float feed = static_cast<float>(total) / std::max(0.01f, stage.Rate);
        gems += Mine_manager::Stage_GemSupply(stage);
        hits += Mine_manager::Stage_HitsNeeded(stage);
        feedTime += feed;
        text += formatText("\n  {0}단계 — 등장 {1}+{2}개, ", i + 1, stage.RockCount, stage.OreCount);
        text += formatText("초당 투입 {0:0.#} (투입 {1:0.#}초), ", stage.Rate, feed);
        text +=
            formatText("속도 ×{0:0.00} (초속 {1:0.#}), ", stage.SpeedMult, set.RollSpeed * stage.SpeedMult);
        text += formatText("체력 {0:0.#}/{1:0.#}, 젬 {2:0.###}/{3:0.###} ", stage.RockHp, stage.OreHp,
                           stage.RockGem, stage.OreGem);
        text += formatText("→ 유입 {0:0.#}HP/s, 전부 깨면 {1:0.#}젬 (누적 {2:0.#})",
                           Mine_manager::Stage_InflowHp(stage), Mine_manager::Stage_GemSupply(stage), gems);
        // Both figures run over the stages so far: 120 hits up to here in a 60 s round read as 2 a
        // second.
        if (timed) text += formatText(", 여기까지 요구 초당 {0:0.#}타", hits / set.Duration);
    }
    text += formatText("\n  전부 파괴 = {0:0.#}젬 / 총 타격 {1:0}타 / 투입 시간 합 {2:0.#}초", gems, hits,
                       feedTime);
    if (timed)
        text += formatText(" (라운드 {0:0.#}초 중, 초당 {1:0.#}타)", set.Duration, hits / set.Duration);
    logInfo("{}", text);
}

} // namespace qv
