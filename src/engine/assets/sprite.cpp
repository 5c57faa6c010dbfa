/*
 * Holds the sprite index and decodes atlas pages. loadSpriteIndex builds a fresh index from text,
 * where each sprite record belongs to the page record last seen, and makes it current once every
 * line has parsed. Sprite handles point at records in `storage`, which outlive the index that
 * named them. Pages are decoded in bands: readAtlasBands pulls file parts through a PixelRunReader
 * and hands each band to a receiver, and both loadAtlasPage and the half-size reader are built on
 * it.
 */
#include "engine/assets/sprite.h"

#include "engine/assets/atlas_bands.h"
#include "engine/assets/baked_files.h"
#include "engine/assets/pixel_runs.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <numbers>

namespace qv {
namespace {

struct Page {
    std::string file, group;
    int width = 0, height = 0;
    // The page's own white patch, or null when it has none; points into `storage`.
    const SpriteInfo* white = nullptr;
};

struct SpriteIndex {
    std::vector<Page> pages;
    std::map<std::string, const SpriteInfo*, std::less<>> byName;
};

// A multiple of four, as PixelRunReader wants parts of whole pixels.
constexpr std::size_t runsPartBytes = 256 * 1024;

// Only ever grows, so that handles stay valid when other assets are mounted.
std::deque<SpriteInfo> storage;
SpriteIndex current;

template <class T>
T parsed(std::string_view text) {
    T value{};
    FieldContext context;
    parseField(value, text, context);
    return value;
}

void addPage(SpriteIndex& index, const std::vector<std::string_view>& fields) {
    Page page{std::string(fields[1]), std::string(fields[2]), parsed<int>(fields[3]), parsed<int>(fields[4])};
    // The lower limit also keeps addSprite from dividing by a zero page size.
    if (std::min(page.width, page.height) < 1 || std::max(page.width, page.height) > Baked::maxPageSize)
        fail("impossible page size");
    index.pages.push_back(std::move(page));
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// From the corners' legs and the hole's apothem, in fractions of the content.
std::optional<SpriteHull> hullOf(std::string_view field) {
    const std::vector<std::string_view> numbers = split(field, ' ');
    if (numbers.size() != 5) fail("a sprite's hull needs five numbers");
    std::array<Vec2, 4> legs;
    // Corners run bottom left, bottom right, top right, top left. A negative leg counts as 0,
    // which leaves its corner whole.
    for (int i = 0; i < 4; ++i) legs[i] = Vec2(std::max(parsed<float>(numbers[i]), 0.f));
    // Two legs share each edge: 0.6 and 0.5 along the bottom would put its left end at 0.6 and its
    // right end at 0.5.
    if (legs[0].x + legs[1].x > 1 || legs[2].x + legs[3].x > 1 || legs[1].y + legs[2].y > 1 ||
        legs[0].y + legs[3].y > 1)
        fail("a sprite's hull cuts its corners past each other");
    // Legs 0.2, 0.1, 0, 0 give (0.2, 0), (0.9, 0), (1, 0.1), (1, 1) twice, (0, 1) twice and (0,
    // 0.2).
    SpriteHull hull{.outer = {Vec2(legs[0].x, 0), Vec2(1 - legs[1].x, 0), Vec2(1, legs[1].y),
                              Vec2(1, 1 - legs[2].y), Vec2(1 - legs[2].x, 1), Vec2(legs[3].x, 1),
                              Vec2(0, 1 - legs[3].y), Vec2(0, legs[0].y)}};
    const float apothem = parsed<float>(numbers[4]);
    // Half a side of a regular octagon is its apothem times tan(22.5°): 0.3 gives about 0.124, so
    // the lower side runs from (0.376, 0.2) to (0.624, 0.2).
    const Vec2 a(apothem), t = a * std::tan(std::numbers::pi_v<float> / 8);
    const Vec2 middle(0.5f);
    hull.inner = {middle + Vec2(-t.x, -a.y), middle + Vec2(t.x, -a.y), middle + Vec2(a.x, -t.y),
                  middle + Vec2(a.x, t.y),   middle + Vec2(t.x, a.y),  middle + Vec2(-t.x, a.y),
                  middle + Vec2(-a.x, t.y),  middle + Vec2(-a.x, -t.y)};
    // Each quad of the ring must turn the same way at every corner.
    hull.holed = apothem > 0;
    // A negative turn means that the hole reaches too far towards a cut corner. That drops the
    // hole but keeps the outer hull. A turn of 0 is allowed, since a whole corner gives two equal
    // points.
    for (int k = 0; k < 8 && hull.holed; ++k) {
        const std::array<Vec2, 4> quad{hull.outer[k], hull.outer[(k + 1) % 8], hull.inner[(k + 1) % 8],
                                       hull.inner[k]};
        for (int i = 0; i < 4; ++i)
            if (cross(quad[(i + 1) % 4] - quad[i], quad[(i + 2) % 4] - quad[(i + 1) % 4]) < 0)
                hull.holed = false;
    }
    return hull;
}

// Needs a page in the index already, and at least nine fields; the last three are optional.
void addSprite(SpriteIndex& index, const std::vector<std::string_view>& fields) {
    Page& page = index.pages.back();
    const Vec2 pageSize(page.width, page.height);
    const Vec2 texelMin = parsed<Vec2>(fields[7]), texelMax = parsed<Vec2>(fields[8]);
    // Filtering may read filterReach texels outwards, so that much of the margin does not count: 8
    // clear texels leave 5, and 2 leave none.
    const float clear = fields.size() > 9 ? std::max(parsed<float>(fields[9]) - Baked::filterReach, 0.f) : 0;
    // abs, because texelMin.y is the greater; at least 1, so that the division for clearance is
    // never by zero.
    const Vec2 texels{std::max(std::abs(texelMax.x - texelMin.x), 1.f),
                      std::max(std::abs(texelMax.y - texelMin.y), 1.f)};
    const SpriteInfo& sprite = storage.emplace_back(SpriteInfo{
        .name = std::string(fields[1]),
        .group = page.group,
        .page = static_cast<int>(index.pages.size()) - 1,
        .size = parsed<Vec2>(fields[2]),
        .pivot = parsed<Vec2>(fields[3]),
        .border = parsed<Insets>(fields[4]),
        .content = {parsed<Vec2>(fields[5]), parsed<Vec2>(fields[6])},
        .uv = {texelMin / pageSize, texelMax / pageSize},
        .clearance = Vec2(clear) / texels,
        .hull = fields.size() > 10 && fields[10] != "-" ? hullOf(fields[10]) : std::nullopt,
        .opaqueInset = fields.size() > 11 ? parsed<float>(fields[11]) : 0,
    });
    const bool white = sprite.name == Baked::whiteSprite;
    if (white) page.white = &sprite;
    // Several pages may have a sprite named "white", but only those in the "ui" group go by name.
    // emplace keeps the first of equal names, here and for other sprites.
    if (!white || page.group == Baked::whiteSpriteGroup) index.byName.emplace(sprite.name, &sprite);
}

const Page& pageAt(int page) {
    if (page < 0 || page >= atlasPageCount()) fail("there is no atlas page {}", page);
    return current.pages[static_cast<std::size_t>(page)];
}

// Each channel of four pixels, rounded; every other byte leaves room for the sums.
std::uint32_t meanOf(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    constexpr std::uint32_t evenBytes = 0x00ff00ff, halves = 0x00020002;
    const auto mean = [&](int shift) {
        const auto part = [&](std::uint32_t pixel) { return pixel >> shift & evenBytes; };
        return ((part(a) + part(b) + part(c) + part(d) + halves) >> 2 & evenBytes) << shift;
    };
    return mean(0) | mean(8);
}

// The same for the two pixels of `upper` over the two of `lower`, each read as one word: the even and the odd
// bytes of both rows are summed in 16-bit lanes, then each pixel's lanes with its neighbour's.
std::uint32_t meanOfPairs(std::uint64_t upper, std::uint64_t lower) {
    constexpr std::uint64_t evenBytes = 0x00ff00ff00ff00ff;
    constexpr std::uint32_t halves = 0x00020002, evenHalf = 0x00ff00ff;
    const auto mean = [&](int shift) {
        const std::uint64_t sums = (upper >> shift & evenBytes) + (lower >> shift & evenBytes);
        // Adds the right and left pixels' lanes; the low 32 bits then hold the sums of all four
        // pixels.
        const auto both = static_cast<std::uint32_t>(sums + (sums >> 32));
        return ((both + halves) >> 2 & evenHalf) << shift;
    };
    return mean(0) | mean(8);
}

// Sizes round up, so 5 by 3 becomes 3 by 2. The two bitmaps must be different objects, as `half`
// is resized and written while `whole` is read.
void halve(const Bitmap& whole, Bitmap& half) {
    const int width = whole.width;
    half.width = (width + 1) / 2;
    half.height = (whole.height + 1) / 2;
    half.pixels.resize(std::size_t{4} * half.width * half.height);
    const auto pixel = [](const std::uint8_t* row, int x) {
        std::uint32_t value;
        std::memcpy(&value, row + 4 * x, 4);
        return value;
    };
    const auto pair = [](const std::uint8_t* row, int x) {
        std::uint64_t value;
        std::memcpy(&value, row + 4 * x, 8);
        return value;
    };
    std::uint8_t* out = half.pixels.data();
    for (int y = 0; y < whole.height; y += 2) {
        const std::uint8_t* upper = &whole.pixels[std::size_t{4} * width * y];
        // An odd last row is paired with itself.
        const std::uint8_t* lower = y + 1 < whole.height ? upper + 4 * width : upper;
        int x = 0;
        for (; x + 1 < width; x += 2, out += 4) {
            const std::uint32_t mean = meanOfPairs(pair(upper, x), pair(lower, x));
            std::memcpy(out, &mean, 4);
        }
        // An odd last column is its own neighbour.
        if (x < width) {
            const std::uint32_t mean =
                meanOf(pixel(upper, x), pixel(upper, x), pixel(lower, x), pixel(lower, x));
            std::memcpy(out, &mean, 4);
            out += 4;
        }
    }
}

} // namespace

void Baked::loadSpriteIndex(std::string_view text) {
    SpriteIndex index;
    int number = 0;
    for (std::string_view line : split(text, '\n')) {
        ++number;
        const auto fields = split(line, '\t');
        // Errors from the field parsers pass through here too, so each gains its file and line
        // number.
        try {
            if (fields[0] == "page" && fields.size() == 5)
                addPage(index, fields);
            else if (fields[0] == "sprite" && fields.size() >= 9 && fields.size() <= 12 &&
                     !index.pages.empty())
                addSprite(index, fields);
            else if (!line.empty())
                fail("damaged record");
        } catch (const Error& error) {
            fail("{}:{}: {}", spriteIndexFile, number, error.what());
        }
    }
    // Reached only when every line was good; otherwise the previous index stays. The moved
    // pointers remain valid because they lead into `storage`, not into `index`.
    current = std::move(index);
}

Sprite Sprite::find(std::string_view name) {
    const auto found = current.byName.find(name);
    return found == current.byName.end() ? Sprite() : Sprite(found->second);
}

Sprite Sprite::named(std::string_view name) {
    const Sprite sprite = find(name);
    if (!sprite) fail("unknown sprite \"{}\"", name);
    return sprite;
}

Sprite Sprite::whiteOn(int page) {
    const SpriteInfo* white = pageAt(page).white;
    return white ? Sprite(white) : named(Baked::whiteSprite);
}

// In order of name, and only from the current index; white patches outside the "ui" group are not
// among them.
std::vector<Sprite> Sprite::all() {
    std::vector<Sprite> sprites;
    for (const auto& [name, info] : current.byName) sprites.push_back(Sprite(info));
    return sprites;
}

void parseField(Sprite& value, std::string_view text, FieldContext&) {
    text = trim(text);
    value = text.empty() ? Sprite() : Sprite::named(text);
}

int atlasPageCount() {
    return static_cast<int>(current.pages.size());
}

Bitmap loadAtlasPage(int page) {
    Bitmap whole;
    // No page is taller than maxPageSize, so the whole page arrives as a single band. It is copied
    // because the band belongs to the reader.
    readAtlasBands(page, Baked::maxPageSize, [&](const Bitmap& band, int, int) { whole = band; });
    return whole;
}

void readAtlasBands(int page, int rowsPerBand, const BandReceiver& receive) {
    // A reference into the current index, so `receive` must not load another one.
    const Page& source = pageAt(page);
    // A part at a time, so that a page's file is never held whole.
    std::size_t offset = 0;
    PixelRunReader reader([&] {
        std::string part = Baked::readFilePart(source.file, offset, runsPartBytes);
        // Advances by what actually came; at the file's end the next part is empty, which tells
        // the reader to stop.
        offset += part.size();
        return part;
    });
    Bitmap band{source.width};
    try {
        for (int row = 0; row < source.height; row += band.height) {
            // At least one row, and never past the page: 2048 rows in bands of 300 make six full
            // bands and one of 248.
            band.height = std::clamp(rowsPerBand, 1, source.height - row);
            band.pixels.resize(static_cast<std::size_t>(band.width) * band.height * 4);
            reader.read(band.pixels);
            // The band's memory is reused for the next one, so a receiver must copy what it keeps.
            // Bands are handed over before the rest is decoded, so an error can still follow them.
            receive(band, row, source.height);
        }
        reader.expectEnd();
    } catch (const Error& error) {
        fail("{}: {}", source.file, error.what());
    }
}

void readHalvedAtlasBands(int page, int rowsPerBand, const BandReceiver& receive) {
    Bitmap half;
    // Twice the rows, so that no pair is split between bands; rowsPerBand must be at least 1. A
    // page of 7 rows at 2 per band is read as 4 and 3 rows and passed on as 2 and 2, at rows 0 and
    // 2 of 4.
    readAtlasBands(page, 2 * rowsPerBand, [&](const Bitmap& band, int firstRow, int pageHeight) {
        halve(band, half);
        receive(half, firstRow / 2, (pageHeight + 1) / 2);
    });
}

} // namespace qv
