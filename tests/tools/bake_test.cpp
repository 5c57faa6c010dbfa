/*
 * Runs the real bake program on small source trees and reads the results back through the game's
 * own asset code. A test writes its inputs into a private folder, calls bake(), which mounts the
 * output when it succeeds, and then looks at addresses, texels, samples or error text. The mounted
 * assets are shared by the whole program, so the fixture puts the built ones back when a test
 * ends.
 */
#include "engine/assets/assets.h"
#include "engine/assets/atlas_bands.h"
#include "engine/assets/sprite.h"
#include "engine/audio/vorbis.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Leaves out what the test program carries in itself, the developer panel's layouts.
std::vector<std::string> bakedWithLabel(std::string_view label) {
    std::vector<std::string> addresses = Assets::withLabel(label);
    std::erase_if(addresses, [](const std::string& address) {
        return !Assets::sourceName(address).starts_with("assets/");
    });
    return addresses;
}

std::string sheet(std::string_view sprites) {
    return fmt::format("<svg xmlns='http://www.w3.org/2000/svg'>\n{}</svg>", sprites);
}

std::string square(std::string_view name, int size, std::string_view fill, std::string_view extra = "") {
    return fmt::format(
        "<svg id='{0}' width='{1}' height='{1}' {3}><rect width='{1}' height='{1}' fill='{2}'/></svg>\n",
        name, size, fill, extra);
}

// As 0xRRGGBBAA, `offset` texels from a place given in fractions of the sprite's content.
unsigned texel(Sprite sprite, Vec2 fraction, Vec2 offset = Vec2(0)) {
    const Bitmap page = loadAtlasPage(sprite->page);
    // Fractions run upwards and page rows downwards, so {0, 1} is the corner with the smallest x
    // and y on the page, and a negative offset from there leaves the sprite.
    const Vec2 at = sprite->uv.at(fraction) * Vec2(page.width, page.height) + offset;
    // The casts drop the fraction: 1.5 past an edge is the second texel outside it, as is -1.5
    // before one.
    const std::size_t index = 4 * (static_cast<int>(at.y) * page.width + static_cast<int>(at.x));
    unsigned rgba = 0;
    for (std::size_t i = 0; i < 4; ++i) rgba = rgba << 8 | page.pixels.at(index + i);
    return rgba;
}

class Bake : public testing::Test {
protected:
    Bake() { fs::create_directories(root / "in"); }
    ~Bake() override {
        fs::remove_all(root);
        // Otherwise the next test in this program would have a deleted folder mounted.
        Assets::mount(folderAssetSource(build / "assets"));
    }

    // Replaces a file that is already there, which is how a test changes a source between two
    // bakes.
    void write(const std::string& file, std::string_view text) {
        fs::create_directories((root / "in" / file).parent_path());
        std::ofstream(root / "in" / file) << text;
    }

    // Mounts the result, or returns what the bake complained of.
    std::string bake() {
        // Started from `root`, so that the relative folder names, and the file for the error
        // output, fall inside it.
        const std::string command =
            fmt::format("cd '{}' && '{}/bake' in out cache 2>errors", root.string(), build.string());
        if (std::system(command.c_str()) != 0) {
            std::ifstream errors(root / "errors");
            // The prefix keeps a failure without any output from looking like success, which is
            // the empty string. What was mounted before stays mounted.
            return "failed: " + std::string(std::istreambuf_iterator<char>(errors), {});
        }
        Assets::mount(folderAssetSource(root / "out"));
        return "";
    }

    // Bakes, and returns the names of the output and cached files that this wrote.
    std::vector<std::string> rebake() {
        // Dating the old files an hour back makes a rewritten one stand out, however soon the
        // second bake follows the first.
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const fs::path& file : results()) fs::last_write_time(file, old);
        EXPECT_EQ(bake(), "");
        std::vector<std::string> written;
        for (const fs::path& file : results())
            if (fs::last_write_time(file) > old) written.push_back(file.lexically_relative(root));
        // Folders are listed in no particular order, while ElementsAre compares in order.
        std::ranges::sort(written);
        return written;
    }

    // Throws if either folder is missing, so a bake must have succeeded first.
    std::vector<fs::path> results() const {
        std::vector<fs::path> files;
        for (const char* folder : {"out", "cache"})
            for (const auto& entry : fs::recursive_directory_iterator(root / folder))
                if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }

    // The folder of the test program, which also holds the bake program and the built assets.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    // The process number keeps test programs that run side by side out of each other's folders.
    const fs::path root = fs::temp_directory_path() / fmt::format("quarvell-bake-{}", getpid());
};

