#include "engine/render/painter_data.h"

namespace qv {
namespace {

// A second sprite page makes every pixel of its batch dearer, so only a frame that keeps changing pages (a
// grid of portraits on cards) gets one, after this many batches.
constexpr size_t cheapBatches = 16;

// Each side of the clip can add one corner to a convex quad, and two to a twisted one.
struct Polygon {
    std::array<Vertex, 16> corners;
    int count = 0;

    void add(const Vertex& corner) {
        if (count < std::ssize(corners)) corners[count++] = corner;
    }
};

Vertex between(const Vertex& from, const Vertex& to, float t) {
    Vertex vertex{lerp(from.position, to.position, t), lerp(from.uv, to.uv, t), lerp(from.edge, to.edge, t)};
    for (int i = 0; i < 4; ++i) {
        vertex.color[i] = static_cast<std::uint8_t>(lerp<float>(from.color[i], to.color[i], t) + 0.5f);
        vertex.flash[i] = static_cast<std::uint8_t>(lerp<float>(from.flash[i], to.flash[i], t) + 0.5f);
    }
    return vertex;
}

// Keeps the side of `limit` that `sign` points to.
Polygon cut(const Polygon& polygon, int axis, float limit, float sign) {
    Polygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        const Vertex &from = polygon.corners[i], &to = polygon.corners[(i + 1) % polygon.count];
        const float a = (from.position[axis] - limit) * sign, b = (to.position[axis] - limit) * sign;
        if (a >= 0) kept.add(from);
        if ((a >= 0) != (b >= 0)) kept.add(between(from, to, a / (a - b)));
    }
    return kept;
}

bool canShare(int batchPage, int page) {
    return batchPage == page || batchPage == Batch::none || page == Batch::none;
}

bool accepts(const Batch& batch, int spritePage, int glyphPage, bool twoPages) {
    return batch.quadCount < Batch::maxQuads && canShare(batch.glyphPage, glyphPage) &&
           (canShare(batch.spritePage, spritePage) ||
            (twoPages && canShare(batch.secondSpritePage, spritePage)));
}

// Whether any cut of it looks the same over what is left: the quad is in one colour and its texture and edge
// follow its corners evenly (as over a parallelogram, or a polygon's part that keeps the whole's mapping), so
// that neither of its triangles' diagonals shows.
bool cutsEvenly(const Painter::Data::Quad& quad) {
    const auto same = [](const Vertex& a, const Vertex& b) {
        return a.color == b.color && a.flash == b.flash;
    };
    const auto& [a, b, c, d] = quad;
    if (!same(a, b) || !same(a, c) || !same(a, d)) return false;
    const auto near = [](Vec2 gap, float size) {
        return std::abs(gap.x) <= size * 1e-5f && std::abs(gap.y) <= size * 1e-5f;
    };
    const Rect bounds = boundsOf(quad);
    const float size = std::max(bounds.size().x, bounds.size().y);
    if (near((a.position + c.position) - (b.position + d.position), size))
        return near((a.uv + c.uv) - (b.uv + d.uv), 1) && near((a.edge + c.edge) - (b.edge + d.edge), 1);
    // Otherwise the last corner's texture and edge must be where the first three's mapping puts them. A
    // triangle is left whole, as a mesh's are.
    if (d.position == c.position) return false;
    const Vec2 ab = b.position - a.position, ac = c.position - a.position, ad = d.position - a.position;
    const float turn = ab.x * ac.y - ab.y * ac.x;
    if (!(std::abs(turn) > size * size * 1e-3f)) return false;
    const float s = (ad.x * ac.y - ad.y * ac.x) / turn, t = (ab.x * ad.y - ab.y * ad.x) / turn;
    const auto mapped = [&](Vec2 Vertex::*field) {
        return a.*field + (b.*field - a.*field) * s + (c.*field - a.*field) * t;
    };
    return near(mapped(&Vertex::uv) - d.uv, 1) && near(mapped(&Vertex::edge) - d.edge, 1);
}

} // namespace

void Painter::Data::add(const Quad& quad, int spritePage, int glyphPage) {
    const Rect bounds = boundsOf(quad);
    if (hidden && bounds.intersection(*hidden) == bounds) return;
    const Rect target = shown.value_or(Rect{Vec2(-1), Vec2(1)}).intersection({Vec2(-1), Vec2(1)});
    const Rect limit = clip ? (shown ? clip->intersection(*shown) : *clip) : target;
    const Rect visible = bounds.intersection(limit);
    if (visible.empty()) return;
    if (visible == bounds) return append(quad, spritePage, glyphPage);
    // What lies past the target's edge, or under what is drawn later, shows nothing, so it is left out where
    // that costs no more corners.
    if (!clip && !cutsEvenly(quad)) return append(quad, spritePage, glyphPage);

    Polygon polygon;
    for (const Vertex& corner : quad) polygon.add(corner);
    for (int axis : {0, 1}) polygon = cut(cut(polygon, axis, limit.min[axis], 1), axis, limit.max[axis], -1);
    if (!clip && polygon.count > 4) return append(quad, spritePage, glyphPage);
    const auto& corners = polygon.corners;
    for (int i = 1; i + 1 < polygon.count; i += 2)
        append({corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, polygon.count - 1)]},
               spritePage, glyphPage);
}

void Painter::Data::append(const Quad& quad, int spritePage, int glyphPage) {
    // A sprite over its copy keeps its own place in the edge, so it can't be marked for the second page.
    const bool over = quad[0].edge.x < 0;
    if (batches.empty() ||
        !accepts(batches.back(), spritePage, glyphPage, batches.size() > cheapBatches && !over))
        batches.push_back({.firstQuad = static_cast<int>(quads.size())});
    Batch& batch = batches.back();
    ++batch.quadCount;
    quads.push_back(quad);
    batch.glyphPage = std::max(batch.glyphPage, glyphPage);
    if (canShare(batch.spritePage, spritePage)) {
        batch.spritePage = std::max(batch.spritePage, spritePage);
    } else {
        batch.secondSpritePage = spritePage;
        for (Vertex& corner : quads.back()) corner.edge.y = 1;
    }
}

Rect boundsOf(const Painter::Data::Quad& quad) {
    const auto span = [&](int axis) {
        const float a = quad[0].position[axis], b = quad[1].position[axis];
        const float c = quad[2].position[axis], d = quad[3].position[axis];
        return std::pair(std::min(std::min(std::min(a, b), c), d), std::max(std::max(std::max(a, b), c), d));
    };
    const auto [left, right] = span(0);
    const auto [bottom, top] = span(1);
    return {{left, bottom}, {right, top}};
}

std::array<std::uint8_t, 4> premultipliedBytes(const Color& color) {
    const float alpha = clamp01(color.a) * 255;
    const auto byte = [&](float share) { return static_cast<std::uint8_t>(clamp01(share) * alpha + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

} // namespace qv
