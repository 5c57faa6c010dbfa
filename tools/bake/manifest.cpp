/*
 * Builds the list that maps addresses to baked files. Asset::at derives an entry from a path,
 * bakeData and bakeExternal put the file into the output folder and pass the entry to
 * Manifest::add, and text writes out the whole. An address belongs to one asset; a second claim
 * fails.
 */
#include "bake/manifest.h"

#include "bake/xml_file.h"
#include "base/log.h"
#include "base/parse.h"

#include <fmt/format.h>

namespace qv::bake {

Asset Asset::at(const fs::path& relative, std::string source) {
    Asset asset{fs::path(relative).replace_extension().generic_string(), relative.generic_string(),
                std::move(source)};
    // ui/popup/popup_gun.xml gets the address ui/popup/popup_gun and the labels ui/popup and ui;
    // the walk ends at the empty path.
    for (fs::path folder = relative.parent_path(); folder.has_filename(); folder = folder.parent_path())
        asset.labels.push_back(folder.generic_string());
    return asset;
}

void Manifest::add(Asset asset, const std::string& place) {
    if (const auto taken = assets_.find(asset.address); taken != assets_.end())
        fail("{}: the address \"{}\" already belongs to {}", place, asset.address, taken->second.source);
    const std::string address = asset.address;
    assets_.emplace(address, std::move(asset));
}

std::string Manifest::text() const {
    std::string text;
    // The map is sorted by address, so the order in which assets were added does not change the
    // text.
    for (const auto& [address, asset] : assets_)
        text +=
            fmt::format("{}\t{}\t{}\t{}\n", address, asset.file, asset.source, fmt::join(asset.labels, ";"));
    return text;
}

void bakeData(const Source& source, Workspace& workspace) {
    Asset asset = Asset::at(source.relative, source.name());
    std::string place = source.name() + ":1";
    if (source.relative.extension() == ".xml") {
        const XmlFile xml(source);
        place = xml.place(xml.root());
        if (const auto address = xml.root().attribute("address")) asset.address = trim(address.value());
        if (asset.address.empty()) xml.reject(xml.root(), "the address is empty");
        for (std::string_view label : split(xml.root().attribute("labels").value(), ';'))
            if (!trim(label).empty()) asset.labels.emplace_back(trim(label));
    }
    workspace.output.write(asset.file, readFile(source.path));
    workspace.manifest.add(std::move(asset), place);
}

void bakeExternal(const std::string& address, const fs::path& path, Workspace& workspace) {
    // The address fonts/main with a file title.ttf is stored as fonts/main.ttf. Only the bare file
    // name becomes the source, so the manifest does not depend on where the file lay.
    Asset asset = Asset::at(address + path.extension().string(), path.filename());
    workspace.output.copy(asset.file, path);
    workspace.manifest.add(std::move(asset), path);
}

} // namespace qv::bake
