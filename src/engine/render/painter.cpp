/*
 * Turns drawing calls into quads of projected, premultiplied vertices, gathered in the painter's
 * data for a renderer to replay. begin() empties the last frame and sets a default view. Sprite
 * calls then go through a Stamp, which fits the untrimmed part of a sprite to its target, while
 * meshes are paired into quads directly. The view is multiplied in as things are drawn or set, so
 * setView() has to come before the drawing, clip, shown and hidden areas that rely on it.
 */
#include "engine/render/painter_data.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qv {
namespace {

// A vertex with the paint's colours and no place yet.
Vertex inked(const Color& color, const Paint& paint) {
    // The flash takes its share from the colour, and both are scaled by the opacity. At opacity
    // 0.5 and flash 0.25, the colour weighs 0.75 * 0.5 = 0.375 and the flash 0.125, together 0.5
    // again.
    const float flash = clamp01(paint.flash.a), own = 1 - flash;
    Vertex vertex{.color = premultipliedBytes({color.r * own, color.g * own, color.b * own, color.a})};
    if (flash > 0) vertex.flash = premultipliedBytes(paint.flash.withAlpha(flash * color.a));
    // This byte is no opacity: over() keeps the upper sprite's grey in it, and other quads leave
    // it 0.
    vertex.flash[3] = 0;
    // Cleared after the colour was multiplied by its opacity, so a faint additive sprite still
    // adds less light.
    if (paint.additive) vertex.color[3] = 0;
    return vertex;
}

Vertex inked(const Ink& ink) {
    return {.color = ink.color, .flash = ink.flash};
}

// The point at `fraction` of a rectangle, exactly on its edges where the fraction is 0 or 1.
Vec2 within(Vec2 min, Vec2 max, Vec2 fraction) {
    // The shorter min + (max - min) * fraction can miss max by a rounding error.
    return min * (Vec2(1) - fraction) + max * fraction;
}

// Draws parts of one sprite, in one paint and under one transform.
class Stamp {
public:
    Stamp(Painter::Data& data, Sprite sprite, const Affine& transform, const Paint& paint)
        : Stamp(data, sprite, transform, inked(paint.color, paint)) {}
    // The sprite must not be empty, as it is dereferenced here. Callers check that first.
    Stamp(Painter::Data& data, Sprite sprite, const Affine& transform, const Vertex& ink)
        : data_(data), sprite_(*sprite.operator->()), transform_(data.projection * transform), ink_(ink) {}

    // `source` is in the sprite's design units. Whatever of it was trimmed away is left out.
    void patch(const Rect& source, const Rect& target) {
        // With a source of 0 to 100, content of 20 to 80 and a target of 0 to 50, the scale is 0.5
        // and the quad runs from 10 to 40. The far edge is measured back from the target's far
        // edge, so an untrimmed side lands exactly on it and neighbouring patches meet.
        const Rect shown = source.intersection(sprite_.content);
        if (shown.empty()) return;
        const Vec2 scale = target.size() / source.size();
        const Vec2 min = target.min + (shown.min - source.min) * scale;
        const Vec2 max = target.max + (shown.max - source.max) * scale;
        // The hull is given in fractions of the whole content, so it fits no smaller part of it.
        if (sprite_.hull && shown == sprite_.content) {
            return drawHull(*sprite_.hull,
                            [&](Vec2 at) { return corner(within(min, max, at), sprite_.uv.at(at)); });
        }
        const Vec2 uvMin = uvAt(shown.min), uvMax = uvAt(shown.max);
        data_.add({corner(min, uvMin), corner({max.x, min.y}, {uvMax.x, uvMin.y}), corner(max, uvMax),
                   corner({min.x, max.y}, {uvMin.x, uvMax.y})},
                  sprite_.page, Batch::none);
    }

