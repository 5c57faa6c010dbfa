/*
 * Moves the squad's front along the road and works out a place behind it for each unit. Tick()
 * must come first in a frame: it clears the per-frame road cache, reads the axis and the ground,
 * and hands over to TickFlat() or TickRoad(), which set the state and the front or the flat shift.
 * SlotWorld() and FlatSlotWorld() then turn these into positions. Lengths along the road are
 * progress on the axis, and FrontProgress carries over from frame to frame.
 */
#include "game/squad/unit_squad.h"

#include "base/random.h"
#include "engine/physics/physics.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/layers.h"
#include "game/battle/road.h"
#include "game/modes/monster_manager.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"
#include "game/ui/page_router.h"

namespace qv {
namespace {

constexpr int RoadSolveSteps = 10;
constexpr float RoadProbeHeight = 60;
constexpr float unlimited = std::numeric_limits<float>::infinity();

float RoadY(float x, float yHint) {
    const CastHit hit =
        Physics::raycast({x, yHint + RoadProbeHeight}, {0, -1}, 3 * RoadProbeHeight, Layers::Ground_Boulder);
    return hit ? hit.point.y : yHint;
}

} // namespace

void UnitSquad::Tick() {
    roadCache_.clear();
    FlatTrackX.reset();
    Focus = nullptr;
    const std::optional<RoadAxis> lastAxis = std::exchange(axis_, Battlefield::roadAxis());
    solvedBefore_.swap(solved_);
    solved_.clear();
    const auto sameAxis = [](const RoadAxis& a, const RoadAxis& b) {
        return a.base == b.base && a.up == b.up;
    };
    // watchGround() comes first because it must run in each Tick() to record the ground; last
    // frame's points are kept only if neither ground nor axis changed.
    if (!watchGround() || !axis_ || !lastAxis || !sameAxis(*axis_, *lastAxis)) solvedBefore_.clear();
    if (Battlefield::isFlatMap())
        TickFlat();
    else if (axis_)
        TickRoad();
    else
        State = SquadState::Idle;
}

void UnitSquad::SnapToIdle() {
    FrontProgress = axis_ ? idleLine_ : 0;
    FallingBack = wasEngaged_ = false;
    manualUntil_ = 0;
    State = SquadState::Idle;
}

void UnitSquad::NotifyManualInput() {
    manualFrame_ = Time::frameCount();
}

void UnitSquad::TickFlat() {
    State = SquadState::Engage;
    FallingBack = wasEngaged_ = false;
    targetExtra_ = flatShiftX_ = 0;
    if (Battlefield::page() != UI_type::Monster || !Monster_manager::instance()) return;
    const Node* head = Monster_manager::instance()->MonsterHead();
    if (!head) return;
    FlatTrackX = head->worldPosition().x;
    flatShiftX_ = std::clamp((*FlatTrackX - owner_.FormationCenter.x) * FlatTrackRatio, -FlatTrackMaxShift,
                             FlatTrackMaxShift);
}

void UnitSquad::TickRoad() {
    floorLine_ = axis_->progress(owner_.StartAnchor());
    idleLine_ = floorLine_ + std::max(IdleLineOffset, 0.f);
    const float cap = owner_.LimitAdvance ? owner_.CurrentAdvanceLimitDistance() : unlimited;
    Boulder* threat = ApproachingThreat();
    targetExtra_ =
        threat ? std::max(0.f, threat->WorldRadius() - Boulder_manager::instance->ReferenceBoulderRadius())
               : 0;
    FallingBack = false;

    // The frame before counts too, so input is noticed whether it arrives before or after this
    // call.
    if (manualFrame_ >= Time::frameCount() - 1)
        manualUntil_ = Time::time() + std::max(ManualReleaseHold, 0.f);
    if (Time::time() < manualUntil_) {
        Focus = threat;
        State = SquadState::Manual;
        return;
    }
    // After manual control the front resumes where the units stand on average, not where it was
    // left. The inner max keeps the upper bound from falling below the lower one, which clamp
    // requires.
    if (State == SquadState::Manual)
        FrontProgress = std::clamp(MeanProgress(), idleLine_, std::max(idleLine_, cap));

    updateVision();
    const bool beginsNow = !std::exchange(wasEngaged_, visionEngaged_);
    State = visionEngaged_ ? SquadState::Engage : SquadState::Idle;
    if (!visionEngaged_) {
        FrontProgress = moveTowards(FrontProgress, idleLine_, ReturnSpeed * Time::delta());
        return;
    }
    if (beginsNow) OnEngageBegin();
    Focus = threat;
    followThreat(threat, cap);
}

void UnitSquad::followThreat(const Boulder* threat, float cap) {
    const float floor = owner_.LimitRetreat ? floorLine_ : -unlimited;
    const float wanted = threat ? axis_->progress(threat->position()) - StandDistance() : FrontProgress;
    const float goal = std::clamp(wanted, floor, std::max(cap, floor));
    // A goal slightly behind the front leaves it standing: with a deadband of 1 and a front at 40,
    // a goal of 39.5 changes nothing, while 38 pulls it back to about 39.
    FallingBack = goal < FrontProgress - std::max(FallbackDeadband, 0.f);
    if (FallingBack || FrontProgress < goal)
        FrontProgress =
            moveTowards(FrontProgress, goal, (FallingBack ? RetreatSpeed : AdvanceSpeed) * Time::delta());
}

void UnitSquad::updateVision() {
    const Boulder_manager& road = *Boulder_manager::instance;
    if (road.ChallengeMode() || road.MineMode() || anyoneSeesBoulder()) {
        visionEngaged_ = true;
        visionClearSince_.reset();
    } else if (visionEngaged_) {
        // The grace time runs from the first frame without a boulder in sight, and a new sighting
        // resets it.
        if (!visionClearSince_) visionClearSince_ = Time::time();
        visionEngaged_ = Time::time() - *visionClearSince_ < owner_.VisionCloseGrace;
    }
}

bool UnitSquad::anyoneSeesBoulder() const {
    const Boulder_manager& road = *Boulder_manager::instance;
    // Letting go takes a longer distance than engaging: a VisionRange of 20 engages at 20 but
    // holds out to 23 with a ratio of 1.15, so a boulder at the border does not make the squad
    // waver.
    const float stretch = visionEngaged_ ? std::max(owner_.VisionReleaseRatio, 1.f) : 1;
    const float reachMargin = std::max(owner_.VisionCloseReachMargin, 0.f);
    return std::ranges::any_of(owner_.Unit_list, [&](const Unit* unit) {
        if (!unit->standing()) return false;
        // A range of zero or less counts as always seeing. Vision is measured from the start
        // position, so an engaged squad that has gone ahead also checks its own reach.
        return unit->VisionRange <= 0 ||
               road.AnyAliveBoulderWithin(unit->SceneStartPos, stretch * unit->VisionRange) ||
               (visionEngaged_ &&
                road.AnyAliveBoulderWithin(unit->position(), unit->AttackRange() + reachMargin));
    });
}

void UnitSquad::OnEngageBegin() {
    const double alertEnds = Time::time() + std::max(owner_.AlertHoldTime, 0.f);
    for (Unit* unit : owner_.Unit_list) unit->DepartAt = alertEnds + Random::range(0.f, DepartJitter);
}

Boulder* UnitSquad::ApproachingThreat() const {
    const Boulder_manager& road = *Boulder_manager::instance;
    Boulder* nearest = nullptr;
    float nearestProgress = unlimited;
    for (int i = 0, count = road.AliveCount(); i < count; ++i) {
        Boulder* boulder = road.AliveAt(i);
        if (!boulder) continue;
        const float progress = axis_->progress(boulder->position());
        // Skips a boulder whose far edge lies behind the front: with the front at 30 and a radius
        // of 3, one at 28 counts and one at 26 does not.
        if (progress >= nearestProgress || progress + boulder->WorldRadius() < FrontProgress) continue;
        nearest = boulder;
        nearestProgress = progress;
    }
    return nearest;
}

// The front closes to its share of the range, or nearer the edge of the range for a big boulder, so that
// the columns behind it are in range too.
float UnitSquad::StandDistance() const {
    // The first unit's figures stand for the whole squad. An Attack_Length of 10, a ratio of 0.7,
    // a targetExtra_ of 2 and a RangeMargin of 0.5 give min(9.5, 9) = 9, which leaves
    // DepthBudget() 0.5 for the columns behind.
    const Unit& first = *owner_.Unit_list.front();
    return std::min(first.Attack_Length - std::max(RangeMargin, 0.f),
                    first.Attack_Length * first.ApproachRatio + targetExtra_);
}

float UnitSquad::DepthBudget() const {
    return std::max(owner_.Unit_list.front()->Attack_Length - StandDistance() - std::max(RangeMargin, 0.f),
                    0.f);
}

float UnitSquad::MeanProgress() const {
    float sum = 0, count = 0;
    for (const Unit* unit : owner_.Unit_list) {
        if (!unit->standing()) continue;
        sum += axis_->progress(unit->position());
        ++count;
    }
    return count > 0 ? sum / count : FrontProgress;
}

bool UnitSquad::watchGround() {
    lastGround_.swap(ground_);
    Road::ReadShapes(GroundLayers(), ground_);
    const auto sameShape = [](const Shape& a, const Shape& b) {
        return a.count == b.count && a.radius == b.radius &&
               std::equal(a.points.begin(), a.points.begin() + a.count, b.points.begin());
    };
    const bool stayed = std::ranges::equal(ground_, lastGround_, sameShape);
    // Stayed since the last frame, not merely since a watch some frames ago.
    const bool watchedLastFrame =
        std::exchange(groundWatchedAt_, Time::frameCount()) == Time::frameCount() - 1;
    groundStayedAt_ = stayed && watchedLastFrame ? std::optional(Time::frameCount()) : std::nullopt;
    return stayed;
}

LayerMask UnitSquad::GroundLayers() {
    LayerMask mask = Layers::Ground_Boulder;
    mask.bits |= LayerMask(Layers::Ground_Unit).bits;
    return mask;
}

Vec2 UnitSquad::RoadPointAt(float progress) {
    // Progress values within about 0.05 of each other can share an entry for the frame: 12.29 and
    // 12.31 both give key 246.
    const int key = roundToInt(progress * 20);
    for (const auto& [cached, point] : roadCache_)
        if (cached == key) return point;

    // Last frame's point is taken for the very same float alone, so reuse gives what solving again
    // would.
    const auto same = std::ranges::find_if(solvedBefore_, [&](const auto& solved) {
        return std::bit_cast<std::uint32_t>(solved.first) == std::bit_cast<std::uint32_t>(progress);
    });
    const Vec2 point = same != solvedBefore_.end() ? same->second : solveRoadPoint(progress);
    solved_.emplace_back(progress, point);
    roadCache_.emplace_back(key, point);
    return point;
}

Vec2 UnitSquad::solveRoadPoint(float progress) const {
    const Vec2 onAxis = axis_->at(progress);
    // Halves the span by x, which relies on progress growing with x and on the point lying within
    // 20 to the right of the axis point. Ten steps narrow it to about 0.02.
    float low = onAxis.x, high = low + 20;
    Vec2 point{0};
    for (int step = 0; step < RoadSolveSteps; ++step) {
        point.x = (low + high) / 2;
        point.y = RoadY(point.x, onAxis.y);
        (axis_->progress(point) < progress ? low : high) = point.x;
    }
    return point;
}

UnitSquad::Slot UnitSquad::SlotWorld(const Unit& unit) {
    if (!axis_) return {unit.position(), {1, 0}};

    const int rows = owner_.EffectiveFormationRows();
    const int lastColumn = (std::max(1, unit.IdleCount) - 1) / rows;
    const bool idle = State == SquadState::Idle;
    float gap = (idle ? IdleColumnGap : ColumnGap) * unit.CrowdScale();
    if (lastColumn > 0) {
        const float room = std::max(FrontProgress - floorLine_, 0.f);
        // The columns are squeezed to fit before the floor line, and when not idle into the depth
        // budget too, so that the last column stays in range: a room of 6 and a lastColumn of 2
        // allow a gap of 3 at most.
        gap = std::min(gap, (idle ? room : std::min(room, DepthBudget())) / static_cast<float>(lastColumn));
    }
    float progress = FrontProgress - gap * static_cast<float>(std::min(unit.IdleIndex / rows, lastColumn));
    if (unit.IsUnarmed()) progress -= std::max(UnarmedBackOffset, 0.f);
    // Applied last, so that the unarmed offset cannot push a unit behind the floor line.
    progress = std::max(progress, floorLine_);

    const Vec2 point = RoadPointAt(progress), ahead = RoadPointAt(progress + 1) - point;
    // Two points that nearly coincide have no usable direction, so the axis gives it.
    return {point, lengthSquared(ahead) > 0.0001f ? normalized(ahead) : axis_->up};
}

Vec2 UnitSquad::FlatSlotWorld(const Unit& unit) const {
    return unit.FormationHome.value_or(unit.position()) + Vec2(flatShiftX_, 0);
}

} // namespace qv
