#include "engine/render/painter_data.h"

#include <bit>

namespace qv {
namespace {

// A second sprite page makes every pixel of its batch dearer, so only a frame that keeps changing pages (a
// grid of portraits on cards) gets one, after this many batches.
constexpr size_t cheapBatches = 16;

// What the corners of one more quad cost, in pixels of fill: a quad is cut around what is hidden only where
// that leaves out more than this for each piece it adds.
constexpr float pieceCost = 256;
// Smaller quads are never cut, so most quads cost nothing more to place.
constexpr float largeQuad = 16 * pieceCost;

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

// Which corners of `bounds` the quad's lie on, as (right, high) pairs, when its sides run along the axes up
// to rounding (the corners that a cut adds are interpolated).
std::optional<std::array<std::pair<bool, bool>, 4>> uprightCorners(const Painter::Data::Quad& quad,
                                                                   const Rect& bounds) {
    const float slack = std::max(bounds.size().x, bounds.size().y) * 1e-5f;
    std::array<std::pair<bool, bool>, 4> corners;
    int seen = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = quad[i].position;
        const auto side = [&](float value, float min, float max) -> std::optional<bool> {
            if (std::abs(value - min) <= slack) return false;
            if (std::abs(value - max) <= slack) return true;
            return {};
        };
        const auto right = side(at.x, bounds.min.x, bounds.max.x),
                   high = side(at.y, bounds.min.y, bounds.max.y);
        if (!right || !high) return {};
        corners[i] = {*right, *high};
        seen |= 1 << (*right + 2 * *high);
    }
    if (seen != 15) return {};
    return corners;
}

// The hidden grid's column or row at `at` in -1..1, the edges' beyond.
int hiddenCell(float at) {
    constexpr int cells = Painter::Data::hiddenCells;
    const float cell = (at + 1) * (cells / 2.f);
    return cell > 0 ? (cell < cells - 1 ? static_cast<int>(cell) : cells - 1) : 0;
}

} // namespace

// Only a large upright quad is looked at, so most quads cost nothing more. The corners that a cut adds are
// interpolated, and so may lie off the axes by a rounding error.
inline void Painter::Data::place(const Quad& quad, const Rect& bounds, int spritePage, int glyphPage,
                                 bool fromCut) {
    const Vec2 size = bounds.size();
    if (hiddenLive && size.x * size.y * (pixelSize.x * pixelSize.y * 0.25f) > largeQuad) {
        const auto& [a, b, c, d] = quad;
        if (fromCut || (a.position.y == b.position.y && c.position.y == d.position.y) ||
            (a.position.x == b.position.x && c.position.x == d.position.x))
            return cutAround(quad, bounds, spritePage, glyphPage);
    }
    append(quad, spritePage, glyphPage);
}

void Painter::Data::add(const Quad& quad, int spritePage, int glyphPage) {
    const Rect bounds = boundsOf(quad);
    if (hiddenLive) {
        // What holds the quad holds its middle.
        const Vec2 middle = bounds.center();
        const std::uint64_t near = hiddenIn_[hiddenCell(middle.y) * hiddenCells + hiddenCell(middle.x)];
        for (std::uint64_t bits = near & hiddenLive; bits; bits &= bits - 1)
            if (bounds.intersection(hidden[std::countr_zero(bits)]) == bounds) return;
    }
    const Rect target = shown.value_or(Rect{Vec2(-1), Vec2(1)}).intersection({Vec2(-1), Vec2(1)});
    const Rect limit = clip ? (shown ? clip->intersection(*shown) : *clip) : target;
    const Rect visible = bounds.intersection(limit);
    if (visible.empty()) return;
    if (visible == bounds) return place(quad, bounds, spritePage, glyphPage, false);
    // What lies past the target's edge, or under what is drawn later, shows nothing, so it is left out where
    // that costs no more corners.
    if (!clip && !cutsEvenly(quad)) return place(quad, bounds, spritePage, glyphPage, false);

    Polygon polygon;
    for (const Vertex& corner : quad) polygon.add(corner);
    for (int axis : {0, 1}) polygon = cut(cut(polygon, axis, limit.min[axis], 1), axis, limit.max[axis], -1);
    if (!clip && polygon.count > 4) return place(quad, bounds, spritePage, glyphPage, false);
    const auto& corners = polygon.corners;
    for (int i = 1; i + 1 < polygon.count; i += 2) {
        const Quad piece{corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, polygon.count - 1)]};
        place(piece, boundsOf(piece), spritePage, glyphPage, true);
    }
}

void Painter::Data::hide(std::span<const Rect> covers, const Affine& toTarget) {
    if (!hidden.empty()) hiddenIn_.fill(0);
    hidden.clear();
    for (const Rect& cover : covers.first(std::min<size_t>(covers.size(), 64)))
        hidden.push_back({toTarget.point(cover.min), toTarget.point(cover.max)});
    hiddenLive = hidden.size() < 64 ? (std::uint64_t(1) << hidden.size()) - 1 : ~std::uint64_t(0);
    for (size_t i = 0; i < hidden.size(); ++i) {
        const Rect& cover = hidden[i];
        for (int y = hiddenCell(cover.min.y); y <= hiddenCell(cover.max.y); ++y)
            for (int x = hiddenCell(cover.min.x); x <= hiddenCell(cover.max.x); ++x)
                hiddenIn_[y * hiddenCells + x] |= std::uint64_t(1) << i;
    }
}