    // The whole sprite in `target`, over this stamp's copy of it grown `scale` times (see spriteOver), in one
    // quad. False when they can't share one.
    bool over(const Rect& target, float scale, const Vertex& top) {
        // A vertex has eight colour bytes for both sprites. They suffice when the copy is a flat
        // silhouette, whose colour lies wholly in its flash, and the upper sprite is opaque with a
        // grey tint, which takes one byte.
        const Vertex& under = ink_;
        const bool silhouette = under.color[0] == 0 && under.color[1] == 0 && under.color[2] == 0;
        const bool grey = top.color[0] == top.color[1] && top.color[1] == top.color[2] && top.color[3] == 255;
        if (!silhouette || !grey || !(scale >= 1)) return false;

        const Rect source{Vec2(0), sprite_.size};
        const Rect shown = source.intersection(sprite_.content);
        if (shown.empty()) return false;
        const Vec2 toTarget = target.size() / source.size();
        const Vec2 min = target.min + (shown.min - source.min) * toTarget;
        const Vec2 max = target.max + (shown.max - source.max) * toTarget;
        // Grown about the origin, the copy covers the sprite only if the origin lies on it.
        if (!Rect{min, max}.contains(Vec2(0))) return false;
        // Where the sprite itself lies under each corner of its grown copy, in fractions of its content.
        const auto inContent = [&](Vec2 point) {
            // The copy's transform already includes the growth, so a point of the copy at p shows
            // the sprite's own point p * scale. For an untrimmed sprite from -10 to 10 and a scale
            // of 1.2, the corner at 10 reaches 12, which is fraction 1.1, and the opposite one
            // -0.1.
            const Vec2 inSource = source.min + (point * scale - target.min) / toTarget;
            return (inSource - sprite_.content.min) / sprite_.content.size();
        };
        // Corners of the copy sample past the sprite's content, here by 0.1 on each side in that
        // example, which is allowed up to the clearance.
        const Vec2 reachMin = inContent(min), reachMax = inContent(max), clear = sprite_.clearance;
        if (reachMin.x < -clear.x || reachMin.y < -clear.y || reachMax.x > 1 + clear.x ||
            reachMax.y > 1 + clear.y)
            return false;
        // Its texture's x goes in the edge negated, which must keep it below 0.
        if (!(std::min(sprite_.uv.at(reachMin).x, sprite_.uv.at(reachMax).x) > 0)) return false;

        Vertex ink = ink_;
        // Colour now holds the copy's flash and opacity, and flash the upper sprite's flash and
        // grey.
        ink.color = {under.flash[0], under.flash[1], under.flash[2], under.color[3]};
        ink.flash = {top.flash[0], top.flash[1], top.flash[2], top.color[0]};
        const Vec2 uvMin = uvAt(shown.min), uvMax = uvAt(shown.max);
        const auto corner = [&](Vec2 position, Vec2 uv) {
            Vertex vertex = ink;
            vertex.position = transform_.point(position);
            vertex.uv = uv;
            const Vec2 own = sprite_.uv.at(inContent(position));
            vertex.edge = {-own.x, own.y};
            return vertex;
        };
        data_.add({corner(min, uvMin), corner({max.x, min.y}, {uvMax.x, uvMin.y}), corner(max, uvMax),
                   corner({min.x, max.y}, {uvMin.x, uvMax.y})},
                  sprite_.page, Batch::none);
        return true;
    }

    // Clockwise from the top, about the centre of what the trimming left.
    void sector(const Rect& target, float amount) {
        const Rect& content = sprite_.content;
        const auto at = [&](Vec2 source) { return corner(target.at(source / sprite_.size), uvAt(source)); };
        // Pushes the ray out to the edge of the unit square. At 45 degrees both parts are about
        // 0.707, so it is scaled by 0.707 and ends in the corner at 1, 1. Working in fractions
        // puts the corners at 45 degrees even when the content isn't square.
        const auto rim = [&](float degrees) {
            const Vec2 ray = direction(90 - degrees);
            return at(content.at(Vec2(0.5f) + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y)))));
        };
        const float sweep = 360 * amount;
        // Steps of 45 degrees put an end on each corner passed, so every blade has a straight
        // outer edge. An amount of 0.4 sweeps 144 degrees: three full blades and one of 9 degrees.
        // An amount of 0 draws nothing.
        for (float from = 0; from < sweep; from += 45) {
            const Vertex end = rim(std::min(from + 45, sweep));
            data_.add({at(content.center()), rim(from), end, end}, sprite_.page, Batch::none);
        }
    }

