/*
 * Does the geometry of rounded convex shapes with Box2D's distance and ray routines, without
 * needing a physics world. Overlap and closest point go through gapBetween, which measures between
 * rounded surfaces; sweep casts a ray against a grown outline and keeps the first piece hit. All
 * work in the coordinates of the shape's own points.
 */
#include "engine/physics/shape.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>

namespace qv {
namespace {

constexpr float touchTolerance = 1e-4f;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

b2Transform identity() {
    b2Transform transform;
    transform.SetIdentity();
    return transform;
}

struct Hull {
    explicit Hull(const Shape& shape) {
        for (int i = 0; i < shape.count; ++i) points[i] = toB2(shape.points[i]);
        proxy.Set(points, shape.count, shape.radius);
    }
    // The proxy points into this object's own `points`, so a copy would refer to the array of the
    // original.
    Hull(const Hull&) = delete;

    b2Vec2 points[Shape::maxPoints];
    b2DistanceProxy proxy;
};

b2DistanceOutput gapBetween(const Shape& a, const Shape& b) {
    const Hull hullA(a), hullB(b);
    // The last argument makes Box2D count the radii: the distance runs between the rounded
    // surfaces and is 0 when they overlap.
    const b2DistanceInput input{hullA.proxy, hullB.proxy, identity(), identity(), true};
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output;
}

// Whether a circle lies so far outside a shape's bounds that it cannot touch the shape: cheaper to see than
// their distance, and true of most casts from outside a polygon or an edge.
bool farOutside(const Rect& bounds, Vec2 center, float radius) {
    // The margin exceeds the tolerance that overlaps allows, so this shortcut cannot reject a
    // circle that overlaps would accept.
    const float reach = radius + 10 * touchTolerance;
    return center.x < bounds.min.x - reach || center.x > bounds.max.x + reach ||
           center.y < bounds.min.y - reach || center.y > bounds.max.y + reach;
}

// Keeps the nearest of the pieces that a ray is cast against.
struct RayProbe {
    b2RayCastInput ray;
    std::optional<b2RayCastOutput> nearest;

    void against(const b2Shape& piece) {
        b2RayCastOutput output;
        if (!piece.RayCast(&output, ray, identity(), 0)) return;
        nearest = output;
        // Shortening the ray makes Box2D ignore later pieces that are farther away: after a hit at
        // 0.6, one at 0.8 is no longer reported.
        ray.maxFraction = output.fraction;
    }
    void againstCircle(Vec2 center, float radius) {
        b2CircleShape circle;
        circle.m_p = toB2(center);
        circle.m_radius = radius;
        against(circle);
    }
    void againstEdge(Vec2 from, Vec2 to) {
        b2EdgeShape edge;
        edge.SetTwoSided(toB2(from), toB2(to));
        against(edge);
    }
};

} // namespace

Shape Shape::transformed(const Affine& transform) const {
    Shape result = *this;
    for (int i = 0; i < count; ++i) result.points[i] = transform.point(points[i]);
    // A circle cannot become an ellipse here, so uneven scaling takes the larger factor: radius 1
    // scaled by 2 and 3 becomes 3.
    result.radius *= std::sqrt(std::max(lengthSquared(transform.xAxis), lengthSquared(transform.yAxis)));
    return result;
}

Rect Shape::bounds() const {
    Rect box{points[0], points[0]};
    for (int i = 1; i < count; ++i) {
        for (int axis : {0, 1}) {
            box.min[axis] = std::min(box.min[axis], points[i][axis]);
            box.max[axis] = std::max(box.max[axis], points[i][axis]);
        }
    }
    return {box.min - radius, box.max + radius};
}

Vec2 Shape::closestPoint(Vec2 point) const {
    const b2DistanceOutput gap = gapBetween(*this, circle(point, 0));
    return gap.distance < touchTolerance ? point : Vec2(gap.pointA.x, gap.pointA.y);
}

bool Shape::overlaps(const Shape& other) const {
    // Two circles need only the distance between their centres; anything with more points needs
    // the full distance routine.
    if (count > 1 || other.count > 1) return gapBetween(*this, other).distance < touchTolerance;
    const float reach = radius + other.radius;
    return lengthSquared(points[0] - other.points[0]) <= reach * reach;
}

// A swept circle is a ray against the shape grown by its radius: round corners and edges moved outward.
std::optional<Shape::Impact> Shape::sweep(Vec2 origin, float sweptRadius, Vec2 heading, float range) const {
    // Starting in contact is settled first, as distance 0, so the ray below can assume that it
    // begins outside the grown shape.
    if (!(count > 1 && farOutside(bounds(), origin, sweptRadius)) && overlaps(circle(origin, sweptRadius)))
        return Impact{0, origin, -heading};
    const float grown = radius + sweptRadius;
    RayProbe probe{{toB2(origin), toB2(origin + heading * range), 1}};
    for (int i = 0; i < count; ++i) {
        // With nothing to grow by, the corners are already covered by the ends of the edges.
        if (grown > 0) probe.againstCircle(points[i], grown);
        if (count == 1) break;
        const Vec2 from = points[i], to = points[(i + 1) % count];
        // Edges are moved to both sides, so the winding of the points does not matter. The inner
        // copy lies within the grown shape, so the ray cannot meet it before the outline.
        const Vec2 side = perpendicular(normalized(to - from)) * grown;
        probe.againstEdge(from + side, to + side);
        if (grown > 0) probe.againstEdge(from - side, to - side);
    }
    if (!probe.nearest) return std::nullopt;
    const float travelled = probe.nearest->fraction * range;
    const Vec2 normal(probe.nearest->normal.x, probe.nearest->normal.y);
    // The ray follows the circle's centre, so the contact is one swept radius back along the
    // normal. A circle of radius 1 moving right from x = 0 toward one of radius 2 at x = 8 stops
    // at 8 - 3 = 5 and touches at 5 + 1 = 6.
    return Impact{travelled, origin + heading * travelled - normal * sweptRadius, normal};
}

} // namespace qv
