#pragma once

#include "engine/scene/geometry.h"

#include <array>

namespace qv {

// Everything within `radius` of the convex hull of the points: one point makes a circle, two an edge.
struct Shape {
    static constexpr int maxPoints = 8;

    struct Impact {
        float distance = 0;
        Vec2 point{0}, normal{0};
    };

    int count = 1;
    float radius = 0;
    std::array<Vec2, maxPoints> points{};

    static Shape circle(Vec2 center, float radius) { return {1, radius, {center}}; }

    Shape transformed(const Affine& transform) const;
    Rect bounds() const;
    // The point itself when it lies inside.
    Vec2 closestPoint(Vec2 point) const;
    bool overlaps(const Shape& other) const;
    // Where a circle (or with radius 0, a ray) that moves along a unit direction first touches the shape.
    std::optional<Impact> sweep(Vec2 origin, float sweptRadius, Vec2 heading, float range) const;
};

} // namespace qv
