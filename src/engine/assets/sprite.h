#pragma once

#include "engine/scene/geometry.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qv {

// Sprite sizes are design units: pixels at the reference resolution.
inline constexpr float designUnitsPerWorldUnit = 24;

// What of a sprite's rectangle surely reads as clear, so that its quad may leave it out.
struct SpriteHull {
    // Counter-clockwise from the bottom edge's left end, in fractions of the content: an octagon whose sides
    // alternate between the rectangle's and its corners' cuts. A corner left whole appears twice.
    std::array<Vec2, 8> outer;
    // When `holed`, an octagon in the middle whose corners match the outer ones, each side parallel to its
    // outer side, so that the ring between them takes eight quads.
    std::array<Vec2, 8> inner;
    bool holed = false;
};

struct SpriteInfo {
    std::string name;
    std::string group;
    int page = 0;
    Vec2 size{0};
    // Fractions of the size, from the bottom left.
    Vec2 pivot{0.5f};
    // Nine-slice borders; a sliced sprite is never trimmed.
    Insets border;
    // What is left after trimming empty margins, in design units from the bottom left.
    Rect content;
    // Texture coordinates of the content's bottom-left (min) and top-right (max) corners. The page's top
    // row is at v = 0, so min.y is the greater.
    Rect uv;
    // How far around the content its page surely reads as clear, even filtered from a half-size page, in
    // fractions of the content's size.
    Vec2 clearance{0};
    std::optional<SpriteHull> hull;
    // For a sliced sprite, how far in from its edges it is surely opaque, in design units: never past a
    // border, so that drawn it keeps that inset times its border scale. 0 for none.
    float opaqueInset = 0;
};

// A light handle; sprites live for the whole run.
class Sprite {
public:
    Sprite() = default;

    // Throws Error for an unknown name.
    static Sprite named(std::string_view name);
    // Empty for an unknown name.
    static Sprite find(std::string_view name);
    // Solid white, for flat colour that stays in the batch of `page`. A landscape's page has no such patch
    // and gives the built-in sprite "white", which is on the first "ui" page.
    static Sprite whiteOn(int page);
    static std::vector<Sprite> all();
    // A picture made at run time; `info` must outlive every use of the sprite.
    static Sprite wrapping(const SpriteInfo& info) { return Sprite(&info); }

    explicit operator bool() const { return info_; }
    const SpriteInfo* operator->() const {
        if (!info_) fail("use of an empty sprite");
        return info_;
    }
    bool operator==(const Sprite&) const = default;

private:
    explicit Sprite(const SpriteInfo* info) : info_(info) {}

    const SpriteInfo* info_ = nullptr;
};

// An empty text gives an empty sprite.
void parseField(Sprite& value, std::string_view text, FieldContext&);

// Premultiplied RGBA, top row first.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

int atlasPageCount();
Bitmap loadAtlasPage(int page);

} // namespace qv
