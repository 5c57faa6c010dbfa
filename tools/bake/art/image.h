#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qv::bake {

struct SpriteSource;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The parts of a sprite's rectangle that read as clear however it is filtered, so that its quad can leave
// them out, in fractions of its sides: a right corner of each leg (bottom left, bottom right, top right, top
// left), and an octagon about its middle, upright and regular in those fractions, of that apothem.
struct ClearParts {
    std::array<float, 4> corners{};
    float hole = 0;
};

// Premultiplied RGBA, top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint8_t fill = 0)
        : width_(width), height_(height), bytes_(std::size_t{4} * width * height, fill) {}

    PixelRect bounds() const { return {0, 0, width_, height_}; }
    std::span<std::uint8_t> bytes() { return bytes_; }
    std::uint8_t* pixel(int x, int y) { return &bytes_[offset(x, y)]; }
    const std::uint8_t* pixel(int x, int y) const { return &bytes_[offset(x, y)]; }

    // What is not transparent, and one pixel around it so that its edges stay smooth when filtered.
    PixelRect visibleBounds() const;
    // Of `part`, where nothing lies within `reach` pixels.
    ClearParts clearParts(const PixelRect& part, int reach) const;
    // How far in from the edges of `part` every pixel, and all within `reach` of it, is opaque.
    int opaqueInset(const PixelRect& part, int reach) const;
    // Copies `part` of `source` to (x, y) and repeats its edge pixels `margin` further out.
    void paste(const Image& source, const PixelRect& part, int x, int y, int margin);

private:
    std::size_t offset(int x, int y) const { return std::size_t{4} * (y * width_ + x); }

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

Image render(const SpriteSource& sprite);

} // namespace qv::bake
