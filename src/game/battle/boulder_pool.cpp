/*
 * Keeps a growing pool of boulders, places them on the road and answers questions about those that
 * are there. A spawn takes an inactive boulder, gives it its skin, speed and depth, looks for a
 * free place if it is a fresh one in an avalanche, and lists it in alive_. The scans read that
 * list, while forget and DespawnAll take boulders off it. Spawning, forgetting and despawning all
 * raise changes_, which makes the cached farthest position stale.
 */
#include "game/battle/boulder_pool.h"

#include "base/random.h"
#include "engine/physics/physics.h"
#include "game/battle/boulder.h"
#include "game/battle/crowd_shadows.h"
#include "game/battle/layers.h"
#include "game/battle/mine_round.h"
#include "game/battle/road.h"
#include "game/battle/side_round.h"
#include "game/battle/stage_art.h"
#include "game/battle/wave_scheduler.h"

namespace qv {
namespace {

// A crowded spawn gets up to six new depths, then is walked up the road: a push of 12 makes steps
// of 0.5.
constexpr int depthTries = 6, pushSteps = 24;
// The gap that must remain between two bodies: radii of 1 and 0.5 overlap when the centres are
// less than 1.55 apart.
constexpr float overlapMargin = 0.05f;

// A spread of 0.15 gives a factor between 0.85 and 1.15; 0 or less gives exactly 1.
float aroundOne(float spread) {
    return spread > 0 ? 1 + Random::range(-spread, spread) : 1;
}

} // namespace

REGISTER_COMPONENT(BoulderPool)

void BoulderPool::onCreate() {
    Layer::setMeeting(Layers::Boulder, Layers::Boulder, PhysicsCollision);
    if (!boulderPrefab) return;
    // Read before it is ever spawned, so the speed and radius are the prefab's own. The boulder
    // stays in the pool for use. Without a prefab the fields keep their defaults.
    const Boulder& pristine = grow();
    templateRollSpeed_ = pristine.MinRollSpeed;
    if (const auto* body = pristine.node().get<CircleCollider>()) templateRadius_ = body->radius;
}

// Needs a prefab, which both callers check first. The new boulder is inactive, and that is what
// GetFromPool takes for free.
Boulder& BoulderPool::grow() {
    return *pool_.emplace_back(&instantiateInactive(boulderPrefab.address, node()).require<Boulder>());
}

int BoulderPool::RequiredPoolSize() const {
    // The product is taken in double so that large table values cannot overflow an int before
    // saturate. With 7 pieces a boulder, 4 waves and 30 boulders it is 840.
    const double roadNeed = static_cast<double>(round().plan().split.mostPieces()) *
                            std::max(1, BoulderWaveTable::MaxWave()) * BoulderWaveTable::MaxCount();
    // The table's maxima are read once, and a remote override may have grown this round since.
    const int roundNeed = round().plan().killsToWin();
    const int sideNeed = round().sideRound ? round().sideRound->poolNeed() : 0;
    return std::max({1, saturate(roadNeed), roundNeed, sideNeed});
}

// Grows only when every boulder is active and the pool is below its cap. The boulder is not marked
// as taken here: until it is activated, a second call can return the same one.
Boulder* BoulderPool::GetFromPool() {
    for (Boulder* boulder : pool_)
        if (!boulder->node().activeSelf()) return boulder;
    if (!boulderPrefab) {
        logError("[Boulder_manager] there is no boulder prefab");
        return nullptr;
    }
    return std::ssize(pool_) < std::max(PoolSize, RequiredPoolSize()) ? &grow() : nullptr;
}

void BoulderPool::SpawnWaveBoulder(int tier) {
    const float size = aroundOne(SizeJitter);
    const float speed = rollSpeedSpread();
    Vec2 pos = round().SpawnPos();
    // RollDir points down the road, so subtracting moves the start back up it.
    if (round().Avalanche() && WaveSpawnJitter > 0)
        pos -= round().RollDir() * Random::range(0.f, WaveSpawnJitter);
    const RoundPlan& plan = round().plan();
    // Each tier has healthRatio times the share of the tier before: at 0.5, tier 2 gets 0.25, so
    // 1000 health becomes 250. Money uses the same share, and the size jitter changes neither.
    const Vexnum share(static_cast<float>(std::pow(plan.split.healthRatio, tier)));
    SpawnBoulder(roundAmount(plan.waveHealth * share), roundAmount(plan.waveMoney * share), pos, tier,
                 StageBalance::TierScale(tier) * size, SpeedMultFor(tier) * speed, nullptr);
}

Boulder* BoulderPool::SpawnBoulder(const Vexnum& health, const Vexnum& money, Vec2 pos, int tier, float scale,
                                   float speedMult, const Boulder* splitParent) {
    Boulder* boulder = GetFromPool();
    if (!boulder) return nullptr;
    boulder->SetSprite(StageArt::StageBoulderSkin(round().art().ArtStage()));
    boulder->SpeedMult = speedMult;
    boulder->DepthOffset = DepthFor(scale);
    // The depth must be set by now, as the search tests it and may roll it again. Split pieces
    // stay where the caller put them.
    if (round().Avalanche() && !splitParent) pos = placeInPack(*boulder, pos, scale);
    boulder->Spawn(health, money, pos, tier, scale);
    ++changes_;
    // A reused boulder may still be listed, and a second entry would count it twice. changes_
    // rises even then, because its position is new.
    if (std::ranges::find(alive_, boulder, &Living::boulder) == alive_.end()) alive_.emplace_back(*boulder);
    return boulder;
}

Vec2 BoulderPool::placeInPack(Boulder& boulder, Vec2 pos, float scale) {
    // One snapshot serves all the tries, instead of gathering and sorting the bodies for each.
    const Crowd crowd(*this);
    for (int i = 0; i < depthTries && !isFree(pos, scale, boulder.DepthOffset, crowd); ++i)
        boulder.DepthOffset = DepthFor(scale);
    // The spawn jitter has already used part of the allowed push: a boulder that starts 4 up the
    // road has 8 left of 12.
    const float alreadyPushed = std::max(0.f, -round().road().progressOf(pos));
    pos = Resolve_SpawnOverlap(pos, scale, boulder.DepthOffset, SpawnOverlapPush - alreadyPushed, crowd);
    // The search returns its starting place when it finds none free, so the result has to be
    // tested again.
    if (PhysicsCollision && !isFree(pos, scale, boulder.DepthOffset, crowd)) ++spawnSaturated;
    return pos;
}

// Only takes the boulder off the list and uncovers its shadow; it can be reused once its node is
// inactive.
void BoulderPool::forget(const Boulder& boulder) {
    std::erase_if(alive_, [&](const Living& listed) { return listed.boulder == &boulder; });
    ++changes_;
    if (CrowdShadows* shadows = node().get<CrowdShadows>()) shadows->uncover(boulder);
}

void BoulderPool::DespawnAll() {
    round().scheduler().stop();
    round().mine().StopFeed();
    // Goes through the whole pool and not alive_, so that a boulder already forgotten but still
    // active is switched off too.
    for (Boulder* boulder : pool_) setActive(boulder, false);
    alive_.clear();
    ++changes_;
}

// The boulders stay listed, so counts and scans still see them while they stand.
void BoulderPool::FreezeAll() {
    for (const Living& living : alive_) {
        Boulder* boulder = living.boulder;
        boulder->rb->velocity = Vec2(0);
        boulder->rb->setSimulated(false);
    }
}

float BoulderPool::BoulderBodyRadius() const {
    return templateRadius_ * (round().Avalanche() ? std::max(0.1f, BodyRadiusVisualRatio) : 1);
}

// The result is relative to the prefab's cruise speed: a wanted speed of 3 over a template of 2
// gives 1.5. A template near 0 cannot be divided by, so a side round then gets 1 and the main
// round the bare pace.
float BoulderPool::SpeedMultFor(int tier) const {
    const bool cruises = templateRollSpeed_ > 0.01f;
    if (const SideRound* side = round().sideRound)
        return cruises ? std::max(0.01f, side->rollSpeed() / templateRollSpeed_) : 1;
    const float pace = round().scheduler().pace();
    return cruises ? std::max(0.01f, StageBalance::TierSpeed(tier) * pace / templateRollSpeed_) : pace;
}

float BoulderPool::rollSpeedSpread() const {
    return aroundOne(RollSpeedVariance);
}

float BoulderPool::DepthFor(float scale) const {
    const bool mine = round().MineMode() && round().sideRound;
    const float spread = mine                  ? round().sideRound->depthSpread()
                         : round().Avalanche() ? RoadDepth
                                               : DepthSpread;
    if (spread <= 0) return 0;
    // Keeps the whole body within the road: a depth of 8 and a radius of 1.8 at scale 1 leave 4.4,
    // so an avalanche offset lies between -2.2 and 2.2. The mine's runs from 0 to one side only. A
    // boulder wider than the road gets 0.
    const float band = std::min(spread, std::max(0.f, RoadDepth - 2 * BoulderBodyRadius() * scale));
    return mine ? Random::range(0.f, band) : Random::range(-band / 2, band / 2);
}

BoulderPool::Crowd::Crowd(const BoulderPool& pool) {
    discs_.reserve(pool.alive_.size());
    for (const Living& living : pool.alive_) {
        const Boulder* boulder = living.boulder;
        const Disc disc{boulder->BodyCenter(), boulder->WorldRadius()};
        // One that is not a number overlaps nothing.
        if (!living.alive() || std::isnan(disc.center.x) || std::isnan(disc.radius)) continue;
        discs_.push_back(disc);
        widest_ = std::max(widest_, disc.radius);
    }
    // overlaps searches this order by halves. A centre that is not a number would break the sort,
    // another reason to drop it above.
    std::ranges::sort(discs_, {}, [](const Disc& disc) { return disc.center.x; });
}

bool BoulderPool::Crowd::overlaps(Vec2 center, float radius) const {
    // Only those near along x can be near; the bounds leave room for rounding.
    const float reach = widest_ + radius + 2 * overlapMargin + 1e-3f;
    // The order is by centre alone, so the window has to allow for the widest body: with 1.8 there
    // and a radius of 0.5, it reaches about 2.4 to each side.
    const auto first = std::ranges::lower_bound(discs_, center.x - reach, {},
                                                [](const Disc& disc) { return disc.center.x; });
    for (auto disc = first; disc != discs_.end() && disc->center.x <= center.x + reach; ++disc)
        if (distance(disc->center, center) < disc->radius + radius + overlapMargin) return true;
    return false;
}

// Tests the place where the depth offset will put the body. Its own radius counts only by
// SpawnPackRatio, the others' in full: 1.8 at 0.3 asks for 0.54, so boulders may start closely
// packed.
bool BoulderPool::isFree(Vec2 pos, float scale, float depth, const Crowd& crowd) const {
    return !crowd.overlaps(pos - round().DepthDir() * depth, BoulderBodyRadius() * scale * SpawnPackRatio);
}

Vec2 BoulderPool::Resolve_SpawnOverlap(Vec2 pos, float scale, float depth, float maxPush,
                                       const Crowd& crowd) const {
    if (maxPush <= 0 || !PhysicsCollision) return pos;
    const Vec2 stride = -round().RollDir() * (maxPush / pushSteps);
    // Step 0 is the starting place and the last step the full push, 25 places in all.
    for (int i = 0; i <= pushSteps; ++i)
        if (const Vec2 candidate = pos + stride * static_cast<float>(i);
            isFree(candidate, scale, depth, crowd))
            return candidate;
    return pos;
}

BoulderPool::Living::Living(Boulder& boulder)
    : boulder(&boulder), node(&boulder.node()), enemy(boulder.OwnEnemy()) {}

bool BoulderPool::Living::alive() const {
    return enemy ? Boulder::AliveAs(*node, *enemy) : boulder->IsAlive();
}

Boulder* BoulderPool::AliveAt(int index) const {
    return index >= 0 && index < AliveCount() && alive_[index].alive() ? alive_[index].boulder : nullptr;
}

Boulder* BoulderPool::NearestAliveBoulder(Vec2 from) const {
    Boulder* nearest = nullptr;
    float least = std::numeric_limits<float>::infinity();
    for (const Living& living : alive_) {
        const float gap = lengthSquared(living.position() - from);
        // The distance is compared first, so alive() is asked only of a boulder that would become
        // the nearest.
        if (gap >= least || !living.alive()) continue;
        least = gap;
        nearest = living.boulder;
    }
    return nearest;
}

bool BoulderPool::AnyAliveBoulderWithin(Vec2 origin, float range) const {
    if (range <= 0) return !alive_.empty();
    const Boulder* nearest = NearestAliveBoulder(origin);
    return nearest && distance(nearest->position(), origin) <= range;
}

// Boulders no longer alive but still listed count too. That can only move the farthest on, so the
// caller skips its scan less often but never wrongly. An empty list leaves minus infinity, which
// is short of any unit.
const BoulderPool::Farthest& BoulderPool::farthestAlong(Vec2 rollDir) const {
    Farthest& farthest = farthest_;
    if (farthest.frame == Time::frameCount() && farthest.changes == changes_ && farthest.rollDir == rollDir)
        return farthest;
    farthest = {Time::frameCount(), changes_, rollDir, -std::numeric_limits<float>::infinity(), 0, true};
    for (const Living& living : alive_) {
        const Vec2 place = living.position();
        farthest.along = std::max(farthest.along, dot(place, rollDir));
        farthest.largest = std::max(farthest.largest, std::abs(place.x) + std::abs(place.y));
        farthest.finite &= std::isfinite(place.x) && std::isfinite(place.y);
    }
    return farthest;
}

Boulder* BoulderPool::MostAdvancedPassedBoulder(Vec2 unitPos) const {
    const Vec2 rollDir = round().RollDir();
    // When even the farthest is short of the cat by more than any rounding, none has passed it.
    if (const Farthest& farthest = farthestAlong(rollDir); farthest.finite) {
        // With a largest sum of 50 and a unit at (30, 5) the allowance is 0.086.
        const float rounding = 1e-3f * (1 + farthest.largest + std::abs(unitPos.x) + std::abs(unitPos.y));
        if (farthest.along < dot(unitPos, rollDir) - rounding) return nullptr;
    }
    Boulder* leader = nullptr;
    // Starting from 0 leaves out boulders that are level with the unit or still short of it.
    float greatestLead = 0;
    for (const Living& living : alive_) {
        const float lead = dot(living.position() - unitPos, rollDir);
        if (lead <= greatestLead || !living.alive()) continue;
        greatestLead = lead;
        leader = living.boulder;
    }
    return leader;
}

} // namespace qv
