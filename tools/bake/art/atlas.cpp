/*
 * Packs rendered sprites into atlas pages and writes the index records that tell where each one
 * lies. `packTogether` wraps each sprite in a `Cell`, lets `fillPage` take as many as fit, has
 * `paint` draw them, and repeats until none wait. `packApart` skips the packing and gives each
 * sprite a page of its own. Both end in `place`, which copies the pixels and adds the record, so
 * image and text stay in step.
 */
#include "bake/art/atlas.h"

#include "base/log.h"
#include "engine/assets/baked_files.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>

namespace qv::bake {
namespace {

// With cells on even texels, this keeps neighbours apart even in a half-size mipmap.
constexpr int margin = 2;

// `part` is in the sprite's own pixels, `area` in the page's and includes the space around the
// part. The sprite is pointed to, so it must outlive the cell.
struct Cell {
    const RenderedSprite* sprite = nullptr;
    PixelRect part;
    PixelRect area;
};

// A sliced sprite is not trimmed, so its kept part and its borders still span the same full size.
PixelRect keptPart(const RenderedSprite& sprite) {
    return sprite.source->sliced ? sprite.image.bounds() : sprite.image.visibleBounds();
}

Cell cellFor(const RenderedSprite& sprite) {
    const int around = margin + sprite.source->clearance;
    // Rounds up to even: with 2 around, sizes 5 and 6 both give 10. As all cells have even sides,
    // they also start on even texels.
    const auto padded = [&](int size) { return (size + 2 * around + 1) / 2 * 2; };
    const PixelRect part = keptPart(sprite);
    return {&sprite, part, {0, 0, padded(part.width), padded(part.height)}};
}

// Both objects are static because cells keep a pointer to the patch and the patch keeps one to its
// source.
const RenderedSprite& whitePatch() {
    static const SpriteSource source{
        .name = std::string(Baked::whiteSprite), .width = 4, .height = 4, .pixelWidth = 4, .pixelHeight = 4};
    static const RenderedSprite patch{&source, Image(4, 4, 255)};
    return patch;
}

// A part with `clear` texels around it is not extruded into them, and they are recorded.
void place(AtlasPage& page, const RenderedSprite& sprite, const PixelRect& part, int x, int y, int extrusion,
           int clear = 0) {
    page.image.paste(sprite.image, part, x, y, extrusion);
    const SpriteSource& source = *sprite.source;
    // Turns a pixel corner into design units and flips it, as rows count down and design units up:
    // for a sprite 50 units and 100 pixels high, row 0 gives 50 and row 100 gives 0.
    const auto designPoint = [&](int column, int row) {
        return fmt::format("{} {}", source.width * column / source.pixelWidth,
                           source.height * (source.pixelHeight - row) / source.pixelHeight);
    };
    // Each rectangle is written as bottom left, then top right, first in design units and then in
    // page pixels. The page's rows still count down, so the bottom is `y + part.height`.
    page.records +=
        fmt::format("sprite\t{}\t{} {}\t{}\t{}\t{}\t{}\t{} {}\t{} {}", source.name, source.width,
                    source.height, fmt::join(source.pivot, " "), fmt::join(source.border, " "),
                    designPoint(part.x, part.y + part.height), designPoint(part.x + part.width, part.y), x,
                    y + part.height, x + part.width, y);
    // An opaque middle of a sliced sprite that reaches into each border, in design units.
    float opaque = 0;
    if (source.sliced) {
        // An inset of 3 pixels in a sprite 20 units and 40 pixels wide is 1.5 units.
        const int inset = sprite.image.opaqueInset(part, Baked::filterReach);
        const float units = static_cast<float>(inset) * source.width / source.pixelWidth;
        const auto& border = source.border;
        // The inset must leave a middle at all, and must not go deeper than the thinnest border.
        // Otherwise `opaque` stays 0 and is not recorded.
        if (2 * inset < std::min(part.width, part.height) &&
            units <= std::min({border[0], border[1], border[2], border[3]}))
            opaque = units;
    }
    // The optional fields are told apart by position, so an earlier one is written whenever a
    // later one follows. With no clearance, no hull and an opaque inset of 1.5, the record ends in
    // 0, - and 1.5.
    if (clear > 0 || source.hull || opaque > 0) page.records += fmt::format("\t{}", clear);
    if (source.hull) {
        ClearParts parts = sprite.image.clearParts(part, Baked::filterReach);
        // A small hole costs more corners than it saves.
        if (parts.hole < 0.125f) parts.hole = 0;
        page.records += fmt::format("\t{} {}", fmt::join(parts.corners, " "), parts.hole);
    } else if (opaque > 0) {
        page.records += "\t-";
    }
    if (opaque > 0) page.records += fmt::format("\t{}", opaque);
    page.records += '\n';
}

// Moves the cells that fit on one page out of `waiting`.
std::vector<Cell> fillPage(std::vector<Cell>& waiting) {
    // One node for each texel of width lets the packer work to the exact texel; with fewer it may
    // round widths up.
    std::vector<stbrp_node> nodes(Baked::maxPageSize);
    stbrp_context packer;
    stbrp_init_target(&packer, Baked::maxPageSize, Baked::maxPageSize, nodes.data(), Baked::maxPageSize);

    std::vector<Cell> placed;
    // May be called repeatedly: the packer remembers what is taken, so later cells go around
    // earlier ones. Its rectangles come back in the order given, which is why index `i` still
    // matches. Positions of cells left over mean nothing and are set again on the next page.
    const auto pack = [&](const std::vector<Cell>& cells) {
        std::vector<stbrp_rect> rects;
        for (const Cell& cell : cells) rects.push_back({.w = cell.area.width, .h = cell.area.height});
        stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()));
        std::vector<Cell> left;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Cell& cell = (rects[i].was_packed ? placed : left).emplace_back(cells[i]);
            cell.area.x = rects[i].x;
            cell.area.y = rects[i].y;
        }
        return left;
    };
    // The patch goes first, while the page is empty, so that larger sprites cannot crowd it out.
    pack({cellFor(whitePatch())});
    waiting = pack(waiting);
    // Only the patch found room, so the waiting sprites would not fit on the next page either, and
    // `packTogether` would never end.
    if (placed.size() == 1 && !waiting.empty()) {
        const SpriteSource& source = *waiting.front().sprite->source;
        fail("{}: \"{}\" is too large to share a page (see data-density)", source.place, source.name);
    }
    return placed;
}

