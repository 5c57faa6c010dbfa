#include "engine/render/painter_data.h"
#include "engine/text/distance_field.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_data.h"

namespace qv {
namespace {

class GlyphStamp {
public:
    GlyphStamp(Painter::Data& data, const Affine& transform)
        : data_(data), transform_(data.projection * transform) {
        const Vec2 half = data.pixelSize / 2.f;
        pixelsPerUnit_ = std::sqrt(length(transform_.xAxis * half) * length(transform_.yAxis * half));
    }

    // `outline` and `drop` are in the layout's units.
    void draw(const PlacedGlyph& placed, const Color& color, float outline = 0, float drop = 0) {
        constexpr float texelsPerEm = DistanceField::texelsPerEm, reach = DistanceField::outerReach;
        const float unitsPerTexel = placed.size / texelsPerEm;
        if (color.a <= 0 || !(unitsPerTexel * pixelsPerUnit_ > 0)) return;
        const AtlasGlyph glyph = GlyphAtlas::find(*placed.font, placed.glyph);
        if (glyph.bounds.empty()) return;

        // In texels. The edge fades over one pixel, all of which must lie within the field's reach.
        const float fade = std::min(1 / (unitsPerTexel * pixelsPerUnit_), 2 * DistanceField::innerReach);
        const float growth =
            std::min(placed.emboldening * texelsPerEm + outline / unitsPerTexel, reach - fade / 2);
        const float blank = reach - growth - fade / 2;

        const Vec2 inset = Vec2(blank / texelsPerEm) / glyph.bounds.size();
        const Rect uv{glyph.uv.at(inset), glyph.uv.at(1.f - inset)};
        const Vec2 size = glyph.bounds.size() * (1.f - 2.f * inset) * placed.size;
        const Vec2 corner =
            transform_.point(placed.origin - Vec2(0, drop) + glyph.bounds.at(inset) * placed.size);
        const Vec2 across = transform_.xAxis * size.x, up = transform_.yAxis * size.y;
        const Vec2 edge = Vec2(reach + DistanceField::innerReach, -blank) / fade;
        const auto ink = premultipliedBytes(color);
        data_.add({Vertex{corner, uv.min, edge, {}, ink},
                   Vertex{corner + across, {uv.max.x, uv.min.y}, edge, {}, ink},
                   Vertex{corner + across + up, uv.max, edge, {}, ink},
                   Vertex{corner + up, {uv.min.x, uv.max.y}, edge, {}, ink}},
                  Batch::none, currentPageIndex());
    }

private:
    int currentPageIndex() {
        auto& pages = data_.glyphPages;
        const auto& current = GlyphAtlas::currentPage();
        if (pages.empty() || pages.back() != current) pages.push_back(current);
        return static_cast<int>(pages.size()) - 1;
    }

    Painter::Data& data_;
    Affine transform_;
    float pixelsPerUnit_;
};

Color fillOf(const PlacedGlyph& glyph, const TextPaint& paint) {
    const Color color = glyph.color ? glyph.color->withAlpha(glyph.color->a * paint.color.a) : paint.color;
    return color.withAlpha(color.a * glyph.alpha * paint.opacity);
}

// The outline lies under the whole glyph, so it must fade sooner or it would muddy the fill.
Color outlineOf(const PlacedGlyph& glyph, const TextPaint& paint) {
    const float alpha = fillOf(glyph, paint).a;
    return paint.outlineColor.withAlpha(paint.outlineColor.a * alpha * alpha);
}

} // namespace

void Painter::text(const TextLayout& layout, const Affine& transform, const TextPaint& paint) {
    const TextLayout::Data* text = layout.data();
    if (!text) return;
    GlyphStamp stamp(*data_, transform);
    const float outline = paint.outline * text->shrink, shadow = paint.shadow * text->shrink;
    if (shadow != 0)
        for (const PlacedGlyph& glyph : text->glyphs)
            stamp.draw(glyph, outlineOf(glyph, paint), outline, shadow);
    if (outline > 0)
        for (const PlacedGlyph& glyph : text->glyphs) stamp.draw(glyph, outlineOf(glyph, paint), outline);
    for (const PlacedGlyph& glyph : text->glyphs) stamp.draw(glyph, fillOf(glyph, paint));
    for (const PlacedSprite& placed : text->sprites)
        sprite(placed.sprite, transform, placed.rect,
               {.color = Color().withAlpha(placed.alpha * paint.opacity)});
}

} // namespace qv
