/*
 * Adds up the bytes on disk of the program and its assets folder and reports them, with the sound
 * also on a row of its own, each against a budget.
 */
#include "benchmarks.h"
#include "engine/host/window.h"
#include "measure.h"

#include <filesystem>

namespace qv::bench {
namespace {

namespace fs = std::filesystem;

// A folder counts as the sum of the regular files at any depth below it, a file as its own size.
// Megabytes are decimal: 2,500,000 bytes give 2.5.
double megabytesOf(const fs::path& path) {
    std::uintmax_t bytes = fs::is_directory(path) ? 0 : fs::file_size(path);
    if (fs::is_directory(path))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file()) bytes += entry.file_size();
    return static_cast<double>(bytes) / 1e6;
}

} // namespace

// What a player downloads and keeps: the game and the assets that it reads.
void footprint() {
    const fs::path folder = programFolder();
    // Sound lies inside assets, so the total must not add it again.
    const double program = megabytesOf(folder / "quarvell"), assets = megabytesOf(folder / "assets"),
                 sound = megabytesOf(folder / "assets/sound");
    report({"Size of the game and its assets", fmt::format("{:.1f} MB", program + assets), "",
            program + assets, 80, " MB"});
    report({"Size of its sound", fmt::format("{:.1f} MB", sound), "", sound, 4, " MB"});
}

} // namespace qv::bench
