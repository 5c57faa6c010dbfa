#pragma once

#include "bake/files.h"

#include <map>

namespace qv::bake {

struct Asset {
    std::string address, file, source;
    std::vector<std::string> labels;

    // Addressed by its path without the extension, and labelled with its folders.
    static Asset at(const fs::path& relative, std::string source);
};

class Manifest {
public:
    // `place` is named in the error when the address is taken.
    void add(Asset asset, const std::string& place);
    std::string text() const;

private:
    std::map<std::string, Asset> assets_;
};

// What every stage of one run works with.
struct Workspace {
    OutputFolder output, cache;
    // Of the bake itself: a changed bake redoes everything.
    Fingerprint tool;
    Manifest manifest;
};

// Copies a table, a layout or any other file that the game reads as it is.
void bakeData(const Source& source, Workspace& workspace);
// Copies a file from outside the sources, such as a packaged font.
void bakeExternal(const std::string& address, const fs::path& path, Workspace& workspace);

} // namespace qv::bake
