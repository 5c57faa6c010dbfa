#include "engine/render/painter_data.h"
#include "engine/text/distance_field.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_data.h"

namespace qv {
namespace {

using Quad = Painter::Data::Quad;

// The glyph shader reads the outline's reach from the fraction of edge.x below this step.
constexpr float rimStep = 1.f / 64, mostRim = 31.9f;

float packRim(float scale, float rim) {
    return std::floor(scale / rimStep) * rimStep + std::max(rim, 0.f) / 32 * rimStep;
}

bool meet(const Rect& a, const Rect& b) {
    return !a.intersection(b).empty();
}

// A glyph's quad, and the page its field lies on.
struct Stamped {
    Quad quad;
    std::shared_ptr<const GlyphPage> page;
};

void add(Painter::Data& data, const std::optional<Stamped>& stamped) {
    if (!stamped) return;
    auto& pages = data.glyphPages;
    if (pages.empty() || pages.back() != stamped->page) pages.push_back(stamped->page);
    data.add(stamped->quad, Batch::none, static_cast<int>(pages.size()) - 1);
}

class GlyphStamp {
public:
    GlyphStamp(const Painter::Data& data, const Affine& transform)
        : transform_(data.projection * transform), pixelsPerUnit_(data.pixelScale(transform_)) {}

    // Where a glyph's field lies, and over how many texels its edge fades at this size; none for a glyph
    // too small to see or with no ink. A glyph not yet in the atlas enters it.
    struct Field {
        AtlasGlyph atlas;
        std::shared_ptr<const GlyphPage> page;
        float unitsPerTexel, fade;
    };

    std::optional<Field> field(const PlacedGlyph& placed) const {
        const float unitsPerTexel = placed.size / DistanceField::texelsPerEm;
        if (!(unitsPerTexel * pixelsPerUnit_ > 0)) return {};
        const AtlasGlyph glyph = GlyphAtlas::find(*placed.font, placed.glyph);
        if (glyph.bounds.empty()) return {};
        // The edge fades over one pixel, all of which must lie within the field's reach.
        const float fade = std::min(1 / (unitsPerTexel * pixelsPerUnit_), 2 * DistanceField::innerReach);
        return Field{glyph, GlyphAtlas::currentPage(), unitsPerTexel, fade};
    }

    // `outline` and `drop` are in the layout's units.
    std::optional<Stamped> quad(const PlacedGlyph& placed, const Color& color, float outline = 0,
                                float drop = 0) const {
        if (color.a <= 0) return {};
        const std::optional<Field> found = field(placed);
        return found ? quad(placed, *found, color, outline, drop) : std::nullopt;
    }

    std::optional<Stamped> quad(const PlacedGlyph& placed, const Field& field, const Color& color,
                                float outline = 0, float drop = 0) const {
        constexpr float texelsPerEm = DistanceField::texelsPerEm, reach = DistanceField::outerReach;
        if (color.a <= 0) return {};
        const AtlasGlyph& glyph = field.atlas;
        const float blank = blankFor(placed, field, outline);

        const Vec2 inset = Vec2(blank / texelsPerEm) / glyph.bounds.size();
        const Rect uv{glyph.uv.at(inset), glyph.uv.at(1.f - inset)};
        const Vec2 size = glyph.bounds.size() * (1.f - 2.f * inset) * placed.size;
        const Vec2 corner =
            transform_.point(placed.origin - Vec2(0, drop) + glyph.bounds.at(inset) * placed.size);
        const Vec2 across = transform_.xAxis * size.x, up = transform_.yAxis * size.y;
        const Vec2 edge = Vec2(reach + DistanceField::innerReach, -blank) / field.fade;
        const auto ink = premultipliedBytes(color);
        return Stamped{{Vertex{corner, uv.min, edge, {}, ink},
                        Vertex{corner + across, {uv.max.x, uv.min.y}, edge, {}, ink},
                        Vertex{corner + across + up, uv.max, edge, {}, ink},
                        Vertex{corner + up, {uv.min.x, uv.max.y}, edge, {}, ink}},
                       field.page};
    }

