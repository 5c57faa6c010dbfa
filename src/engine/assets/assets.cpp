/*
 * Finds assets by address and returns their bytes, from the mounted source or from memory. mount
 * parses the manifest and the sprite index through the new source before it makes that source
 * current; a read then goes from address to Entry to file name to source. Assets handed to provide
 * sit in a second map beside the manifest, and an address found in both belongs to the manifest.
 * The maps and the source are plain globals without a lock, so nothing may mount or provide while
 * another thread reads.
 */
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
        return readPart(file, 0, std::string::npos);
    }

    std::optional<std::string> readPart(std::string_view file, std::size_t offset,
                                        std::size_t size) const override {
        std::ifstream stream(fmt::format("{}/{}", folder_, file), std::ios::binary);
        // The peek tells an unreadable file from an empty one: an empty file sets only the
        // end-of-file bit, which fail() ignores and the clear() below removes.
        if (stream.peek(); stream.fail()) return std::nullopt;
        stream.clear();
        const std::streamoff end = stream.seekg(0, std::ios::end).tellg();
        if (end < 0) return std::nullopt;
        // Clamped to the file's length: of 12 bytes, offset 10 and size 8 give start 10 and count
        // 2, while offset 20 gives an empty string, not nullopt.
        const std::size_t start = std::min(offset, static_cast<std::size_t>(end));
        const std::size_t count = std::min(size, static_cast<std::size_t>(end) - start);
        std::string bytes(count, '\0');
        if (!stream.seekg(static_cast<std::streamoff>(start)).read(bytes.data(), std::ssize(bytes)))
            return std::nullopt;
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

struct Provided {
    Entry entry;
    std::string bytes;
};

std::unique_ptr<AssetSource> mounted;
Manifest manifest;

// Filled before main() by the sources that carry assets.
std::map<std::string, Provided, std::less<>>& provided() {
    // Built on first use, so provide() may run from another file's static initialiser.
    static std::map<std::string, Provided, std::less<>> assets;
    return assets;
}

// Entries copy their text, so `text` may be a temporary. Empty lines are skipped but still
// counted, which keeps the number in an error true to the file.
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
        // emplace keeps the first record when an address occurs twice.
        entries.emplace(fields[0], std::move(entry));
    }
    return entries;
}

// The reference points into one of the two maps; use it before the next mount, which replaces the
// manifest. A provided entry has an empty file name, so its bytes must be taken from Provided.
const Entry& entryAt(std::string_view address) {
    if (const auto found = manifest.find(address); found != manifest.end()) return found->second;
    if (const auto found = provided().find(address); found != provided().end()) return found->second.entry;
    fail("no asset has the address \"{}\"", address);
}

std::string present(std::optional<std::string> bytes, std::string_view file) {
    if (!bytes) fail("the asset file \"{}\" is missing", file);
    return std::move(*bytes);
}

std::string readFrom(const AssetSource* source, std::string_view file) {
    return present(source ? source->read(file) : std::nullopt, file);
}

} // namespace

std::optional<std::string> AssetSource::readPart(std::string_view file, std::size_t offset,
                                                 std::size_t size) const {
    std::optional<std::string> bytes = read(file);
    // substr throws for an offset past the end; the min turns that into an empty result.
    if (bytes) *bytes = bytes->substr(std::min(offset, bytes->size()), size);
    return bytes;
}

std::unique_ptr<AssetSource> folderAssetSource(std::string folder) {
    return std::make_unique<FolderSource>(std::move(folder));
}

std::string Baked::readFile(std::string_view file) {
    return readFrom(mounted.get(), file);
}

std::string Baked::readFilePart(std::string_view file, std::size_t offset, std::size_t size) {
    return present(mounted ? mounted->readPart(file, offset, size) : std::nullopt, file);
}

void Assets::mount(std::unique_ptr<AssetSource> source) {
    // Reads through `source` itself, as `mounted` is still the previous one. Either parse may
    // throw, and the manifest and source in use then stay as they were; only moves follow the last
    // parse.
    Manifest entries = parseManifest(readFrom(source.get(), Baked::manifestFile));
    Baked::loadSpriteIndex(readFrom(source.get(), Baked::spriteIndexFile));
    manifest = std::move(entries);
    mounted = std::move(source);
}

bool Assets::exists(std::string_view address) {
    return manifest.contains(address) || provided().contains(address);
}

std::string Assets::read(std::string_view address) {
    // Provided bytes are tried before entryAt, whose entry for them names no file.
    if (!manifest.contains(address))
        if (const auto found = provided().find(address); found != provided().end())
            return found->second.bytes;
    return Baked::readFile(entryAt(address).file);
}

std::string Assets::readPart(std::string_view address, std::size_t offset, std::size_t size) {
    if (!manifest.contains(address))
        if (const auto found = provided().find(address); found != provided().end())
            return found->second.bytes.substr(std::min(offset, found->second.bytes.size()), size);
    return Baked::readFilePart(entryAt(address).file, offset, size);
}

std::string Assets::sourceName(std::string_view address) {
    return entryAt(address).source;
}

std::vector<std::string> Assets::withLabel(std::string_view label) {
    std::vector<std::string> addresses;
    const auto labelled = [&](const Entry& entry) {
        return std::ranges::find(entry.labels, label) != entry.labels.end();
    };
    for (const auto& [address, entry] : manifest)
        if (labelled(entry)) addresses.push_back(address);
    // An address that is also in the manifest is left out here, whatever its labels: it would be
    // listed twice, or stand for bytes that read() does not return.
    for (const auto& [address, asset] : provided())
        if (labelled(asset.entry) && !manifest.contains(address)) addresses.push_back(address);
    std::ranges::sort(addresses);
    return addresses;
}

void Assets::provide(std::string address, std::string source, std::vector<std::string> labels,
                     std::string_view bytes) {
    Entry entry{{}, std::move(source), std::move(labels)};
    // Providing an address again replaces its earlier asset.
    provided().insert_or_assign(std::move(address), Provided{std::move(entry), std::string(bytes)});
}

} // namespace qv
