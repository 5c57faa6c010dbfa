#pragma once

#include "engine/text/font.h"

namespace qv {

// Distance fields packed in shelves. Glyphs are only ever added, and only to the last shelf.
struct GlyphPage {
    static constexpr int size = 2048;

    // Never used twice in a run.
    int id = 0;
    int glyphCount = 0;
    int lastShelfRow = 0, lastShelfWidth = 0;
    // The rows in use, one byte a texel.
    std::vector<std::uint8_t> texels;

    int rowCount() const { return static_cast<int>(texels.size() / size); }
};

struct AtlasGlyph {
    // From the first texel's centre to the last's: in ems from the glyph's origin, and on the page. Empty
    // for a glyph with no ink.
    Rect bounds, uv;
};

// Glyphs enter at their first use. A full page is abandoned for an empty one, and lasts for as long as a
// painted frame holds it.
namespace GlyphAtlas {

// It lies on the page that is current after the call.
AtlasGlyph find(const Font& font, unsigned glyph);
const std::shared_ptr<GlyphPage>& currentPage();

} // namespace GlyphAtlas
} // namespace qv
