#include "bake/art/image.h"

#include "bake/art/sheet.h"
#include "base/log.h"
#include "base/parse.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>

namespace qv::bake {
namespace {

template <class T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* object) { release(object); })>;

[[noreturn]] void reject(const SpriteSource& sprite, GError* error) {
    const Owned<GError, g_error_free> owned(error);
    fail("{}: \"{}\" cannot be rendered: {}", sprite.place, sprite.name, error ? trim(error->message) : "");
}

// Cairo keeps a pixel as one native-endian ARGB word.
void convertToRgba(std::span<std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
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
    if (right < 0) return {0, 0, 1, 1};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    return {left, top, std::min(right + 2, width_) - left, std::min(bottom + 2, height_) - top};
}

void Image::paste(const Image& source, const PixelRect& part, int x, int y, int margin) {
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
    Image image(width, height);
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        image.bytes().data(), CAIRO_FORMAT_ARGB32, width, height, width * 4));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(svg.get(), cairo.get(), &viewport, &error)) reject(sprite, error);
    cairo_surface_flush(surface.get());
    convertToRgba(image.bytes());
    return image;
}

} // namespace qv::bake
