/*
 * Keeps a unit on the road by probing for its edges and fitting goals between them. Steering goals
 * pass through bandToward, which combines the road at the feet with the road a little ahead, while
 * Enforce_MoveLimits corrects the body itself after it has moved. Probe results are carried from
 * one frame to the next, and are reused only while the squad reports that the ground stayed put.
 */
#include "game/squad/unit_band.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/squad/unit_manager.h"
#include "game/squad/unit_squad.h"
#include "game/squad/unit_steering.h"

namespace qv {
namespace {

constexpr float RetreatHardSlack = 1, DefaultCameraViewMargin = 1.5f;
constexpr float unlimited = std::numeric_limits<float>::infinity();

} // namespace

REGISTER_COMPONENT(UnitBand)

std::optional<UnitBand::Span> UnitBand::TryRoadSpan(float x, float fromY) const {
    if (spansFrame_ != Time::frameCount()) {
        // Only the last frame's spans are known to lie on the ground that the squad's watch compares with:
        // a unit that stood by for a while may have missed the ground's change.
        const bool lastFrame = spansFrame_ == Time::frameCount() - 1;
        // The first probe of a frame turns the current list into last frame's; later probes in the
        // same frame skip this.
        spansFrame_ = Time::frameCount();
        lastSpans_.swap(spans_);
        spans_.clear();
        if (!lastFrame) lastSpans_.clear();
    }
    const SpanSettings settings{RoadLayer, BoulderGroundLayer, RoadProbeDistance, ClampToBoulderFloor};
    if (settings != spanSettings_) {
        spanSettings_ = settings;
        spans_.clear();
        lastSpans_.clear();
    }
    const LayerMask watched = UnitSquad::GroundLayers();
    // Old spans also go when a probed layer lies outside the watched ones, since a change there
    // would go unnoticed.
    if (!unit_->manager->Squad.GroundStayed() || !RoadLayer.without(watched).empty() ||
        !BoulderGroundLayer.without(watched).empty())
        lastSpans_.clear();

    const Vec2 from(x, fromY);
    const auto same = std::ranges::find_if(lastSpans_, [&](const FoundSpan& found) {
        // Comparing bits demands the very same start, so even a tiny step causes a new probe.
        return std::bit_cast<std::uint64_t>(found.from) == std::bit_cast<std::uint64_t>(from);
    });
    const std::optional<Span> span = same != lastSpans_.end() ? same->span : probeRoadSpan(x, fromY);
    // A reused span is stored again, so it can last over many still frames; a failed probe is
    // remembered as well.
    spans_.push_back({from, span});
    return span;
}

std::optional<UnitBand::Span> UnitBand::probeRoadSpan(float x, float fromY) const {
    const CastHit above = Physics::raycast({x, fromY}, {0, 1}, RoadProbeDistance, RoadLayer);
    const CastHit below = Physics::raycast({x, fromY}, {0, -1}, RoadProbeDistance, RoadLayer);
    // Both edges must be found. A hit closer than 0.01 means that the probe started on or in an
    // edge, so its span can't be relied on.
    if (!above || !below || std::min(above.distance, below.distance) < 0.01f) return std::nullopt;

    Span span{below.point.y, above.point.y};
    if (ClampToBoulderFloor)
        if (const CastHit ground =
                Physics::raycast({x, span.ceiling - 0.05f}, {0, -1}, RoadProbeDistance, BoulderGroundLayer))
            span.floor = std::max(span.floor, ground.point.y);
    return span;
}

// With a lookahead of 6, a unit at 2 heading for 20 probes at 8, but one heading for 5 probes at
// 5.
float UnitBand::probeX(float goalX, float lookahead) const {
    return moveTowards(unit_->position().x, goalX, lookahead);
}

std::optional<UnitBand::Band> UnitBand::bandToward(float goalX) const {
    const Vec2 feet = unit_->position();
    std::optional<Span> span = TryRoadSpan(feet.x, feet.y);
    // Probing ahead from the middle of the road here, rather than from the feet, leaves more room
    // before a slope puts the start inside an edge.
    const float fromY = span ? (span->floor + span->ceiling) / 2 : feet.y;
    std::optional<Span> ahead = TryRoadSpan(probeX(goalX, RoadLookahead), fromY);
    if (!ahead) ahead = TryRoadSpan(probeX(goalX, RoadLookahead / 2), fromY);

    if (!span) {
        span = ahead;
    } else if (ahead) {
        const Span shared{std::max(span->floor, ahead->floor), std::min(span->ceiling, ahead->ceiling)};
        // Spans of -4 to 4 here and -2 to 6 ahead share -2 to 4. If they share nothing, the span
        // at the feet stands.
        if (shared.ceiling > shared.floor) span = shared;
    }
    if (!span) return std::nullopt;
    const float low = span->floor + RoadEdgeMargin,
                high = span->ceiling - WallTopExtent * unit_->CrowdScale() - RoadEdgeMargin;
    // On a road too narrow for the margins the half height becomes 0, so goals settle on the
    // center and clamp never gets crossed bounds.
    return Band{(high + low) / 2, std::max((high - low) / 2, 0.f)};
}

Vec2 UnitBand::RoadPreferred(Vec2 goal, bool keepY) const {
    const auto band = bandToward(goal.x);
    if (!band) return goal;
    // With a center weight of 0.3, a goal at height 4 over a center of 0 is drawn to 2.8 before
    // clamping.
    return {goal.x, band->clamp(keepY ? goal.y : lerp(goal.y, band->center, RoadCenterWeight))};
}

Vec2 UnitBand::RoadPreferredInRow(Vec2 goal, Vec2 tangent) const {
    const auto band = bandToward(goal.x);
    if (!band) return goal;
    const Unit_manager& manager = *unit_->manager;
    const auto gaps = static_cast<float>(std::max(manager.EffectiveFormationRows() - 1, 1));
    // Across a sloping road a step between rows rises only by its share tangent.x, so the band, which is
    // measured upright, holds that many more steps.
    const float width = 2 * band->half / std::max(std::abs(tangent.x), 0.2f);
    // Rows close up when the band is tight: three rows make two gaps, so a width of 4 allows at
    // most 2 per gap, however large FormationRowGap is.
    const Vec2 offset =
        perpendicular(tangent) * unit_->DepthSlot * std::min(manager.FormationRowGap, width / gaps);
    const float x = probeX(goal.x, RoadLookahead);
    Vec2 place{x + offset.x, band->clamp(band->center + offset.y)};
    // Rising into the band also carries a point up a sloping road: it goes back along the road to the
    // goal's place, or the columns behind the front would crowd onto it.
    if (const auto axis = Battlefield::roadAxis(); axis && x == goal.x)
        place += axis->up * (axis->progress(goal) - axis->progress(place));
    return place;
}

std::optional<RoadStretch> UnitBand::moveRange() const {
    const auto axis = Battlefield::roadAxis();
    if (!axis) return std::nullopt;
    const Unit_manager& manager = *unit_->manager;
    const float start = axis->progress(unit_->SceneStartPos);
    float limit = manager.CurrentAdvanceLimitDistance();
    // With a start of 10, a limit of 30 and a ratio of 0.5, an unarmed unit stops at 20. A limit
    // behind the start holds it at the start.
    if (unit_->IsUnarmed()) limit = start + UnarmedAdvanceRatio * std::max(limit - start, 0.f);

    RoadStretch range;
    range.axis = *axis;
    range.floor = manager.LimitRetreat ? start - RetreatHardSlack : -unlimited;
    range.limit = manager.LimitAdvance ? limit : unlimited;
    return range;
}

Vec2 UnitBand::Clamp_MoveRange(Vec2 goal) const {
    const auto range = moveRange();
    return range ? range->clamp(goal) : goal;
}

void UnitBand::Enforce_MoveLimits() const {
    // The camera goes first, so where the two disagree the road's range has the last word.
    Enforce_CameraBounds();
    if (const auto range = moveRange())
        dropOutward(unit_->steering->autoSmoothVelocity, range->hold(*unit_->rb));
}

void UnitBand::Enforce_CameraBounds() const {
    const Unit_manager& manager = *unit_->manager;
    if (!Battlefield::inMineRound() || manager.AllowLeaveCameraView_Mine || !Camera::main()) return;

    const Rect view = Camera::main()->worldRect();
    const float wanted = manager.CameraViewMargin > 0 ? manager.CameraViewMargin : DefaultCameraViewMargin;
    Body& body = *unit_->rb;
    for (int axis : {0, 1}) {
        // A quarter of the view at most, so that in a small view the lower bound stays below the
        // upper one.
        const float margin = std::min(wanted, view.size()[axis] / 4);
        Vec2 inside = body.position();
        inside[axis] = std::clamp(inside[axis], view.min[axis] + margin, view.max[axis] - margin);
        if (inside == body.position()) continue;
        body.setPosition(inside);
        // Only the axis that was corrected loses its speed, so the unit can slide along the edge.
        // The smoothed velocity is cleared too, or it could push the unit out again.
        body.velocity[axis] = unit_->steering->autoSmoothVelocity[axis] = 0;
    }
}

} // namespace qv