private:
    // The rectangle less its hull's clear parts, with `cornerAt` giving the vertex at a fraction of it.
    template <class CornerAt>
    void drawHull(const SpriteHull& hull, const CornerAt& cornerAt) {
        std::array<Vertex, 8> outer, inner;
        for (int i = 0; i < 8; ++i) outer[i] = cornerAt(hull.outer[i]);
        if (hull.holed) {
            for (int i = 0; i < 8; ++i) inner[i] = cornerAt(hull.inner[i]);
            // Eight pieces join the outer outline to the hole. Where two outer corners coincide
            // the piece is a triangle, written with its last corner repeated.
            for (int i = 0; i < 8; ++i) {
                const int next = (i + 1) % 8;
                if (hull.outer[i] == hull.outer[next])
                    data_.add({outer[i], inner[next], inner[i], inner[i]}, sprite_.page, Batch::none);
                else
                    data_.add({outer[i], outer[next], inner[next], inner[i]}, sprite_.page, Batch::none);
            }
            return;
        }
        // A fan of quads over the corners that differ.
        std::array<const Vertex*, 8> corners;
        int count = 0;
        for (int i = 0; i < 8; ++i)
            if (hull.outer[i] != hull.outer[(i + 7) % 8]) corners[count++] = &outer[i];
        // Eight corners give the quads 0 1 2 3, 0 3 4 5 and 0 5 6 7. Five give 0 1 2 3 and 0 3 4
        // 4, the last one a triangle.
        for (int i = 1; i + 1 < count; i += 2)
            data_.add({*corners[0], *corners[i], *corners[i + 1], *corners[std::min(i + 2, count - 1)]},
                      sprite_.page, Batch::none);
    }

    Vec2 uvAt(Vec2 source) const {
        // The page holds just the content, so design units become fractions of that, not of the
        // whole sprite.
        return sprite_.uv.at((source - sprite_.content.min) / sprite_.content.size());
    }

    Vertex corner(Vec2 position, Vec2 uv) const {
        Vertex vertex = ink_;
        vertex.position = transform_.point(position);
        vertex.uv = uv;
        return vertex;
    }

    Painter::Data& data_;
    const SpriteInfo& sprite_;
    Affine transform_;
    // Carries the colours alone, as corner() fills in the place and texture point. In over() it is
    // the ink of the copy beneath.
    Vertex ink_;
};

// Where the three slices of one axis begin and end.
std::array<float, 4> sliceEdges(float min, float max, float before, float after) {
    // Borders too large for the space shrink by the same factor: 8 and 12 in a space of 10 are
    // halved, giving 0, 4, 4, 10. Otherwise they keep their size.
    const float shrink = before + after > max - min ? (max - min) / (before + after) : 1;
    return {min, min + before * shrink, max - after * shrink, max};
}

Rect filledFraction(Fill fill, float amount) {
    switch (fill) {
    case Fill::Right: return {{0, 0}, {amount, 1}};
    case Fill::Left: return {{1 - amount, 0}, {1, 1}};
    case Fill::Up: return {{0, 0}, {1, amount}};
    case Fill::Down: return {{0, 1 - amount}, {1, 1}};
    // Radial arrives here when it is full, and then shows everything.
    default: return {{0, 0}, {1, 1}};
    }
}

} // namespace

const Ink& Ink::of(const Paint& paint) {
    // Compares all that inked() reads from a paint. Anything more it comes to read must be
    // compared and stored here as well, or a stale ink would be returned.
    if (known_ && paint.color == paintColor_ && paint.flash == paintFlash_ && paint.additive == additive_)
        return *this;
    const Vertex vertex = inked(paint.color, paint);
    color = vertex.color;
    flash = vertex.flash;
    paintColor_ = paint.color;
    paintFlash_ = paint.flash;
    additive_ = paint.additive;
    known_ = true;
    return *this;
}

Painter::Painter() : data_(std::make_unique<Data>()) {}

Painter::~Painter() = default;

void Painter::begin(Vec2 pixelSize, float pixelsPerUnit) {
    data_->pixelsPerUnit = pixelsPerUnit;
    data_->pixelSize = pixelSize;
    data_->quads.clear();
    data_->batches.clear();
    data_->glyphPages.clear();
    data_->clip.reset();
    data_->shown.reset();
    data_->hide({}, {});
    data_->passes.clear();
    // One unit per pixel with the origin in the middle: 800 by 600 gives -400 to 400 and -300 to
    // 300. The pixelsPerUnit given to begin() is stored but plays no part in this.
    setView({pixelSize * -0.5f, pixelSize * 0.5f});
}

void Painter::drawFirst(int page, std::shared_ptr<const Painter> picture) {
    // Sharing ownership keeps the picture alive until the next begin(). It is read when the frame
    // is rendered, so it shows what it holds by then.
    data_->passes.push_back({page, std::move(picture)});
}