TEST_F(Bake, GivesAddressesAndLabels) {
    write("tables/GunInfo.csv", "idx\n1\n");
    write("tables/Empty.csv", "");
    write("ui/popup/gun.xml", "<Node address='UI/Popup/PopupGun' labels='A; B'/>");
    ASSERT_EQ(bake(), "");

    EXPECT_EQ(Assets::read("tables/GunInfo"), "idx\n1\n");
    // An empty table is still an asset, not a missing one.
    EXPECT_EQ(Assets::read("tables/Empty"), "");
    EXPECT_EQ(Assets::sourceName("UI/Popup/PopupGun"), "assets/ui/popup/gun.xml");
    // The folders on the file's path are labels as well as the ones it lists itself.
    for (const char* label : {"ui", "ui/popup", "A", "B"})
        EXPECT_THAT(bakedWithLabel(label), ElementsAre("UI/Popup/PopupGun")) << label;
    // An address given in the file replaces the one from its path, an extension is not part of an
    // address, and a real file of the output cannot be reached by a path.
    for (const char* path : {"ui/popup/gun", "tables/GunInfo.csv", "../out/manifest.txt"})
        EXPECT_THROW(Assets::read(path), Error) << path;
}

TEST_F(Bake, TrimsPremultipliesAndExtrudes) {
    write("art/world/a.svg",
          sheet("<style>.half{fill:#f00;opacity:.5}</style><defs><rect id='r' width='20' height='10'/></defs>"
                "<svg id='chip' x='500' y='70' width='100' height='60' data-density='.5' data-pivot='.5 0'>"
                "<use href='#r' x='10' y='4' class='half'/></svg>"
                "<svg id='frame' width='40' height='40' data-slice='1 2 3 4' data-group='ui'/>" +
                square("green", 9, "#0f0") + square("blue", 9, "#00f") +
                square("clear", 9, "#0f0", "data-clearance='6'")));
    ASSERT_EQ(bake(), "");

    const Sprite chip = Sprite::named("chip"), frame = Sprite::named("frame");
    EXPECT_EQ(chip->size, Vec2(100, 60));
    EXPECT_EQ(chip->pivot, Vec2(0.5f, 0));
    // The rectangle spans x 10 to 30 and, counted from the bottom of the 60, y 46 to 56. The
    // trimmed content keeps 2 more on each side. The sprite's own place in the sheet, 500 and 70,
    // plays no part.
    EXPECT_EQ(chip->content, (Rect{{8, 44}, {32, 58}}));
    // Red at half opacity, multiplied by its alpha: 0x80 in both the red and the alpha byte.
    EXPECT_EQ(texel(chip, Vec2(0.5f)), 0x80000080);
    EXPECT_EQ(frame->group, "ui");
    // With nothing drawn in it, a sliced sprite still keeps its full size.
    EXPECT_EQ(frame->content, (Rect{{0, 0}, {40, 40}}));
    EXPECT_EQ(frame->border.bottom, 4);
    for (const auto& [sprite, colour] : {std::pair{Sprite::named("green"), 0x00ff00ffu},
                                         {Sprite::named("blue"), 0x0000ffffu},
                                         {Sprite::whiteOn(chip->page), 0xffffffffu},
                                         {Sprite::named("white"), 0xffffffffu}}) {
        // The second texel outside two opposite corners still has the sprite's own colour, so
        // filtering at an edge does not pick up a neighbour.
        EXPECT_EQ(texel(sprite, {0, 1}, Vec2(-1.5f)), colour);
        EXPECT_EQ(texel(sprite, {1, 0}, Vec2(1.5f)), colour);
    }
    // Its edge is not repeated into its clear space: margin and clearance, less what filtering reaches.
    const Sprite clear = Sprite::named("clear");
    // A fraction of the sprite's size: 5 texels out of 9.
    EXPECT_EQ(clear->clearance, Vec2(5.f / 9));
    EXPECT_EQ(Sprite::named("green")->clearance, Vec2(0));
    // The first and the eighth texel outside the edge.
    for (float out : {0.5f, 7.5f}) {
        EXPECT_EQ(texel(clear, {0, 1}, Vec2(-out)), 0u) << out;
        EXPECT_EQ(texel(clear, {1, 0}, Vec2(out)), 0u) << out;
    }
    EXPECT_EQ(texel(clear, Vec2(0.5f)), 0x00ff00ffu);
}

