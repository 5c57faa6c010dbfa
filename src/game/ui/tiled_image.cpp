/*
 * Repeats a sprite over a rectangle with one quad for each visible tile, working in units of one
 * tile. Hatch sets how many tiles fit and Scrolling shifts the offset, both through TiledImage's
 * fields.
 */
#include "game/ui/tiled_image.h"

#include "engine/render/painter.h"

namespace qv {

REGISTER_COMPONENT(TiledImage)
REGISTER_COMPONENT(Hatch)
REGISTER_COMPONENT(Scrolling)

void TiledImage::draw(Painter& painter, const Affine& transform, float opacity) {
    if (!sprite || tiles.x <= 0 || tiles.y <= 0) return;
    const Rect shown{offset, offset + tiles}, rect = node().rect();
    // The sprite's content as fractions of its size: the margin around it keeps its room in each
    // tile but gets no quad.
    const Rect inked{sprite->content.min / sprite->size, sprite->content.max / sprite->size};
    std::vector<MeshVertex> mesh;
    for (int row = floorToInt(shown.min.y); row < shown.max.y; ++row) {
        for (int column = floorToInt(shown.min.x); column < shown.max.x; ++column) {
            const Vec2 tile(column, row);
            const Rect part = shown.intersection({tile + inked.min, tile + inked.max});
            if (part.empty()) continue;
            for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)})
                mesh.push_back({rect.at((part.at(corner) - offset) / tiles), part.at(corner) - tile, {}});
        }
    }
    painter.triangles(sprite, transform, mesh, {color.withAlpha(color.a * opacity)});
}

void Hatch::Reload() {
    node().require<TiledImage>().tiles = node().size() / std::max(Hatch_Size, 1.f);
}

void Scrolling::onUpdate() {
    Vec2& offset = node().require<TiledImage>().offset;
    offset += Speed * Time::unscaledDelta();
    // The pattern repeats at whole tiles, so these can be dropped: 1.3 becomes 0.3, and -0.2
    // becomes 0.8.
    offset -= Vec2(std::floor(offset.x), std::floor(offset.y));
}

} // namespace qv