void Painter::setView(const Rect& view) {
    // Maps the view to -1 to 1 on both axes. For x from 0 to 200 the scale is 0.01 and the offset
    // -1, so 0 goes to -1 and 200 to 1.
    const Vec2 scale = Vec2(2) / view.size();
    data_->projection = Affine::from(-view.center() * scale, 0, scale);
}

void Painter::setShown(const std::optional<Rect>& shown) {
    data_->shown.reset();
    // Projected at once, so a later setView() does not move it. The same goes for the hidden areas
    // and the clip.
    if (shown) data_->shown = {data_->projection.point(shown->min), data_->projection.point(shown->max)};
}

void Painter::setHidden(std::span<const Rect> hidden) {
    data_->hide(hidden, data_->projection);
}

void Painter::revealHidden(size_t count) {
    // Clears the lowest `count` bits: 3 keeps bit 3 and up. Shifting a 64-bit value by 64 is
    // undefined, hence the separate 0. Bits are never set here, so nothing revealed is hidden
    // again.
    data_->hiddenLive &= count < 64 ? ~std::uint64_t(0) << count : 0;
}

void Painter::setClip(const std::optional<Rect>& clip) {
    data_->clip.reset();
    if (clip) data_->clip = {data_->projection.point(clip->min), data_->projection.point(clip->max)};
}

void Painter::sprite(Sprite sprite, const Affine& transform, const Rect& rect, const Paint& paint) {
    // Opacity scales the flash as well as the colour, so at 0 there is nothing to see, even for a
    // flashing or additive paint.
    if (!sprite || paint.color.a <= 0) return;
    Stamp(*data_, sprite, transform, paint).patch({Vec2(0), sprite->size}, rect);
}

void Painter::sprite(Sprite sprite, const Affine& transform, const Rect& rect, const Paint& paint, Ink& ink) {
    if (!sprite || paint.color.a <= 0) return;
    // The caller's ink spares the colour work for as long as the paint stays the same.
    Stamp(*data_, sprite, transform, inked(ink.of(paint))).patch({Vec2(0), sprite->size}, rect);
}

void Painter::spriteOver(const SpriteCopy& under, Sprite sprite, const Affine& transform, const Rect& rect,
                         const Paint& paint) {
    Ink underInk, ink;
    spriteOver(under, sprite, transform, rect, paint, underInk, ink);
}

void Painter::spriteOver(const SpriteCopy& under, Sprite sprite, const Affine& transform, const Rect& rect,
                         const Paint& paint, Ink& underInk, Ink& ink) {
    if (!sprite) return;
    // over() places both sprites from the copy's transform and scale, without looking at
    // `transform`, so that copy has to be this sprite grown by under.scale.
    if (paint.color.a > 0 && under.paint.color.a > 0 &&
        Stamp(*data_, sprite, under.transform, inked(underInk.of(under.paint)))
            .over(rect, under.scale, inked(ink.of(paint))))
        return;
    // over() adds nothing when it returns false, so neither is drawn twice. The copy goes first to
    // lie beneath, and sprite() skips whichever is invisible.
    this->sprite(sprite, under.transform, rect, under.paint, underInk);
    this->sprite(sprite, transform, rect, paint, ink);
}

void Painter::sliced(Sprite sprite, const Affine& transform, const Rect& rect, const Paint& paint,
                     float borderScale) {
    if (!sprite || paint.color.a <= 0 || rect.empty()) return;
    const Insets& border = sprite->border;
    // A sprite 30 wide with borders of 10, drawn 100 wide at a borderScale of 1, is cut at 0, 10,
    // 20, 30 and placed at 0, 10, 90, 100. The corners keep their size and the middle stretches.
    const auto fromX = sliceEdges(0, sprite->size.x, border.left, border.right);
    const auto fromY = sliceEdges(0, sprite->size.y, border.bottom, border.top);
    const auto toX =
        sliceEdges(rect.min.x, rect.max.x, border.left * borderScale, border.right * borderScale);
    const auto toY =
        sliceEdges(rect.min.y, rect.max.y, border.bottom * borderScale, border.top * borderScale);
    Stamp stamp(*data_, sprite, transform, paint);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            Rect source{{fromX[x], fromY[y]}, {fromX[x + 1], fromY[y + 1]}};
            // Borders that meet leave a middle of no width, which must still stretch.
            if (x == 1) source.max.x = std::max(source.max.x, source.min.x + 0.01f);
            if (y == 1) source.max.y = std::max(source.max.y, source.min.y + 0.01f);
            stamp.patch(source, {{toX[x], toY[y]}, {toX[x + 1], toY[y + 1]}});
        }
    }
}

