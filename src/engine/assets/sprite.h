#pragma once

#include "engine/scene/geometry.h"

#include <cstdint>

namespace qv {

// Sprite sizes are design units: pixels at the reference resolution.
inline constexpr float designUnitsPerWorldUnit = 24;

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
