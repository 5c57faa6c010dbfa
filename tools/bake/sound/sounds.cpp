/*
 * Names each clip by a fingerprint of the tool, the instruments and its recipe, and synthesizes
 * those for which output.keep returns false. The manifest is filled first, then clips are made in
 * parallel and written one after another.
 */
#include "bake/sound/sounds.h"

#include "bake/sound/mix.h"
#include "bake/sound/ogg.h"

#include <fmt/core.h>

#include <algorithm>

namespace qv::bake {

void bakeSounds(std::vector<Source> recipes, Workspace& workspace) {
    Fingerprint shared = workspace.tool;
    Instruments instruments;
    const auto library = std::ranges::find(recipes, fs::path("sound/instruments.xml"), &Source::relative);
    if (library != recipes.end()) {
        instruments = readInstruments(*library);
        // A change to the instruments thus renames every clip.
        shared.add(readFile(library->path));
        recipes.erase(library);
    }

    struct Job {
        Source source;
        std::string file, clip;
    };
    std::vector<Job> jobs;
    for (const Source& source : recipes) {
        Asset asset = Asset::at(source.relative, source.name());
        // Works on a copy of `shared`, so that no recipe affects the next one's name.
        asset.file =
            fmt::format("{}-{}.ogg", asset.address, Fingerprint(shared).add(readFile(source.path)).text());
        if (!workspace.output.keep(asset.file)) jobs.push_back({source, asset.file});
        workspace.manifest.add(std::move(asset), source.name() + ":1");
    }
    inParallel(jobs.size(), [&](std::size_t i) {
        const Recipe recipe = readRecipe(jobs[i].source, instruments);
        // Each job writes only its own clip.
        jobs[i].clip = encodeOgg(synthesize(recipe), recipe.music);
    });
    for (const Job& job : jobs) workspace.output.write(job.file, job.clip);
}

} // namespace qv::bake
