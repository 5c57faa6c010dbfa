#pragma once

#include "engine/scene/geometry.h"

namespace qv {

class Body;
enum class UI_type;

// The line from the house up the road. Progress is the distance along it.
struct RoadAxis {
    Vec2 base{0}, up{1, 0};

    float progress(Vec2 point) const { return dot(point - base, up); }
    Vec2 at(float progress) const { return base + up * progress; }
};

// Takes from a velocity whatever it has along the unit vector `outward`.
void dropOutward(Vec2& velocity, Vec2 outward);

// The part of the road between two progress values. The floor wins where they cross.
struct RoadStretch {
    RoadAxis axis;
    float floor = 0, limit = 0;

    Vec2 clamp(Vec2 point) const { return point - axis.up * excess(point); }
    // Puts a body that has left back on the bound, and takes the outward part from its velocity.
    // Returns the outward direction, or zero for a body that was inside.
    Vec2 hold(Body& body) const;

private:
    float excess(Vec2 point) const;
};

// Where and when the squad is fighting.
namespace Battlefield {

UI_type page();
// The Boss and Monster runs have no road.
bool isFlatMap();
bool inPlay();
bool inMineRound();
bool unitsPanicking();
// Empty on a flat map and without a road.
std::optional<RoadAxis> roadAxis();
// `margin` is a share of the view. True without a camera.
bool IsOnScreen(Vec2 point, float margin = 0.02f);
// The progress at which the road's axis leaves the camera's view; empty without a road or a camera.
std::optional<float> roadEndInView();

} // namespace Battlefield
} // namespace qv
