#pragma once

#include "engine/assets/sprite.h"

#include <memory>
#include <span>

namespace qv {

class TextLayout;

struct Paint {
    // Multiplies the sprite.
    Color color;
    // Replaces the sprite's colour by the share in its alpha: a hit flash, or at 1 a silhouette.
    Color flash{1, 1, 1, 0};
    bool additive = false;
};

// A paint's colours as the painter's vertices carry them. A renderer whose paint seldom changes keeps one, so
// that they are worked out again only when it does.
class Ink {
public:
    // For `paint`: the last colours when it is the same as last time.
    const Ink& of(const Paint& paint);

    std::array<std::uint8_t, 4> color{}, flash{};

private:
    // The paint they were worked out for, field by field, so that the flags share no padding.
    Color paintColor_, paintFlash_;
    bool additive_ = false, known_ = false;
};

struct TextPaint {
    Color color;
    // In the layout's units, outside the glyph.
    float outline = 0;
    Color outlineColor = Color::rgb(0x2b2140);
    // How far a copy in the outline's colour is dropped below the text.
    float shadow = 0;
    // Multiplies everything: glyphs, outline and inline sprites.
    float opacity = 1;
};

// How a partly filled sprite grows. Radial goes clockwise from the top.
enum class Fill : std::uint8_t { None, Right, Left, Up, Down, Radial };
ENUM_NAMES(Fill, None, Right, Left, Up, Down, Radial)

struct PlacedText {
    const TextLayout* layout;
    Affine transform;
};

// A copy of a sprite drawn under it, usually as an outline: its rectangle grown `scale` times about the
// origin, under a transform of its own.
struct SpriteCopy {
    Affine transform;
    float scale = 1;
    Paint paint;
};

struct MeshVertex {
    Vec2 position{0};
    // Fractions of the sprite, from its bottom left.
    Vec2 uv{0.5f};
    Color color;
};

// Collects one frame's triangles, back to front, in batches. Plain data: it needs no graphics context.
class Painter {
public:
    Painter();
    ~Painter();

    // Empties it for a target of that many pixels, on which a design unit of a sprite is about
    // `pixelsPerUnit`.
    void begin(Vec2 pixelSize, float pixelsPerUnit = 1);
    // The part of the plane that fills the target, for whatever is drawn next.
    void setView(const Rect& view);
    // In the view's units. Cuts the geometry, so it never breaks a batch.
    void setClip(const std::optional<Rect>& clip);
    // In the view's units: the part of the target where what is drawn next will show, the rest being
    // covered later. What lies wholly outside it is left out, and the rest is cut to it where that takes no
    // more corners. The whole target by default.
    void setShown(const std::optional<Rect>& shown);
    // In the view's units: parts of the target that something drawn later surely paints over opaque. What
    // lies wholly inside one is left out, and an upright quad in one colour whose texture follows its corners
    // evenly is cut around them where that leaves out more than its new corners cost. None by default.
    void setHidden(std::span<const Rect> hidden);
    // Stops hiding the first `count` of them, once what paints them over is drawn. Only the first 64 hide.
    void revealHidden(size_t count);

    // `rect` receives the whole sprite, trimmed margins included, and is then transformed.
    void sprite(Sprite sprite, const Affine& transform, const Rect& rect, const Paint& paint = {});
    // The same, with the paint's colours kept in `ink`.
    void sprite(Sprite sprite, const Affine& transform, const Rect& rect, const Paint& paint, Ink& ink);
    // Draws `under` and then the sprite over it. That takes one quad when the copy is a silhouette (its
    // flash is whole), the sprite is painted white, flashing or not, and the copy's rim stays within the
    // sprite's clearance on its page.
    void spriteOver(const SpriteCopy& under, Sprite sprite, const Affine& transform, const Rect& rect,
                    const Paint& paint = {});
    // The same, with the copy's colours kept in `underInk` and the sprite's in `ink`.
    void spriteOver(const SpriteCopy& under, Sprite sprite, const Affine& transform, const Rect& rect,
                    const Paint& paint, Ink& underInk, Ink& ink);
    // Borders keep their size times `borderScale`, and shrink when the rectangle is too small for them.
    void sliced(Sprite sprite, const Affine& transform, const Rect& rect, const Paint& paint = {},
                float borderScale = 1);
    void filled(Sprite sprite, const Affine& transform, const Rect& rect, Fill fill, float amount,
                const Paint& paint = {});
    // Three vertices a triangle. An empty sprite draws plain colour.
    void triangles(Sprite sprite, const Affine& transform, std::span<const MeshVertex> vertices,
                   const Paint& paint = {});
    void text(const TextLayout& layout, const Affine& transform, const TextPaint& paint);
    // Draws these as one text: every shadow under every outline, and every outline under every glyph.
    void texts(std::span<const PlacedText> texts, const TextPaint& paint);

    // Has `picture` drawn into the render texture `page` before this painter's own batches.
    void drawFirst(int page, std::shared_ptr<const Painter> picture);

    int batchCount() const;
    // About how many of the target's pixels one unit under `transform` spans.
    float pixelScale(const Affine& transform) const;

    struct Data;
    const Data& data() const { return *data_; }

private:
    std::unique_ptr<Data> data_;
};

} // namespace qv
