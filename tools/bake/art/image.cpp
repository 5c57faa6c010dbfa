/*
 * Renders a sprite's SVG into pixels and measures the result for the packer. `render` lets librsvg
 * draw through Cairo straight into an `Image`, then reorders the bytes to RGBA. The measuring
 * methods scan every pixel of their rectangle and find what can be trimmed, what is clear at the
 * corners and in the middle, and what is opaque. `paste` copies a part into a larger image and can
 * repeat its edges.
 */
#include "bake/art/image.h"

#include "bake/art/sheet.h"
#include "base/log.h"
#include "base/parse.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv::bake {
namespace {

// The release function is part of the type, so the pointer needs no extra storage, and a null one
// is not released.
template <class T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* object) { release(object); })>;

// Takes over the error and frees it on the way out. A null error leaves the reason empty.
[[noreturn]] void reject(const SpriteSource& sprite, GError* error) {
    const Owned<GError, g_error_free> owned(error);
    fail("{}: \"{}\" cannot be rendered: {}", sprite.place, sprite.name, error ? trim(error->message) : "");
}

// Cairo keeps a pixel as one native-endian ARGB word.
void convertToRgba(std::span<std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        // Read as a whole word, so the shifts hold for either byte order: 0x80402010 becomes the
        // bytes 40, 20, 10, 80. The colours stay premultiplied.
        std::uint32_t argb;
        std::memcpy(&argb, &bytes[at], 4);
        bytes[at] = argb >> 16 & 255;
        bytes[at + 1] = argb >> 8 & 255;
        bytes[at + 2] = argb & 255;
        bytes[at + 3] = argb >> 24;
    }
}

} // namespace

PixelRect Image::visibleBounds() const {
    // The bounds start inside out, so the first visible pixel sets them all, and `right` still at
    // -1 means that there was none.
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (pixel(x, y)[3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // A wholly transparent sprite keeps one pixel, so that no later step meets an empty rectangle.
    if (right < 0) return {0, 0, 1, 1};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    // `right` and `bottom` are the last visible pixels, hence the 2: one to get past the pixel and
    // one for the border. Columns 3 to 6 of 10 give a left of 2 and a width of 6.
    return {left, top, std::min(right + 2, width_) - left, std::min(bottom + 2, height_) - top};
}

ClearParts Image::clearParts(const PixelRect& part, int reach) const {
    const int width = part.width, height = part.height;
    // What is seen, grown by the reach.
    std::vector<bool> seen(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* texel = pixel(part.x + x, part.y + y);
            // Any byte counts, not just alpha, so a pixel with colour but no alpha is not taken
            // for clear.
            if (std::none_of(texel, texel + 4, [](std::uint8_t byte) { return byte != 0; })) continue;
            for (int near = std::max(y - reach, 0); near <= std::min(y + reach, height - 1); ++near)
                for (int column = std::max(x - reach, 0); column <= std::min(x + reach, width - 1); ++column)
                    seen[std::size_t(near) * width + column] = true;
        }
    }
    // A corner's legs reach up to the nearest point of a seen pixel, counted along both sides in fractions of
    // them, so that a round sprite loses the same share of each corner however wide it is.
    ClearParts clear;
    // Half a side at most, so that the cuts at two neighbouring corners can meet but not overlap.
    clear.corners.fill(0.5f);
    // The octagon's apothem reaches up to the nearest seen pixel in its own measure.
    float hole = 0.5f;
    // Distance from the middle to the span between `from` and `to`, or 0 when the span contains
    // the middle.
    const auto nearest = [](float from, float to) { return from > 0 ? from : to < 0 ? -to : 0.f; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!seen[std::size_t(y) * width + x]) continue;
            // Distances run from each side to the pixel's nearer edge. In a 10 by 10 part, a seen
            // pixel at column 2, row 1 has a left of 0.2 and a top of 0.1, which limits the top
            // left legs to 0.3.
            const float left = float(x) / width, right = float(width - 1 - x) / width;
            const float top = float(y) / height, bottom = float(height - 1 - y) / height;
            clear.corners[0] = std::min(clear.corners[0], left + bottom);
            clear.corners[1] = std::min(clear.corners[1], right + bottom);
            clear.corners[2] = std::min(clear.corners[2], right + top);
            clear.corners[3] = std::min(clear.corners[3], left + top);
            const float dx = nearest(left - 0.5f, float(x + 1) / width - 0.5f);
            const float dy = nearest(top - 0.5f, float(y + 1) / height - 0.5f);
            // The largest of the three is the apothem of the octagon that just touches the point:
            // 0.3 both ways gives 0.6 / 1.414, about 0.42, from the slanted side.
            hole = std::min(hole, std::max({dx, dy, (dx + dy) / std::sqrt(2.f)}));
        }
    }
    clear.hole = hole;
    return clear;
}

int Image::opaqueInset(const PixelRect& part, int reach) const {
    // The inset of a pixel that is not opaque, counted from its nearest edge; the inside starts past the
    // deepest one.
    int deepest = -1;
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            if (pixel(part.x + x, part.y + y)[3] != 255)
                deepest = std::max(deepest, std::min({x, y, part.width - 1 - x, part.height - 1 - y}));
    // A fully opaque part gives `reach` itself, as filtering at its edge may take in what lies
    // outside. The result can exceed half the part, so the caller has to check that a middle is
    // left.
    return deepest + 1 + reach;
}

void Image::paste(const Image& source, const PixelRect& part, int x, int y, int margin) {
    // Clamping repeats the edges: 4 columns with a margin of 2 read 0, 0, 0, 1, 2, 3, 3, 3.
    // Nothing is checked against the target, which must have room for the margin on all sides.
    for (int row = -margin; row < part.height + margin; ++row) {
        const int sourceY = part.y + std::clamp(row, 0, part.height - 1);
        for (int column = -margin; column < part.width + margin; ++column)
            std::memcpy(pixel(x + column, y + row),
                        source.pixel(part.x + std::clamp(column, 0, part.width - 1), sourceY), 4);
    }
}

Image render(const SpriteSource& sprite) {
    const std::string document = sprite.document();
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error));
    if (!svg) reject(sprite, error);

    const int width = sprite.pixelWidth, height = sprite.pixelHeight;
    // Starts out zeroed, that is transparent, as Cairo draws over what the memory holds.
    Image image(width, height);
    // The surface borrows the image's bytes, so the image must not be resized or moved while Cairo
    // draws. Its rows are packed without gaps, which suits Cairo's stride for four-byte pixels.
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        image.bytes().data(), CAIRO_FORMAT_ARGB32, width, height, width * 4));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
    // The document is scaled to fit this rectangle, whatever size it states itself.
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(svg.get(), cairo.get(), &viewport, &error)) reject(sprite, error);
    // Cairo may hold back drawing until a flush, so the bytes are not read before it.
    cairo_surface_flush(surface.get());
    convertToRgba(image.bytes());
    return image;
}

} // namespace qv::bake
