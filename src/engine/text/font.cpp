/*
 * Loads typefaces and gives out their shaped glyphs and flattened outlines. HarfBuzz turns
 * characters into placed glyphs and FreeType supplies the outlines, both reading the same bytes in
 * Faces. Fonts are cached by address at first use, and covering() picks one for a character from
 * the main font and then the fallback list. Both libraries work in font units here, and emsPerUnit
 * turns their results into ems.
 */
#include "engine/text/font.h"

#include "engine/assets/assets.h"
#include "engine/text/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <array>
#include <map>

namespace qv {

// Carries the C library's release function in its type, so the deleter holds no state of its own.
template <auto release>
struct ReleaseWith {
    void operator()(auto* object) const { release(object); }
};

template <class T, auto release>
using Owned = std::unique_ptr<T, ReleaseWith<release>>;

namespace {

constexpr std::string_view latinFont = "font/latin", heavyFont = "font/latin-heavy",
                           koreanFont = "font/korean";

std::vector<std::string> fallbacks{std::string(koreanFont)};
// Goes up when the fallback list changes, so that a caller who remembers the number can tell that
// the choice of fonts may differ.
int fallbackVersion = 0;

// Receives FreeType's walk over an outline.
class Flattener {
public:
    explicit Flattener(float emsPerUnit) : emsPerUnit_(emsPerUnit) {}

    // Moves the segments out, so a Flattener serves for one outline.
    std::vector<Segment> flatten(FT_Outline& outline) && {
        using Point = const FT_Vector*;
        // FreeType wants plain functions, so the lambdas capture nothing and find the object
        // through the pointer passed along. The shift and delta left out here are zero, which
        // keeps the coordinates as they are.
        const FT_Outline_Funcs steps{[](Point to, void* self) { return of(self).moveTo(to); },
                                     [](Point to, void* self) { return of(self).curveThrough({to}); },
                                     [](Point control, Point to, void* self) {
                                         return of(self).curveThrough({control, to});
                                     },
                                     [](Point a, Point b, Point to, void* self) {
                                         return of(self).curveThrough({a, b, to});
                                     }};
        FT_Outline_Decompose(&outline, &steps, this);
        return std::move(segments_);
    }

private:
    // How far, in ems, a straight piece may stray from its curve. At 48 texels an em this is about
    // a twentieth of a texel.
    static constexpr float tolerance = 0.001f;

    static Flattener& of(void* self) { return *static_cast<Flattener*>(self); }
    Vec2 inEms(const FT_Vector* point) const { return Vec2(point->x, point->y) * emsPerUnit_; }

    int moveTo(const FT_Vector* point) {
        // Nothing closes the previous contour here, because FreeType ends each contour with a line
        // back to its start. The 0 returned tells it to go on.
        pen_ = inEms(point);
        return 0;
    }

    // A Bezier curve of any degree up to three, from the pen.
    int curveThrough(std::initializer_list<const FT_Vector*> controls) {
        std::array<Vec2, 4> points{pen_};
        int degree = 0;
        for (const FT_Vector* control : controls) points[++degree] = inEms(control);
        float bend = 0;
        // The largest second difference of the control points limits how strongly the curve bends.
        // A straight line has none, so it goes directly to the last lineTo.
        for (int i = 1; i < degree; ++i)
            bend = std::max(bend, length(points[i - 1] - points[i] * 2.f + points[i + 1]));
        // The count grows with the square root of the bend. A quadratic curve with a bend of 0.09
        // gives sqrt(0.09 * 2 / 0.008), about 4.7, and so 5 pieces.
        const int pieces = ceilToInt(std::sqrt(bend * degree * (degree - 1) / (8 * tolerance)));
        for (int piece = 1; piece < pieces; ++piece) {
            auto blend = points;
            // De Casteljau's scheme: blending neighbours, one point fewer at each level, leaves
            // the curve's point in blend[0].
            for (int level = degree; level > 0; --level)
                for (int i = 0; i < level; ++i) blend[i] = lerp(blend[i], blend[i + 1], 1.f * piece / pieces);
            lineTo(blend[0]);
        }
        // The end point is taken as given instead of computed, so that contours close exactly and
        // DistanceField's crossings cancel out in each row.
        lineTo(points[degree]);
        return 0;
    }

    void lineTo(Vec2 point) {
        if (point != pen_) segments_.push_back({pen_, point});
        pen_ = point;
    }