AtlasPage paint(const std::vector<Cell>& cells) {
    int width = 0, height = 0;
    for (const Cell& cell : cells) {
        width = std::max(width, cell.area.x + cell.area.width);
        height = std::max(height, cell.area.y + cell.area.height);
    }
    AtlasPage page{Image(width, height)};
    for (const Cell& cell : cells) {
        // With clearance the surroundings stay transparent and their width is recorded; without it
        // the edge pixels are repeated into the margin.
        const int clearance = cell.sprite->source->clearance, around = margin + clearance;
        place(page, *cell.sprite, cell.part, cell.area.x + around, cell.area.y + around,
              clearance > 0 ? 0 : margin, clearance > 0 ? around : 0);
    }
    return page;
}

} // namespace

std::vector<AtlasPage> packTogether(const std::vector<RenderedSprite>& sprites) {
    std::vector<Cell> waiting;
    for (const RenderedSprite& sprite : sprites) waiting.push_back(cellFor(sprite));
    std::vector<AtlasPage> pages;
    // The body runs once even without sprites, which yields a page holding just the white patch.
    do pages.push_back(paint(fillPage(waiting)));
    while (!waiting.empty());
    return pages;
}

std::vector<AtlasPage> packApart(const std::vector<RenderedSprite>& sprites) {
    std::vector<AtlasPage> pages;
    for (const RenderedSprite& sprite : sprites) {
        const PixelRect part = keptPart(sprite);
        // The page is exactly the kept part, so there is no room for a margin, no neighbour to
        // keep away from and no white patch.
        place(pages.emplace_back(AtlasPage{Image(part.width, part.height)}), sprite, part, 0, 0, 0);
    }
    return pages;
}

} // namespace qv::bake
