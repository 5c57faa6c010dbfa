/*
 * Bakes sprites group by group into page files and one index. `readGroups` sorts what the sheets
 * hold by group, then `bakeGroup` either takes a group's index text from the cache or renders,
 * packs and writes it anew. Two levels of cache are used: one file for each rendered sprite and
 * one index for each group, both named after fingerprints of their inputs. The groups' texts are
 * joined into the index at the end.
 */
#include "bake/art/art.h"

#include "bake/art/atlas.h"
#include "base/log.h"
#include "base/parse.h"
#include "engine/assets/baked_files.h"
#include "engine/assets/pixel_runs.h"

#include <algorithm>

namespace qv::bake {
namespace {

constexpr std::string_view pagePerSpriteGroup = "landscapes";

using Groups = std::map<std::string, std::vector<SpriteSource>>;

// Sheets are read in parallel, each into its own slot, and merged afterwards in the order given,
// so which of two equal names is reported does not depend on timing.
Groups readGroups(const std::vector<Source>& sheets, Fingerprint tool) {
    std::vector<std::vector<SpriteSource>> contents(sheets.size());
    inParallel(sheets.size(), [&](std::size_t i) { contents[i] = readSheet(sheets[i], tool); });

    // The white sprite's group exists even when no sheet adds to it; packing its empty list still
    // gives a page with the white patch.
    Groups groups{{std::string(Baked::whiteSpriteGroup), {}}};
    // Holds each name's first place, across all groups. The built-in name is entered up front, so
    // a sheet that uses it fails like any other duplicate.
    std::map<std::string, std::string> places{{std::string(Baked::whiteSprite), "a built-in sprite"}};
    for (std::vector<SpriteSource>& sprites : contents) {
        for (SpriteSource& sprite : sprites) {
            if (const auto [first, fresh] = places.emplace(sprite.name, sprite.place); !fresh)
                fail("{}: the sprite name \"{}\" already belongs to {}", sprite.place, sprite.name,
                     first->second);
            groups[sprite.group].push_back(std::move(sprite));
        }
    }
    return groups;
}

std::string renderFile(const SpriteSource& sprite) {
    return "sprites/" + sprite.fingerprint;
}

// The cache is asked and written outside the parallel part, which only reads from it.
std::vector<RenderedSprite> renderAll(const std::vector<SpriteSource>& sources, OutputFolder& cache) {
    std::vector<bool> cached;
    for (const SpriteSource& source : sources) cached.push_back(cache.keep(renderFile(source)));

    std::vector<RenderedSprite> sprites(sources.size());
    inParallel(sources.size(), [&](std::size_t i) {
        const SpriteSource& source = sources[i];
        // A cached sprite gets a blank image of its final size, which the next line decodes into.
        sprites[i] = {&source, cached[i] ? Image(source.pixelWidth, source.pixelHeight) : render(source)};
        if (cached[i]) decodePixelRuns(cache.read(renderFile(source)), sprites[i].image.bytes());
    });
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (!cached[i]) cache.write(renderFile(sources[i]), encodePixelRuns(sprites[i].image.bytes()));
    return sprites;
}

// A page record's second field is its file. One page that is gone makes the whole group bake
// again.
bool keepPages(std::string_view index, OutputFolder& output) {
    return std::ranges::all_of(split(index, '\n'), [&](std::string_view record) {
        return !record.starts_with("page\t") || output.keep(std::string(split(record, '\t').at(1)));
    });
}

// Returns the group's share of the sprite index. Its files are named after their inputs, so a file that
// exists is up to date.
std::string bakeGroup(const std::string& group, const std::vector<SpriteSource>& sources,
                      Workspace& workspace) {
    // Starting from the tool's fingerprint gives every group a new name when the tool changes,
    // even if its sprites do not.
    Fingerprint inputs = workspace.tool;
    for (const SpriteSource& source : sources) {
        inputs.add(source.fingerprint);
        // The result is not needed here. The call has to come before the early return below, which
        // skips `renderAll` and its own calls to `keep`.
        workspace.cache.keep(renderFile(source));
    }
    const std::string stem = fmt::format("atlas/{}-{}", group, inputs.text());
    if (workspace.cache.keep(stem)) {
        std::string index = workspace.cache.read(stem);
        if (keepPages(index, workspace.output)) return index;
    }

    const std::vector<RenderedSprite> sprites = renderAll(sources, workspace.cache);
    std::vector<AtlasPage> pages = group == pagePerSpriteGroup ? packApart(sprites) : packTogether(sprites);
    std::string index;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string file = fmt::format("{}-{}.page", stem, i);
        const PixelRect size = pages[i].image.bounds();
        workspace.output.write(file, encodePixelRuns(pages[i].image.bytes()));
        index +=
            fmt::format("page\t{}\t{}\t{}\t{}\n{}", file, group, size.width, size.height, pages[i].records);
    }
    // Stored after the pages it names have been written, so a stored index speaks of pages that
    // were finished.
    workspace.cache.write(stem, index);
    return index;
}

} // namespace

void bakeArt(const std::vector<Source>& sheets, Workspace& workspace) {
    std::string index;
    // The map runs in order of group name, which keeps the groups' order in the index independent
    // of the order of the sheets.
    for (const auto& [group, sources] : readGroups(sheets, workspace.tool))
        index += bakeGroup(group, sources, workspace);
    workspace.output.write(std::string(Baked::spriteIndexFile), index);
}

} // namespace qv::bake