    float emsPerUnit_;
    Vec2 pen_{0};
    std::vector<Segment> segments_;
};

} // namespace

// Members are destroyed from the last to the first, so bytes must stay ahead of library and
// shaper, which read from it without a copy. buffer and shaped are reused by each call of shape(),
// which is why its result lasts only until the next.
struct Font::Faces {
    std::string bytes;
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    // Belongs to the library.
    FT_Face outlines = nullptr;
    Owned<hb_font_t, hb_font_destroy> shaper;
    Owned<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};
    std::vector<Shaped> shaped;
    float emsPerUnit = 0;
};

const Font& Font::at(std::string_view address) {
    // A map keeps its entries in place, so the references handed out stay good while more fonts
    // are loaded.
    static std::map<std::string, Font, std::less<>> loaded;
    const auto found = loaded.find(address);
    return (found != loaded.end() ? found : loaded.emplace(address, address).first)->second;
}

const Font& Font::main(bool heavy) {
    return at(heavy ? heavyFont : latinFont);
}

const Font* Font::covering(char32_t code, bool heavy) {
    if (const Font& font = main(heavy); font.has(code)) return &font;
    // Fallbacks have no heavy variant here. One is loaded only when a character gets as far as its
    // place in the list.
    for (const std::string& address : fallbacks)
        if (const Font& font = at(address); font.has(code)) return &font;
    return nullptr;
}

Font::Font(std::string_view address) : faces_(std::make_unique<Faces>()), light_(address == koreanFont) {
    // Refers to the copy kept in faces_, not to a temporary, since both libraries go on pointing
    // into it.
    const std::string& bytes = faces_->bytes = Assets::read(address);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) fail("FreeType could not start");
    faces_->library.reset(library);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), std::ssize(bytes), 0,
                           &faces_->outlines))
        fail("{} is not a font", address);
    faces_->emsPerUnit = 1.f / faces_->outlines->units_per_EM;

    // The blob and the face may go at the end of the constructor: HarfBuzz counts references, and
    // the font holds on to the face as the face does to the blob.
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create(
        bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    faces_->shaper.reset(hb_font_create(face.get()));
}

Font::~Font() = default;

bool Font::has(char32_t code) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(faces_->shaper.get(), code, &glyph);
}

float Font::emboldening(bool heavy) const {
    return light_ ? (heavy ? 0.025f : 0.019f) : 0;
}

std::span<const Font::Shaped> Font::shape(std::span<const std::uint32_t> codes, int first, int count,
                                          bool rightToLeft) const {
    hb_buffer_t* buffer = faces_->buffer.get();
    hb_buffer_clear_contents(buffer);
    // HarfBuzz sees the whole text but shapes only the range. Clusters count from the start of
    // codes, not from first: with first 5 and count 3 they lie between 5 and 7.
    hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), first, count);
    // Fixed, but for the direction that the caller found, so that the process's locale cannot change the
    // result.
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    // Fills in only what is still unset, which leaves the script to be found from the characters.
    hb_buffer_guess_segment_properties(buffer);
    // A ligature could not change its look halfway.
    static constexpr hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u};
    hb_shape(faces_->shaper.get(), buffer, &noLigatures, 1);

    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, nullptr);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    // A HarfBuzz font that was given no scale answers in font units, so the same factor serves as
    // for the outlines.
    const float scale = faces_->emsPerUnit;
    faces_->shaped.clear();
    // After shaping, codepoint holds the glyph's index in the font and no longer a character.
    for (unsigned i = 0; i < hb_buffer_get_length(buffer); ++i)
        faces_->shaped.push_back({glyphs[i].codepoint, static_cast<int>(glyphs[i].cluster),
                                  static_cast<float>(places[i].x_advance) * scale,
                                  Vec2(places[i].x_offset, places[i].y_offset) * scale});
    return faces_->shaped;
}

std::vector<Segment> Font::outline(unsigned glyph) const {
    // Unscaled loading gives font units, as the Flattener expects. A glyph that cannot be loaded
    // counts as one without ink.
    if (FT_Load_Glyph(faces_->outlines, glyph, FT_LOAD_NO_SCALE)) return {};
    return Flattener(faces_->emsPerUnit).flatten(faces_->outlines->glyph->outline);
}

void Fonts::setFallbacks(std::vector<std::string> addresses) {
    // All addresses are checked before the list is touched.
    for (const std::string& address : addresses)
        if (!Assets::exists(address)) fail("unknown font \"{}\"", address);
    // Setting the same list again leaves the version alone, so nothing is taken for outdated.
    if (addresses == fallbacks) return;
    fallbacks = std::move(addresses);
    ++fallbackVersion;
}

int Fonts::version() {
    return fallbackVersion;
}

} // namespace qv
