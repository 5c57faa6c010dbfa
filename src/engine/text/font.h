#pragma once

#include "engine/scene/geometry.h"

#include <memory>
#include <span>

namespace qv {

struct Segment {
    Vec2 from, to;
};

// A typeface, loaded at first use and kept for the run. Lengths are in ems, y up from the baseline.
class Font {
public:
    struct Shaped {
        unsigned glyph;
        // The index of the first character it stands for.
        int cluster;
        float advance;
        Vec2 offset;
    };

    static const Font& at(std::string_view address);
    static const Font& main(bool heavy);
    // The first of the main font and the fallbacks that has the character, or null.
    static const Font* covering(char32_t code, bool heavy);

    explicit Font(std::string_view address);
    ~Font();

    bool has(char32_t code) const;
    // How far its strokes must grow on each side to look as bold as the main font's.
    float emboldening(bool heavy) const;
    // Shapes `count` characters from `first`; the rest is context. Right to left, the glyphs come in the
    // order in which they are seen. Good until the next call.
    std::span<const Shaped> shape(std::span<const std::uint32_t> codes, int first, int count,
                                  bool rightToLeft = false) const;
    // Closed contours, with the curves cut into straight pieces.
    std::vector<Segment> outline(unsigned glyph) const;

private:
    struct Faces;

    std::unique_ptr<Faces> faces_;
    bool light_;
};

} // namespace qv
