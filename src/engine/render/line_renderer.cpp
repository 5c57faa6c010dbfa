#include "engine/render/line_renderer.h"

#include "engine/render/painter.h"

namespace qv {
namespace {

constexpr int capSegments = 5;
constexpr double minSampleSeconds = 1 / 90.0;

// The two sides of the ribbon at one of its points.
struct Rung {
    MeshVertex left, right;
};

// A half disc that turns anticlockwise from `from` to `to`, as a fan from its hub. In plain colour all its
// corners look alike, so the fan starts at its first corner instead: one triangle fewer, and a quad less.
void addCap(std::vector<MeshVertex>& mesh, const MeshVertex& from, const MeshVertex& to, bool plain) {
    const MeshVertex hub{(from.position + to.position) * 0.5f, (from.uv + to.uv) * 0.5f, from.color};
    MeshVertex previous = from;
    for (int i = 1; i <= capSegments; ++i) {
        MeshVertex next = from;
        next.position = hub.position + rotated(from.position - hub.position, 180.f * i / capSegments);
        if (!plain)
            mesh.insert(mesh.end(), {hub, previous, next});
        else if (i > 1)
            mesh.insert(mesh.end(), {from, previous, next});
        previous = next;
    }
}

} // namespace

REGISTER_COMPONENT(LineRenderer)
REGISTER_COMPONENT(TrailRenderer)

void RibbonRenderer::drawRibbon(Painter& painter, const Affine& transform,
                                std::span<const Vec2> points) const {
    // Each point's step from the one before it, with its length and direction; none before the first point or
    // after the last.
    struct Step {
        float length;
        Vec2 heading;
    };
    static std::vector<Step> steps;
    steps.assign(1, {0, Vec2(0)});
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 step = points[i] - points[i - 1];
        steps.push_back({length(step), normalized(step)});
        total += steps.back().length;
    }
    if (!(total > 0)) return;
    steps.push_back({0, Vec2(0)});

    // Each rung with its share of the length.
    static std::vector<std::pair<Rung, float>> rungs;
    rungs.clear();
    float covered = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        covered += steps[i].length;
        const float along = covered / total;
        const Vec2 heading = normalized(steps[i].heading + steps[i + 1].heading);
        const Vec2 side = perpendicular(heading) * (lerp(startWidth, endWidth, along) / 2);
        const Color color = lerp(startColor, endColor, along);
        rungs.push_back(
            {{{points[i] + side, {along, 1}, color}, {points[i] - side, {along, 0}, color}}, along});
    }

    // Width and colour run evenly along the ribbon, so a rung that lies, within a 256th of a pixel, where its
    // neighbours would put it adds nothing but vertices, as long as what its corners carry runs evenly too: a
    // straight stretch then takes one quad. A corner's ink is its colour times its opacity, which does only
    // while one of the two stays put; a texture runs evenly across a ribbon only while its width does, and
    // only where none of it was trimmed away.
    const bool evenInk = startColor.withAlpha(1) == endColor.withAlpha(1) || startColor.a == endColor.a;
    const bool evenTexture =
        !sprite || (startWidth == endWidth && sprite->content == Rect{Vec2(0), sprite->size});
    const bool mergeable = evenInk && evenTexture;
    const float slack = 1 / (256 * painter.pixelScale(transform)), slackSquared = slack * slack;
    const auto between = [&](size_t from, size_t to) {
        const auto& [first, start] = rungs[from];
        const auto& [last, end] = rungs[to];
        if (!mergeable || !(end > start)) return false;
        for (size_t i = from + 1; i < to; ++i) {
            const auto& [rung, along] = rungs[i];
            const float share = (along - start) / (end - start);
            const auto fits = [&](const MeshVertex& corner, const MeshVertex& since,
                                  const MeshVertex& until) {
                return lengthSquared(corner.position - lerp(since.position, until.position, share)) <=
                       slackSquared;
            };
            if (!fits(rung.left, first.left, last.left) || !fits(rung.right, first.right, last.right))
                return false;
        }
        return true;
    };

    static std::vector<MeshVertex> mesh;
    mesh.clear();
    if (roundCaps) addCap(mesh, rungs.front().first.left, rungs.front().first.right, !sprite);
    for (size_t from = 0, to = 1; to < rungs.size(); ++to) {
        if (to + 1 < rungs.size() && between(from, to + 1)) continue;
        const Rung &last = rungs[from].first, &rung = rungs[to].first;
        mesh.insert(mesh.end(), {last.left, last.right, rung.right, last.left, rung.right, rung.left});
        from = to;
    }
    if (roundCaps) addCap(mesh, rungs.back().first.right, rungs.back().first.left, !sprite);
    painter.triangles(sprite, transform, mesh, {.additive = additive});
}

void LineRenderer::draw(Painter& painter) {
    drawRibbon(painter, worldSpace ? Affine() : node().worldTransform(), points);
}

void TrailRenderer::draw(Painter& painter) {
    static std::vector<Vec2> points;
    points.assign(1, node().worldPosition());
    for (auto sample = path_.rbegin(); sample != path_.rend(); ++sample)
        if (sample->position != points.back()) points.push_back(sample->position);
    drawRibbon(painter, {}, points);
}

void TrailRenderer::onEnable() {
    RibbonRenderer::onEnable();
    clear();
}

void TrailRenderer::onLateUpdate() {
    const double now = Time::time();
    if (!path_.empty() && now - path_.back().time < minSampleSeconds) return;
    std::erase_if(path_, [&](const Sample& sample) { return now - sample.time > time; });
    path_.push_back({node().worldPosition(), now});
}

} // namespace qv
