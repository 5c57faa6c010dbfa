/*
 * Reads a JSON asset of texts into a cached map and answers lookups by key from it. Lookups and
 * changes alike go through Load, so whichever comes first pays for the read, and ClearCache makes
 * the next one read again. Set changes the cached map and then writes it out whole.
 */
#include "game/boot/build_info.h"

#include "base/files.h"
#include "base/json_depth.h"
#include "engine/assets/assets.h"

#include <nlohmann/json.hpp>

namespace qv::BuildInfo {
namespace {

constexpr char ResourceName[] = "config/BuildInfo";

std::optional<Container> cache;

} // namespace

Container parse(const std::string& json) {
    if (json.empty()) return {};
    try {
        refuseDeepJson(json, ResourceName);
        auto document = nlohmann::json::parse(json);
        // The document is not const, so a missing key is added as null: {} gives an empty
        // Container without an error. A top-level array throws here, which is caught and logged.
        const nlohmann::json& values = document["Values"];
        if (!values.is_null()) return {values.get<decltype(Container::Values)>()};
    } catch (const std::exception& error) {
        logError("[BuildInfo] Failed to parse JSON: {}", error.what());
    }
    return {};
}

Container& Load() {
    if (!cache) cache = parse(Assets::exists(ResourceName) ? Assets::read(ResourceName) : "");
    return *cache;
}

void ClearCache() {
    cache.reset();
}

std::optional<std::string> Get(const std::string& key, std::optional<std::string> defaultValue) {
    const auto found = Load().Values.find(key);
    return found == Load().Values.end() ? defaultValue : found->second;
}

bool TryGet(const std::string& key, std::string& value) {
    const auto found = Get(key);
    // A missing key empties the caller's string too; its earlier text does not survive.
    value = found.value_or("");
    return found.has_value();
}

void Set(const std::string& key, const std::string& value, const std::string& sourceTree) {
    Load().Values[key] = value;
    Save(sourceTree);
}

void Save(const std::string& sourceTree) {
    const nlohmann::json document{{"Values", Load().Values}};
    writeDurably(*openDataFolder(sourceTree), ResourcesAssetPath, document.dump(2) + '\n');
}

} // namespace qv::BuildInfo
