#pragma once

#include "engine/physics/layer.h"
#include "game/squad/battlefield.h"
#include "game/squad/unit.h"

namespace qv {

// Where a unit may be: between the edges of the road, and between its start line and the advance limit.
class UnitBand final : public UnitPart {
public:
    // Keeps its x, and is moved up or down into the band.
    Vec2 RoadPreferred(Vec2 goal, bool keepY = false) const;
    // In the unit's depth row, and no farther to the side than it looks ahead.
    Vec2 RoadPreferredInRow(Vec2 goal, Vec2 tangent = {1, 0}) const;

    Vec2 Clamp_MoveRange(Vec2 goal) const;
    void Enforce_MoveLimits() const;

private:
    struct Span {
        float floor, ceiling;
    };
    // The heights that the feet may take.
    struct Band {
        float center, half;

        float clamp(float y) const { return std::clamp(y, center - half, center + half); }
    };

    std::optional<Span> TryRoadSpan(float x, float fromY) const;
    std::optional<Span> probeRoadSpan(float x, float fromY) const;
    std::optional<Band> bandToward(float goalX) const;
    float probeX(float goalX, float lookahead) const;
    std::optional<RoadStretch> moveRange() const;
    void Enforce_CameraBounds() const;

    LayerMask RoadLayer, BoulderGroundLayer;
    bool ClampToBoulderFloor = false;
    // The top of the unit's collider above its feet.
    float WallTopExtent = 0;
    float RoadCenterWeight = 0.3f, RoadEdgeMargin = 0.5f, RoadLookahead = 6, RoadProbeDistance = 60;
    float UnarmedAdvanceRatio = 0.5f;
    FIELDS(RoadLayer, BoulderGroundLayer, ClampToBoulderFloor, WallTopExtent, RoadCenterWeight,
           RoadEdgeMargin, RoadLookahead, RoadProbeDistance, UnarmedAdvanceRatio)

    // The spans found in this frame and the last, by the exact place of the probe, and the settings that
    // they were found with: a unit that stands still finds the same again while the ground stays put.
    struct FoundSpan {
        Vec2 from;
        std::optional<Span> span;
    };
    struct SpanSettings {
        LayerMask road, ground;
        float distance;
        bool clamp;
        bool operator==(const SpanSettings&) const = default;
    };
    mutable std::vector<FoundSpan> spans_, lastSpans_;
    mutable std::optional<std::int64_t> spansFrame_;
    mutable std::optional<SpanSettings> spanSettings_;
};

} // namespace qv
