/*
 * Draws a rounded outline as a strip of triangles and builds two effects on it. RoundedRing::draw
 * samples the border, lays four vertices across the stroke at each sample and asks colorAt for the
 * colour there. UIRingRunner overrides colorAt to light stretches around a phase that onUpdate
 * advances. UIStrokeRipple instead rents plain rings from a pool and gives each wave a tween that
 * grows and fades its ring.
 */
#include "game/ui/stroke_rings.h"

#include "engine/render/painter.h"
#include "engine/ui/layout.h"

#include <array>

namespace qv {

REGISTER_COMPONENT(RoundedRing)
REGISTER_COMPONENT(UIRingRunner)
REGISTER_COMPONENT(UIStrokeRipple)

namespace {

// `outward` is the unit normal at the point, along which draw offsets the edges of the stroke.
struct OutlinePoint {
    Vec2 position, outward;
};

// Clockwise and closed. The sides are divided too, so that a colour can change along them.
std::vector<OutlinePoint> roundedOutline(const Rect& rect, float radius) {
    constexpr int cornerSteps = 6, sideSteps = 10;
    const Rect core{rect.min + radius, rect.max - radius};
    const std::array centres{core.at({0, 1}), core.at({1, 1}), core.at({1, 0}), core.at({0, 0})};

    std::vector<OutlinePoint> points;
    for (int corner = 0; corner < 4; ++corner) {
        Vec2 outward{0};
        for (int i = 0; i <= cornerSteps; ++i) {
            // Each corner sweeps 90 degrees clockwise: the first from 180 to 90, the second from
            // 90 to 0.
            outward = direction(180 - 90 * (corner + static_cast<float>(i) / cornerSteps));
            points.push_back({centres[corner] + outward * radius, outward});
        }
        // Leaves out both ends of the side, which the two corner arcs supply.
        for (int i = 1; i < sideSteps; ++i) {
            const Vec2 centre =
                lerp(centres[corner], centres[(corner + 1) % 4], static_cast<float>(i) / sideSteps);
            points.push_back({centre + outward * radius, outward});
        }
    }
    // Repeating the first point closes the strip: 4 * (7 + 9) + 1 = 65 points.
    points.push_back(points.front());
    return points;
}

} // namespace

void RoundedRing::draw(Painter& painter, const Affine& transform, float opacity) {
    const Rect rect{node().rect().min + std::max(inset, 0.f), node().rect().max - std::max(inset, 0.f)};
    if (rect.empty()) return;
    const float radius =
        std::clamp(cornerRadius - std::max(inset, 0.f), 0.f, std::min(rect.size().x, rect.size().y) / 2);
    // The corners take 8 radii off the straight sides and add one full circle. For 100 by 60 with
    // a radius of 10 this is 320 - 17.2, about 302.8.
    const float perimeter = 2 * (rect.size().x + rect.size().y) + (2 * pi - 8) * radius;
    // The enum's order matters here: Inside, Center and Outside count as 0, 1 and 2, so a
    // thickness of 4 spans -4 to 0, -2 to 2 or 0 to 4.
    const float outer = thickness * static_cast<float>(align) / 2, inner = outer - thickness;
    // The first and last offsets get zero alpha below, so the stroke fades out over `softness` on
    // both sides.
    const std::array offsets{inner - softness, inner, outer, outer + softness};

    const std::vector<OutlinePoint> points = roundedOutline(rect, radius);
    std::vector<MeshVertex> mesh;
    std::array<MeshVertex, 4> behind, across;
    float travelled = 0;
    for (size_t i = 0; i < points.size(); ++i, behind = across) {
        if (i > 0) travelled += distance(points[i - 1].position, points[i].position);
        const Color tint = colorAt(travelled / perimeter, perimeter);
        for (size_t k = 0; k < 4; ++k)
            across[k] = {points[i].position + points[i].outward * offsets[k], Vec2(0.5f),
                         tint.withAlpha(k == 1 || k == 2 ? tint.a * opacity : 0)};
        // Skips a piece that is transparent at both ends, such as the dark stretch behind a runner
        // with a baseAlpha of 0.
        if (i == 0 || behind[1].color.a + across[1].color.a <= 0) continue;
        for (size_t k = 0; k < 3; ++k)
            mesh.insert(mesh.end(),
                        {behind[k], behind[k + 1], across[k + 1], behind[k], across[k + 1], across[k]});
    }
    painter.triangles({}, transform, mesh);
}

void UIRingRunner::onEnable() {
    phase_ = 0;
    if (logDiagnostics)
        logInfo("[UIRingRunner] {}: {} x {} at scale {}, radius {}, thickness {}, {}", node().path(),
                node().size().x, node().size().y, node().worldScale().x, cornerRadius, thickness,
                enumName(align));
}

void UIRingRunner::onUpdate() {
    phase_ = std::fmod(phase_ + revolutionsPerSecond * Time::unscaledDelta(), 1.f);
}

Color UIRingRunner::colorAt(float along, float perimeter) const {
    if (debugView == DebugView::BandOnly) return color;
    if (debugView == DebugView::PerimeterT) return {along, along, along, 1};
    const auto count = static_cast<float>(std::max(runnerCount, 1));
    // The distance to the nearest of the evenly spaced runners, measured across the seam too. With
    // one runner at phase 0.9, a point at 0.1 gives remainder(-0.8, 1) = 0.2 of the perimeter.
    const float fromRunner = std::abs(std::remainder(along - phase_, 1 / count)) * perimeter;
    const float reach = segmentLength * perimeter / 2;
    // The fade is held to half the segment, so that its middle still reaches full light when
    // edgeSoft is longer than that.
    const float light = smoothstep((reach - fromRunner) / std::max(std::min(edgeSoft, reach), 1e-4f));
    return color.withAlpha(color.a * lerp(baseAlpha, 1.f, light));
}

void UIStrokeRipple::Play() {
    if (!live()) return;
    if (restartOnPlay) StopAll();
    for (int i = 0; i < waveCount; ++i) {
        Ring& ring = rentRing();
        // The callbacks hold the graphic and not the Ring, because pool_ may move its rings when a
        // later wave makes it grow.
        const Ref<RoundedRing> graphic = ring.graphic;
        ring.life = tween(*this, duration, [this, graphic](float age) { pose(*graphic, age); })
                        .ease(Ease::Linear)
                        .delay(waveInterval * static_cast<float>(i))
                        .unscaled()
                        .onComplete([graphic] { setActive(graphic, false); });
    }
}

void UIStrokeRipple::StopAll() {
    for (const Ring& ring : pool_) {
        ring.life.kill();
        setActive(ring.graphic, false);
    }
}

void UIStrokeRipple::onPointerDown(const PointerEvent&) {
    if (playOnPointerDown) Play();
}

UIStrokeRipple::Ring& UIStrokeRipple::rentRing() {
    // A ring counts as taken for as long as its tween is active.
    for (Ring& ring : pool_)
        if (!ring.life.active()) return ring;
    if (!container_) {
        container_ = &node().addChild("~StrokeRipples");
        // Keeps a layout on this node from arranging the container as one of its items.
        container_->add<IgnoreLayout>();
        container_->setSiblingIndex(0);
    }
    return pool_.emplace_back(Ring{&container_->addChild("Ring", false).add<RoundedRing>(), {}});
}

void UIStrokeRipple::pose(RoundedRing& ring, float age) const {
    const float growth = spread * growthCurve.evaluate(age);
    ring.node().setActive(true);
    ring.node().setSizeDelta(node().size() + 2 * growth);
    ring.color = color.withAlpha(color.a * clamp01(fadeCurve.evaluate(age)));
    // Each side moves out by `growth`, and the radius with it, which keeps the ring parallel to
    // the node's outline. At a growth of 10, 100 by 60 with a radius of 18 becomes 120 by 80 with
    // 28.
    ring.cornerRadius = cornerRadius + growth;
    ring.thickness = strokeWidth;
    ring.softness = softness;
}

} // namespace qv