// Whether the hull leaves out this point, in fractions of the content.
bool leftOut(const SpriteHull& hull, Vec2 point) {
    const auto inside = [&](const std::array<Vec2, 8>& polygon) {
        for (int i = 0; i < 8; ++i) {
            const Vec2 side = polygon[(i + 1) % 8] - polygon[i], to = point - polygon[i];
            // Inside means to the left of each edge or on it. A corner that is not cut appears
            // twice in the polygon; the edge between its two copies has no length and gives 0, so
            // it rules nothing out.
            if (side.x * to.y - side.y * to.x < 0) return false;
        }
        return true;
    };
    return !inside(hull.outer) || (hull.holed && inside(hull.inner));
}

TEST_F(Bake, AHullLeavesOutOnlyWhatReadsClearFilteredFromAHalfSizePage) {
    const auto circle = [](std::string_view name, std::string_view look) {
        // The ellipse leaves the corners of its box clear, which gives the hull something to cut.
        // The full square below has no such corners.
        return fmt::format("<svg id='{}' width='48' height='40' data-hull='true'>"
                           "<ellipse cx='24' cy='20' rx='22' ry='18' {}/></svg>\n",
                           name, look);
    };
    write("art/world/a.svg",
          sheet(circle("disc", "fill='#f80'") + circle("ring", "fill='none' stroke='#fff' stroke-width='5'") +
                square("full", 24, "#0f0", "data-hull='true'") + square("plain", 24, "#00f")));
    ASSERT_EQ(bake(), "");

    struct Case {
        const char* name;
        bool cut, holed;
    };
    for (const auto& [name, cut, holed] :
         {Case{"disc", true, false}, {"ring", true, true}, {"full", false, false}}) {
        const Sprite sprite = Sprite::named(name);
        ASSERT_TRUE(sprite->hull) << name;
        const SpriteHull& hull = *sprite->hull;
        // The last and first points are the two ends of one cut corner, and fall together where
        // nothing was cut.
        EXPECT_EQ(hull.outer[0] != hull.outer[7], cut) << name;
        EXPECT_EQ(hull.holed, holed) << name;
        // Every texel that a sample from a left-out point reads, even from a half-size page, is clear.
        const Bitmap page = loadAtlasPage(sprite->page);
        const Vec2 size = sprite->uv.size() * Vec2(page.width, page.height);
        // The sprite's y runs against the page's, so a side of its rectangle can be negative.
        const Vec2 texels(std::abs(size.x), std::abs(size.y));
        int out = 0;
        for (float y = 0.5f; y < texels.y; ++y) {
            for (float x = 0.5f; x < texels.x; ++x) {
                if (!leftOut(hull, Vec2(x, y) / texels)) continue;
                ++out;
                // Two texels each way is as far as such a sample reaches. At 0.5 it blends the
                // half-size texels -1 and 0, made from the texels -2 to 1; at 1.5 it blends 0 and
                // 1, made from 0 to 3.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        EXPECT_EQ(texel(sprite, Vec2(x, y) / texels, Vec2(dx, -dy)), 0u)
                            << name << " at " << x << " " << y;
            }
        }
        // Without this count, a hull that left nothing out would pass the loop above unnoticed.
        EXPECT_EQ(out > 0, cut) << name;
    }
    EXPECT_FALSE(Sprite::named("plain")->hull);
}

