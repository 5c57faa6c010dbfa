/*
 * Packs distance fields onto a shared page as glyphs are first asked for, and remembers where each
 * one lies. find() answers from the map or has pack() copy the field in, after makeRoomFor has
 * opened a new shelf or page if needed. The map describes the current page only.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/text/distance_field.h"

#include <unordered_map>

namespace qv {
namespace {

using GlyphKey = std::pair<const Font*, unsigned>;

struct HashKey {
    size_t operator()(const GlyphKey& key) const {
        return std::hash<const Font*>()(key.first) * 31 + key.second;
    }
};

std::shared_ptr<GlyphPage> page = std::make_shared<GlyphPage>();
std::unordered_map<GlyphKey, AtlasGlyph, HashKey> glyphsOnPage;

void makeRoomFor(const DistanceField& field) {
    if (page->lastShelfWidth + field.width > GlyphPage::size) {
        // The new shelf starts above the tallest glyph so far, because rowCount() has grown with
        // it.
        page->lastShelfRow = page->rowCount();
        page->lastShelfWidth = 0;
    }
    if (page->lastShelfRow + field.height > GlyphPage::size) {
        // The old page is replaced, not emptied, so whoever still holds it can go on drawing from
        // it. The map is cleared with it, as its places are on the old page.
        page = std::make_shared<GlyphPage>(GlyphPage{.id = page->id + 1});
        glyphsOnPage.clear();
    }
    const int rows = std::max(page->rowCount(), page->lastShelfRow + field.height);
    page->texels.resize(static_cast<size_t>(rows) * GlyphPage::size);
}

AtlasGlyph pack(const DistanceField& field) {
    if (field.values.empty()) return {};
    makeRoomFor(field);
    const int left = page->lastShelfWidth, bottom = page->lastShelfRow;
    for (int row = 0; row < field.height; ++row)
        std::copy_n(&field.values[row * field.width], field.width,
                    &page->texels[(bottom + row) * GlyphPage::size + left]);
    page->lastShelfWidth += field.width;
    ++page->glyphCount;

    // Measured between texel centres: a field 53 wide at the left border spans 52 steps, from 0.5
    // to 52.5 texels.
    const Vec2 span(field.width - 1, field.height - 1), firstTexel = Vec2(left, bottom) + 0.5f;
    const float texelsPerEm = DistanceField::texelsPerEm, pageSize = GlyphPage::size;
    return {{field.origin / texelsPerEm, (field.origin + span) / texelsPerEm},
            {firstTexel / pageSize, (firstTexel + span) / pageSize}};
}

} // namespace

AtlasGlyph GlyphAtlas::find(const Font& font, unsigned glyph) {
    const GlyphKey key{&font, glyph};
    if (const auto found = glyphsOnPage.find(key); found != glyphsOnPage.end()) return found->second;
    const AtlasGlyph packed = pack(DistanceField(font.outline(glyph)));
    // Entered only after packing, which may have cleared the map. Glyphs without ink are entered
    // too, so their outlines are not read again.
    glyphsOnPage.emplace(key, packed);
    return packed;
}

const std::shared_ptr<GlyphPage>& GlyphAtlas::currentPage() {
    return page;
}

} // namespace qv
