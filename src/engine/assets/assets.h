#pragma once

#include "base/log.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Where the baked files live: a folder here, an application package on a phone.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual std::optional<std::string> read(std::string_view file) const = 0;
    // At most `size` bytes from `offset`, fewer at the end of the file. This one reads the whole file.
    virtual std::optional<std::string> readPart(std::string_view file, std::size_t offset,
                                                std::size_t size) const;
};

std::unique_ptr<AssetSource> folderAssetSource(std::string folder);

// Baked assets by address. An address is looked up in the manifest and never used as a path.
namespace Assets {

// Reads the manifest and the sprite index; throws Error when they are missing or damaged.
void mount(std::unique_ptr<AssetSource> source);

bool exists(std::string_view address);
// The asset's bytes. Throws Error for an unknown address.
std::string read(std::string_view address);
// At most `size` of its bytes from `offset`, without reading the rest.
std::string readPart(std::string_view address, std::size_t offset, std::size_t size);
// The file it was baked from, for error messages: "assets/ui/popup/popup_gun.xml".
std::string sourceName(std::string_view address);
// Sorted by address.
std::vector<std::string> withLabel(std::string_view label);

// An asset that the program carries in itself, beside the baked ones: a development build's own screens.
// It may be provided before anything is mounted.
void provide(std::string address, std::string source, std::vector<std::string> labels,
             std::string_view bytes);

} // namespace Assets
} // namespace qv
