/*
 * Turns a folder of sources into the game's baked output. run sends each source to a stage by its
 * top folder and extension, adds the files named on the command line, and then writes the manifest
 * that the stages have filled. Errors travel as exceptions up to main, which prints them and
 * returns 1.
 */
#include "bake/art/art.h"
#include "bake/sound/sounds.h"
#include "base/log.h"
#include "engine/assets/baked_files.h"

#include <cstdio>

namespace qv::bake {
namespace {

constexpr const char* usage = "usage: bake SOURCES OUTPUT CACHE [ADDRESS=FILE...]";

void run(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) fail("{}", usage);
    Workspace workspace{OutputFolder(arguments[1]), OutputFolder(arguments[2]),
                        Fingerprint().add(readFile("/proc/self/exe"))};

    std::vector<Source> sheets, recipes;
    for (const Source& source : listSources(arguments[0])) {
        const fs::path folder = *source.relative.begin(), extension = source.relative.extension();
        if (folder == "art" && extension == ".svg")
            sheets.push_back(source);
        else if (folder == "sound" && extension == ".xml")
            recipes.push_back(source);
        else
            bakeData(source, workspace);
    }
    for (std::size_t i = 3; i < arguments.size(); ++i) {
        // Only the first = splits, so a file name may hold one but an address cannot.
        const std::size_t equals = arguments[i].find('=');
        if (equals == std::string::npos) fail("{}", usage);
        bakeExternal(arguments[i].substr(0, equals), arguments[i].substr(equals + 1), workspace);
    }
    bakeArt(sheets, workspace);
    bakeSounds(recipes, workspace);

    workspace.output.write(std::string(Baked::manifestFile), workspace.manifest.text());
    // Sweeping comes last, so a run that fails on the way has not swept away earlier results.
    workspace.output.sweep();
    workspace.cache.sweep();
}

} // namespace
} // namespace qv::bake

int main(int argc, char** argv) {
    try {
        qv::bake::run({argv + 1, argv + argc});
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