// A sliced sprite records how far in it is opaque, with what filtering reaches, if that lies within its
// borders.
TEST_F(Bake, ASlicedSpriteRecordsItsOpaqueMiddle) {
    const auto plate = [](std::string_view name, std::string_view fill) {
        return fmt::format("<svg id='{}' width='60' height='40' data-slice='20 16 20 16'><rect x='2' y='2' "
                           "width='56' height='36' rx='10' fill='{}'/></svg>\n",
                           name, fill);
    };
    write("art/ui/a.svg", sheet(plate("solid", "#fff") + plate("glass", "#ffffff80")));
    ASSERT_EQ(bake(), "");
    const Sprite solid = Sprite::named("solid");
    // The plate begins 2 in from the edge and its corners are round, so the opaque part must start
    // further in than that, yet within the narrower border of 16.
    EXPECT_GT(solid->opaqueInset, 2);
    EXPECT_LE(solid->opaqueInset, 16);
    // Half-transparent all over, so there is no opaque middle to record, and that is stored as 0.
    EXPECT_EQ(Sprite::named("glass")->opaqueInset, 0);
    // Filtered from a half-size page, the middle still reads opaque.
    const Bitmap page = loadAtlasPage(solid->page);
    const Vec2 texels(std::abs(solid->uv.size().x * page.width), std::abs(solid->uv.size().y * page.height));
    const float inset = solid->opaqueInset;
    // Starts before the inset and ends beyond it, to take in the texels that filtering blends into
    // the middle's outermost samples.
    for (float y = inset - 2.5f; y < texels.y - inset + 2; ++y)
        for (float x = inset - 2.5f; x < texels.x - inset + 2; ++x)
            EXPECT_EQ(texel(solid, Vec2(x, y) / texels) & 0xff, 0xffu) << x << " " << y;
}

TEST_F(Bake, SpillsOntoFurtherPagesAndKeepsLandscapesApart) {
    // One square of 2048 is already refused as too large, so two of 1100, which need 2200 in a
    // row, cannot share a page.
    write("art/cards/a.svg", sheet(square("big1", 1100, "#f00") + square("big2", 1100, "#0f0")));
    write("art/landscapes/a.svg", sheet(square("hill", 8, "#00f") + square("dale", 8, "#00f")));
    ASSERT_EQ(bake(), "");

    // Two for the cards and one for each landscape; the bake also makes a page when there is no
    // art at all.
    EXPECT_EQ(atlasPageCount(), 5);
    EXPECT_EQ(texel(Sprite::named("big1"), Vec2(0.5f)), 0xff0000ff);
    EXPECT_EQ(texel(Sprite::named("big2"), Vec2(0.5f)), 0x00ff00ff);
    // A landscape's page is exactly its own size, with no margin.
    EXPECT_EQ(loadAtlasPage(Sprite::named("hill")->page).width, 8);
}

// Each texel the rounded mean of its square of four, an odd last row or column standing in for its missing
// neighbours, whatever the bands.
void expectHalvedPages(std::initializer_list<int> bandRows) {
    for (int page = 0; page < atlasPageCount(); ++page) {
        const Bitmap whole = loadAtlasPage(page);
        const int width = (whole.width + 1) / 2, height = (whole.height + 1) / 2;
        // Clamping repeats the last row and column. A page 7 wide halves to 4, and the last of
        // those reads column 6 twice.
        const auto at = [&](int x, int y, int channel) {
            return int{whole.pixels[4 * (std::size_t(std::min(y, whole.height - 1)) * whole.width +
                                         std::min(x, whole.width - 1)) +
                                    channel]};
        };
        std::vector<std::uint8_t> expected;
        // Adding 2 before dividing by 4 rounds to the nearest: a sum of 5 gives 1, a sum of 6
        // gives 2.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    expected.push_back(
                        std::uint8_t((at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                      at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 2) /
                                     4));
        for (const int rows : bandRows) {
            std::vector<std::uint8_t> halved;
            readHalvedAtlasBands(page, rows, [&](const Bitmap& band, int firstRow, int pageHeight) {
                EXPECT_EQ(band.width, width);
                EXPECT_EQ(pageHeight, height);
                // Bands must arrive from the top down without gaps or overlaps, so the first row
                // of each has to match the bytes gathered so far.
                EXPECT_EQ(firstRow * width * 4, std::ssize(halved));
                halved.insert(halved.end(), band.pixels.begin(), band.pixels.end());
            });
            EXPECT_TRUE(halved == expected) << "page " << page << ", " << rows << " rows a band";
        }
    }
}

