#include "engine/assets/assets.h"

#include "base/parse.h"
#include "engine/assets/baked_files.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace qv {
namespace {

class FolderSource final : public AssetSource {
public:
    explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}

    std::optional<std::string> read(std::string_view file) const override {
        std::ifstream stream(fmt::format("{}/{}", folder_, file), std::ios::binary);
        if (stream.peek(); stream.fail()) return std::nullopt;
        stream.clear();
        const std::streamoff size = stream.seekg(0, std::ios::end).tellg();
        if (size < 0) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (!stream.seekg(0).read(bytes.data(), size)) return std::nullopt;
        return bytes;
    }

private:
    std::string folder_;
};

struct Entry {
    std::string file, source;
    std::vector<std::string> labels;
};

using Manifest = std::map<std::string, Entry, std::less<>>;

std::unique_ptr<AssetSource> mounted;
Manifest manifest;

Manifest parseManifest(std::string_view text) {
    Manifest entries;
    int number = 0;
    for (std::string_view line : split(text, '\n')) {
        ++number;
        if (line.empty()) continue;
        const auto fields = split(line, '\t');
        if (fields.size() != 4) fail("{}:{}: damaged record", Baked::manifestFile, number);
        Entry entry{std::string(fields[1]), std::string(fields[2])};
        for (std::string_view label : split(fields[3], ';'))
            if (!label.empty()) entry.labels.emplace_back(label);
        entries.emplace(fields[0], std::move(entry));
    }
    return entries;
}

const Entry& entryAt(std::string_view address) {
    const auto found = manifest.find(address);
    if (found == manifest.end()) fail("no asset has the address \"{}\"", address);
    return found->second;
}

std::string readFrom(const AssetSource* source, std::string_view file) {
    auto bytes = source ? source->read(file) : std::nullopt;
    if (!bytes) fail("the asset file \"{}\" is missing", file);
    return std::move(*bytes);
}

} // namespace

std::unique_ptr<AssetSource> folderAssetSource(std::string folder) {
    return std::make_unique<FolderSource>(std::move(folder));
}

std::string Baked::readFile(std::string_view file) {
    return readFrom(mounted.get(), file);
}

void Assets::mount(std::unique_ptr<AssetSource> source) {
    Manifest entries = parseManifest(readFrom(source.get(), Baked::manifestFile));
    Baked::loadSpriteIndex(readFrom(source.get(), Baked::spriteIndexFile));
    manifest = std::move(entries);
    mounted = std::move(source);
}

bool Assets::exists(std::string_view address) {
    return manifest.contains(address);
}

std::string Assets::read(std::string_view address) {
    return Baked::readFile(entryAt(address).file);
}

std::string Assets::sourceName(std::string_view address) {
    return entryAt(address).source;
}

std::vector<std::string> Assets::withLabel(std::string_view label) {
    std::vector<std::string> addresses;
    for (const auto& [address, entry] : manifest)
        if (std::ranges::find(entry.labels, label) != entry.labels.end()) addresses.push_back(address);
    return addresses;
}

} // namespace qv
