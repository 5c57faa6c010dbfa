#pragma once

#include "engine/render/painter.h"

#include <array>

namespace qv {

struct GlyphPage;

// A sprite's pixel is texel * color + texel.a * flash. A glyph's is flash * coverage, where coverage is
// distance * edge.x + edge.y, clamped, over its outline in color, whose coverage reaches further by the
// fraction of edge.x below 1/64 times 2048. A sprite over its grown silhouette has a negative edge.x: the
// silhouette is texel.a * color, and over it lies the sprite's own texel at (-edge.x, edge.y), times
// (flash.a, flash.a, flash.a, 1) plus its alpha times flash's colour. Colours are premultiplied, so an alpha
// of 0 adds light.
struct Vertex {
    // -1..1 across the target.
    Vec2 position;
    Vec2 uv;
    // For a sprite x is 0, and y is 1 when it lies on the batch's second page; over its copy, see above.
    Vec2 edge{0};
    std::array<std::uint8_t, 4> color{}, flash{};
};

// A run of quads that one draw call covers.
struct Batch {
    static constexpr int none = -1;
    // What 16-bit indices can reach.
    static constexpr int maxQuads = 16384;
    // Sprite pages from here on are render textures, not atlas pages.
    static constexpr int firstTargetPage = 1 << 20;

    int firstQuad = 0, quadCount = 0;
    int spritePage = none, secondSpritePage = none, glyphPage = none;
    // Whether any of its quads is a sprite over its grown copy, which takes a second fetch of the sprite
    // page.
    bool copies = false;
};

struct Painter::Data {
    using Quad = std::array<Vertex, 4>;

    Vec2 pixelSize{1};
    float pixelsPerUnit = 1;
    std::vector<Quad> quads;
    std::vector<Batch> batches;
    // What the batches' glyph pages index.
    std::vector<std::shared_ptr<const GlyphPage>> glyphPages;

    // From the view's units to -1..1.
    Affine projection;
    // In -1..1.
    std::optional<Rect> clip, shown;
    // In -1..1: what something drawn later surely paints over opaque, at most 64 rectangles, of which those
    // whose bit is set in `hiddenLive` still hide.
    std::vector<Rect> hidden;
    std::uint64_t hiddenLive = 0;
    // The columns and rows of the grid that finds them.
    static constexpr int hiddenCells = 16;

    // Pictures drawn into their render textures before this frame, in order.
    struct Pass {
        int page;
        std::shared_ptr<const Painter> painter;
    };
    std::vector<Pass> passes;

    // About how many pixels a unit spans under a transform onto the target.
    float pixelScale(const Affine& toTarget) const {
        const Vec2 half = pixelSize / 2.f;
        return std::sqrt(length(toTarget.xAxis * half) * length(toTarget.yAxis * half));
    }

    // Corners go round the quad; a triangle repeats its last. What cannot be seen is dropped.
    void add(const Quad& quad, int spritePage, int glyphPage);
    // Sets `hidden` to the first of these that it holds, taken to -1..1, all live.
    void hide(std::span<const Rect> covers, const Affine& toTarget);

private:
    // Appends it, or where that pays, the pieces of it that the hidden rectangles leave showing. A quad that
    // a cut made may lie off the axes by a rounding error.
    void place(const Quad& quad, const Rect& bounds, int spritePage, int glyphPage, bool fromCut);
    void cutAround(const Quad& quad, const Rect& bounds, int spritePage, int glyphPage);
    void append(const Quad& quad, int spritePage, int glyphPage);
    // A bit for each of `hidden` that may reach into `bounds`.
    std::uint64_t hiddenNear(const Rect& bounds) const;

    // For each cell of a grid over the target, a bit for each of `hidden` that reaches into it, so that most
    // quads look at none of them.
    std::array<std::uint64_t, hiddenCells * hiddenCells> hiddenIn_{};

    // Scratch for place().
    std::vector<Rect> overlaps_;
    std::vector<float> edges_;
    std::vector<std::pair<float, float>> spans_;
    std::vector<Rect> pieces_;
};

Rect boundsOf(const Painter::Data::Quad& quad);
std::array<std::uint8_t, 4> premultipliedBytes(const Color& color);

} // namespace qv