TEST_F(Bake, AHalvedPageIsTheRoundedMeanOfEachSquareOfFour) {
    std::string stripes;
    // Neighbouring columns differ in red, green and blue, from #f00 through #d13 to #362, so a
    // mean taken over the wrong columns shows. The half-opaque row added below does the same for
    // rows.
    for (int i = 0; i < 7; ++i)
        stripes += fmt::format("<rect x='{}' width='1' height='7' fill='#{:x}{:x}{:x}'/>", i, 15 - 2 * i, i,
                               3 * i % 16);
    write("art/landscapes/a.svg",
          sheet(fmt::format("<svg id='odd' width='7' height='7'>{}<rect y='3' width='7' height='1' "
                            "fill-opacity='0.5' fill='#fff'/></svg>",
                            stripes)));
    ASSERT_EQ(bake(), "");
    ASSERT_EQ(loadAtlasPage(0).width % 2, 1) << "an odd page shows the last column";
    // The halved page has 4 rows: bands of 1, a band of 3 with 1 left over, and a band taller than
    // the page.
    expectHalvedPages({1, 3, 64});

    // Then the game's own pages, which the bake test's tiny sheet cannot stand in for.
    Assets::mount(folderAssetSource(build / "assets"));
    ASSERT_GT(atlasPageCount(), 1);
    expectHalvedPages({64});
}

TEST_F(Bake, RedoesOnlyWhatChanged) {
    write("art/ui/a.svg", sheet(square("a", 8, "#f00")));
    write("art/world/b.svg", sheet(square("b", 8, "#f00") + square("c", 8, "#f00")));
    write("sound/beep.xml", "<sound><sine/></sound>");
    write("ui/lobby.xml", "<Node/>");
    ASSERT_EQ(bake(), "");
    // With no source changed, nothing at all is written.
    EXPECT_THAT(rebake(), ElementsAre());

    write("ui/lobby.xml", "<Node name='a'/>");
    EXPECT_THAT(rebake(), ElementsAre("out/ui/lobby.xml"));

    write("art/world/b.svg", sheet(square("b", 8, "#0f0") + square("c", 8, "#f00")));
    // One entry from cache/sprites means that "c" was not drawn again, though it shares the page
    // that had to be rebuilt. The ui page is left as it was.
    EXPECT_THAT(rebake(), ElementsAre(HasSubstr("cache/atlas/world"), HasSubstr("cache/sprites/"),
                                      HasSubstr("out/atlas/world"), "out/sprites.txt"));
    EXPECT_EQ(texel(Sprite::named("b"), Vec2(0.5f)), 0x00ff00ff);
    EXPECT_EQ(texel(Sprite::named("c"), Vec2(0.5f)), 0xff0000ff);

    // What was made from a source has to go when the source does.
    fs::remove(root / "in/art/world/b.svg");
    fs::remove(root / "in/ui/lobby.xml");
    ASSERT_EQ(bake(), "");
    EXPECT_FALSE(Sprite::find("b"));
    EXPECT_FALSE(Assets::exists("ui/lobby"));
    EXPECT_FALSE(fs::exists(root / "out/ui/lobby.xml"));
}

TEST_F(Bake, PlaysNotesAtTheirPitchAndTime) {
    write("sound/instruments.xml",
          "<instruments><instrument name='i'><sine sustain='1'/></instrument></instruments>");
    write("sound/tune.xml", "<sound tempo='120'><phrase name='p'>A3 -</phrase>"
                            "<track instrument='i' step='1'>$p Bb4 - |</track></sound>");
    ASSERT_EQ(bake(), "");

    const Pcm wave = decodeVorbis(Assets::read("sound/tune"));
    const std::vector<std::int16_t>& samples = wave.samples;
    // A tone crosses zero twice in each cycle, so the crossings in half a second equal its
    // frequency. Samples are indexed as frames, which holds for a clip with one channel.
    const auto hertzAfter = [&](int start) {
        int crossings = 0;
        for (int i = start; i < start + wave.rate / 2; ++i)
            crossings += (samples.at(i) < 0) != (samples.at(i + 1) < 0);
        return crossings;
    };
    // At tempo 120 a beat lasts half a second. With one beat a step, "A3 -" from the phrase fills
    // the first second and "Bb4 -" the next, so these windows, from 0.25 and from 1.25 seconds,
    // lie in the middle of a note.
    EXPECT_NEAR(hertzAfter(wave.rate / 4), 220, 1);
    EXPECT_NEAR(hertzAfter(wave.rate * 5 / 4), 466, 1);
}