    // The glyph in `fill`'s colour over its outline in `outline`'s, in one quad the size of the outline's:
    // made from those two, which quad() stamped from this field, the outline `width` wide. None when the
    // outline reaches too far for one quad.
    std::optional<Stamped> paired(const PlacedGlyph& placed, const Field& field, float width,
                                  const Stamped& outline, const Stamped& fill) const {
        const float rim = (blankFor(placed, field, 0) - blankFor(placed, field, width)) / field.fade;
        if (rim > mostRim) return {};
        Stamped both = outline;
        for (size_t i = 0; i < both.quad.size(); ++i) {
            Vertex& corner = both.quad[i];
            corner.edge = {packRim(corner.edge.x, rim), fill.quad[i].edge.y};
            corner.color = outline.quad[i].flash;
            corner.flash = fill.quad[i].flash;
        }
        return both;
    }

private:
    // In texels: how much of the field's margin lies outside the glyph grown by `outline`.
    static float blankFor(const PlacedGlyph& placed, const Field& field, float outline) {
        constexpr float texelsPerEm = DistanceField::texelsPerEm, reach = DistanceField::outerReach;
        const float growth = std::min(placed.emboldening * texelsPerEm + outline / field.unitsPerTexel,
                                      reach - field.fade / 2);
        return reach - growth - field.fade / 2;
    }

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

// Each glyph is compared with all those before it, so a longer text keeps two quads a glyph.
constexpr size_t mostGlyphsPaired = 64;

struct OutlinedGlyph {
    const GlyphStamp* stamp;
    const PlacedGlyph* glyph;
    Color fill, outline;
    float width;
};

// Every outline must lie under every glyph. A glyph whose outline meets no glyph drawn before it, and whose
// glyph meets none drawn after it that came before it, gets its outline and its glyph in one quad. The
// others' outlines go first and their glyphs last.
void drawOutlined(Painter::Data& data, std::span<const OutlinedGlyph> glyphs) {
    struct Quads {
        std::optional<Stamped> outline, fill;
        Rect fillBounds;
        bool paired = false;
    };
    static thread_local std::vector<Quads> found;
    found.assign(glyphs.size(), {});
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const OutlinedGlyph& glyph = glyphs[i];
        Quads& quads = found[i];
        if (glyph.outline.a <= 0 && glyph.fill.a <= 0) continue;
        const auto field = glyph.stamp->field(*glyph.glyph);
        if (!field) continue;
        quads.outline = glyph.stamp->quad(*glyph.glyph, *field, glyph.outline, glyph.width);
        quads.fill = glyph.stamp->quad(*glyph.glyph, *field, glyph.fill);
        if (quads.fill) quads.fillBounds = boundsOf(quads.fill->quad);
        if (glyphs.size() > mostGlyphsPaired || !quads.outline || !quads.fill) continue;
        const Rect outline = boundsOf(quads.outline->quad);
        quads.paired = std::none_of(
            found.begin(), found.begin() + static_cast<std::ptrdiff_t>(i), [&](const Quads& before) {
                return before.fill && meet(before.fillBounds, before.paired ? outline : quads.fillBounds);
            });
        if (quads.paired) {
            std::optional<Stamped> both =
                glyph.stamp->paired(*glyph.glyph, *field, glyph.width, *quads.outline, *quads.fill);
            quads.paired = both.has_value();
            if (both) quads.outline = std::move(both);
        }
    }
    for (const Quads& quads : found)
        if (!quads.paired) add(data, quads.outline);
    for (const Quads& quads : found)
        if (quads.paired) add(data, quads.outline);
    for (const Quads& quads : found)
        if (!quads.paired) add(data, quads.fill);
}

} // namespace

void Painter::text(const TextLayout& layout, const Affine& transform, const TextPaint& paint) {
    const PlacedText text{&layout, transform};
    texts({&text, 1}, paint);
}

void Painter::texts(std::span<const PlacedText> texts, const TextPaint& paint) {
    static thread_local std::vector<GlyphStamp> stamps;
    static thread_local std::vector<OutlinedGlyph> outlined;
    stamps.clear();
    outlined.clear();
    for (const PlacedText& placed : texts) stamps.emplace_back(*data_, placed.transform);
    const auto eachGlyph = [&](auto&& draw) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (const TextLayout::Data* text = texts[i].layout->data())
                for (const PlacedGlyph& glyph : text->glyphs)
                    draw(stamps[i], glyph, paint.outline * text->shrink, paint.shadow * text->shrink);
    };
    eachGlyph([&](const GlyphStamp& stamp, const PlacedGlyph& glyph, float outline, float shadow) {
        if (shadow != 0) add(*data_, stamp.quad(glyph, outlineOf(glyph, paint), outline, shadow));
    });
    eachGlyph([&](const GlyphStamp& stamp, const PlacedGlyph& glyph, float outline, float) {
        if (outline > 0)
            outlined.push_back({&stamp, &glyph, fillOf(glyph, paint), outlineOf(glyph, paint), outline});
        else
            add(*data_, stamp.quad(glyph, fillOf(glyph, paint)));
    });
    drawOutlined(*data_, outlined);
    for (const PlacedText& placed : texts)
        if (const TextLayout::Data* text = placed.layout->data())
            for (const PlacedSprite& inline_ : text->sprites)
                sprite(inline_.sprite, placed.transform, inline_.rect,
                       {.color = Color().withAlpha(inline_.alpha * paint.opacity)});
}

} // namespace qv