void Painter::filled(Sprite sprite, const Affine& transform, const Rect& rect, Fill fill, float amount,
                     const Paint& paint) {
    if (!sprite || paint.color.a <= 0) return;
    amount = clamp01(amount);
    Stamp stamp(*data_, sprite, transform, paint);
    // A full circle is the whole sprite, which patch() draws with fewer quads than eight blades.
    if (fill == Fill::Radial && amount < 1) return stamp.sector(rect, amount);
    const Rect part = filledFraction(fill, amount);
    // The same part is taken of the sprite and of the rectangle, so the picture is uncovered
    // rather than squeezed.
    stamp.patch({part.min * sprite->size, part.max * sprite->size}, {rect.at(part.min), rect.at(part.max)});
}

void Painter::triangles(Sprite sprite, const Affine& transform, std::span<const MeshVertex> vertices,
                        const Paint& paint) {
    const bool plain = !sprite;
    if (plain) {
        // Takes white from the page of the latest batch, so that plain shapes need no change of
        // page. Render textures and batches without a page fall back to page 0.
        const int page = data_->batches.empty() ? 0 : data_->batches.back().spritePage;
        sprite = Sprite::whiteOn(page < 0 || page >= Batch::firstTargetPage ? 0 : page);
    }
    const Affine toTarget = data_->projection * transform;
    // The corners of neighbouring triangles share their colours, so the last two inks are kept.
    Color colors[2];
    Vertex inks[2];
    int known = 0, next = 0;
    const auto inkOf = [&](const Color& color) -> const Vertex& {
        for (int i = 0; i < known; ++i)
            if (colors[i] == color) return inks[i];
        // The two slots take turns, so a new colour replaces the older entry. The reference
        // returned lasts until its slot is reused, so corner() copies it straight away.
        const int slot = std::exchange(next, next ^ 1);
        known = std::max(known, slot + 1);
        colors[slot] = color;
        return inks[slot] = inked(color * paint.color, paint);
    };
    const Vec2 plainUv = sprite->uv.at(Vec2(0.5f));
    const auto corner = [&](const MeshVertex& source) {
        Vertex vertex = inkOf(source.color);
        vertex.position = toTarget.point(source.position);
        if (plain) {
            vertex.uv = plainUv;
        } else {
            const Vec2 inContent = (source.uv * sprite->size - sprite->content.min) / sprite->content.size();
            // Points in the trimmed margin are pulled to the content's edge, since beyond it the
            // page may hold something else. With content from 20 to 80 of 100, a u of 0.1 gives
            // -0.17 and becomes 0.
            vertex.uv = sprite->uv.at(Vec2(clamp01(inContent.x), clamp01(inContent.y)));
        }
        return vertex;
    };
    // A quad is drawn as the triangles 0 1 2 and 0 2 3, so a triangle followed by one that shares its first
    // corner and its last edge (a strip's rung, a fan's blade) is sent as one quad. A clip cuts quads and
    // triangles differently, so a clipped mesh is sent as it is.
    const auto same = [](const MeshVertex& a, const MeshVertex& b) {
        // Compares bytes, so 0 and -0 differ. A missed match merely costs one more quad.
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    // Written as a sum because size() - 2 would wrap round for an empty mesh. Vertices left over
    // after the last whole triangle are ignored.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const MeshVertex* at = &vertices[i];
        const Vertex first = corner(at[0]), third = corner(at[2]);
        if (!data_->clip && i + 5 < vertices.size() && same(at[3], at[0]) && same(at[4], at[2])) {
            data_->add({first, corner(at[1]), third, corner(at[5])}, sprite->page, Batch::none);
            // Together with the loop's own step this passes both triangles: A B C and A C D went
            // out as the quad A B C D.
            i += 3;
        } else {
            // Repeating the third corner gives the quad's second triangle no area.
            data_->add({first, corner(at[1]), third, third}, sprite->page, Batch::none);
        }
    }
}

float Painter::pixelScale(const Affine& transform) const {
    // Includes the current view, so the answer holds until the next setView().
    return data_->pixelScale(data_->projection * transform);
}

int Painter::batchCount() const {
    // Counts this painter's own batches, without those of the pictures given to drawFirst().
    return static_cast<int>(data_->batches.size());
}

} // namespace qv