TEST_F(Bake, ErrorsNameTheFileAndLine) {
    // Sound sources that the cases below clash with or refer to: a sprite name, an instrument and
    // an address that are already taken.
    write("art/ui/a.svg", sheet(square("taken", 8, "#f00")));
    write("sound/instruments.xml", "<instruments><instrument name='i'><sine/></instrument></instruments>");
    write("tables/a.csv", "");
    const struct {
        std::string file, text, error;
    } cases[] = {
        {"art/ui/b.svg", sheet(square("taken", 8, "#f00")),
         "2: the sprite name \"taken\" already belongs to assets/art/ui/a.svg:2"},
        {"art/ui/b.svg", sheet("<svg id='x'>\n<g></svg>"), "3: Start-end tags mismatch"},
        {"art/ui/b.svg", sheet("<svg id='x'/>"), "2: a sprite needs a width"},
        {"art/ui/b.svg", sheet(square("x", 8, "#f00", "data-pivot='1'")),
         "2: data-pivot=\"1\" should be 2 numbers"},
        {"art/ui/b.svg", sheet(square("x", 4000, "#f00")), "2: \"x\" would be 4000x4000"},
        {"art/ui/b.svg", sheet(square("x", 2048, "#f00")), "2: \"x\" is too large"},
        {"ui/b.xml", "\n<Node address='tables/a'/>",
         "2: the address \"tables/a\" already belongs to assets/tables/a.csv"},
        {"sound/b.xml", "<sound>\n<sine decoy='1'/></sound>", "2: <sine> has no attribute \"decoy\""},
        {"sound/b.xml", "<sound>\n<track instrument='i'>H4</track></sound>", "2: \"H4\" is not a note"},
        {"sound/b.xml", "<sound>\n<track instrument='i'>C4 |</track></sound>",
         "2: a bar line stands at beat 0.5"},
        {"sound/b.xml", "<sound/>", "1: the recipe makes no sound"},
    };
    for (const auto& [file, text, error] : cases) {
        // One faulty file at a time, removed again afterwards, so that the next case fails for its
        // own reason.
        write(file, text);
        EXPECT_THAT(bake(), HasSubstr(fmt::format("assets/{}:{}", file, error)));
        fs::remove(root / "in" / file);
    }
}

TEST_F(Bake, LeavesAForeignFolderAlone) {
    // A folder named like the output but without the bake's own files in it: the bake must refuse
    // and leave its content in place.
    fs::create_directories(root / "out");
    std::ofstream(root / "out/precious") << "data";
    EXPECT_THAT(bake(), HasSubstr("was not made by the bake"));
    EXPECT_TRUE(fs::exists(root / "out/precious"));
}

TEST_F(Bake, DamagedOutputIsAClearError) {
    ASSERT_EQ(bake(), "");
    // With no art there is a page to damage all the same, and the first file found is taken to be
    // page 0.
    const fs::path page = fs::directory_iterator(root / "out/atlas")->path();
    fs::resize_file(page, fs::file_size(page) - 1);
    // The output was mounted before the damage, so it comes to light when the page is loaded.
    EXPECT_THAT([] { loadAtlasPage(0); }, ThrowsMessage<Error>(HasSubstr("damaged pixel data")));

    const auto mount = [&] { Assets::mount(folderAssetSource(root / "out")); };
    std::ofstream(root / "out/sprites.txt") << "page\tf\tui\t-4\t4\n";
    EXPECT_THAT(mount, ThrowsMessage<Error>(HasSubstr("sprites.txt:1")));
    // The sprite list is still broken here, so the message also shows that the manifest is looked
    // for first.
    fs::remove(root / "out/manifest.txt");
    EXPECT_THAT(mount, ThrowsMessage<Error>(HasSubstr("\"manifest.txt\" is missing")));
}

} // namespace
} // namespace qv