std::uint64_t Painter::Data::hiddenNear(const Rect& bounds) const {
    std::uint64_t near = 0;
    for (int y = hiddenCell(bounds.min.y); y <= hiddenCell(bounds.max.y); ++y)
        for (int x = hiddenCell(bounds.min.x); x <= hiddenCell(bounds.max.x); ++x)
            near |= hiddenIn_[y * hiddenCells + x];
    return near;
}

void Painter::Data::cutAround(const Quad& quad, const Rect& bounds, int spritePage, int glyphPage) {
    const Vec2 perUnit = pixelSize * 0.5f;
    const auto pixels = [&](const Rect& rect) {
        const Vec2 size = rect.size() * perUnit;
        return size.x * size.y;
    };
    overlaps_.clear();
    for (std::uint64_t bits = hiddenNear(bounds) & hiddenLive; bits; bits &= bits - 1) {
        const Rect overlap = hidden[std::countr_zero(bits)].intersection(bounds);
        if (!overlap.empty() && pixels(overlap) > pieceCost) overlaps_.push_back(overlap);
    }
    if (overlaps_.empty() || bounds.empty()) return append(quad, spritePage, glyphPage);
    const auto corners = uprightCorners(quad, bounds);
    if (!corners || !cutsEvenly(quad)) return append(quad, spritePage, glyphPage);

    // Bands between every bottom and top, each keeping the spans that no cover crosses whole; a band keeps
    // the same pieces as the one below it where its spans are the same. The pieces' edges are the quad's and
    // the covers' own, so that neighbours share them exactly and no pixel is drawn twice or missed.
    edges_.assign({bounds.min.y, bounds.max.y});
    for (const Rect& overlap : overlaps_) {
        edges_.push_back(overlap.min.y);
        edges_.push_back(overlap.max.y);
    }
    std::ranges::sort(edges_);
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    pieces_.clear();
    size_t below = 0, belowCount = 0;
    for (size_t band = 0; band + 1 < edges_.size(); ++band) {
        const float bottom = edges_[band], top = edges_[band + 1];
        spans_.clear();
        for (const Rect& overlap : overlaps_)
            if (overlap.min.y <= bottom && overlap.max.y >= top)
                spans_.emplace_back(overlap.min.x, overlap.max.x);
        std::ranges::sort(spans_);
        const size_t first = pieces_.size();
        float from = bounds.min.x;
        for (const auto& [left, right] : spans_) {
            if (left > from) pieces_.push_back({{from, bottom}, {left, top}});
            from = std::max(from, right);
        }
        if (from < bounds.max.x) pieces_.push_back({{from, bottom}, {bounds.max.x, top}});
        const size_t count = pieces_.size() - first;
        const bool same =
            band > 0 && count == belowCount &&
            std::equal(pieces_.begin() + first, pieces_.end(), pieces_.begin() + below,
                       [](const Rect& a, const Rect& b) { return a.min.x == b.min.x && a.max.x == b.max.x; });
        if (same) {
            for (size_t i = below; i < first; ++i) pieces_[i].max.y = top;
            pieces_.resize(first);
        } else {
            below = first;
            belowCount = count;
        }
    }
    float kept = 0;
    for (const Rect& piece : pieces_) kept += pixels(piece);
    const float pieces = static_cast<float>(pieces_.size());
    if (pixels(bounds) - kept <= pieceCost * (pieces - 1)) return append(quad, spritePage, glyphPage);

    // Each piece's corners in the quad's own order, with the quad's texture and edge where they lie.
    std::array<const Vertex*, 4> at{};
    for (int i = 0; i < 4; ++i) at[(*corners)[i].first + 2 * (*corners)[i].second] = &quad[i];
    const auto inside = [&](Vec2 position) {
        const Vec2 t = (position - bounds.min) / bounds.size();
        Vertex vertex = quad[0];
        vertex.position = position;
        vertex.uv = lerp(lerp(at[0]->uv, at[1]->uv, t.x), lerp(at[2]->uv, at[3]->uv, t.x), t.y);
        vertex.edge = lerp(lerp(at[0]->edge, at[1]->edge, t.x), lerp(at[2]->edge, at[3]->edge, t.x), t.y);
        return vertex;
    };
    for (const Rect& piece : pieces_) {
        Quad part;
        for (int i = 0; i < 4; ++i) {
            const auto [right, high] = (*corners)[i];
            part[i] = inside({right ? piece.max.x : piece.min.x, high ? piece.max.y : piece.min.y});
        }
        append(part, spritePage, glyphPage);
    }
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
    batch.copies |= over;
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
