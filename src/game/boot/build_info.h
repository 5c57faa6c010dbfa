#pragma once

#include <map>
#include <optional>
#include <string>

// Texts that describe this build, from the asset "BuildInfo": {"Values": {"VersionCode": "1"}}.
namespace qv::BuildInfo {

// Relative to the source tree.
inline constexpr char ResourcesAssetPath[] = "assets/config/BuildInfo.json";

struct Container {
    std::map<std::string, std::string> Values;
};

// Empty for a text that is empty or broken; a broken one is logged.
Container parse(const std::string& json);
// Read once and kept.
Container& Load();
void ClearCache();

std::optional<std::string> Get(const std::string& key, std::optional<std::string> defaultValue = {});
bool TryGet(const std::string& key, std::string& value);

// For a release script. Both write the file, and throw Error when they cannot.
void Set(const std::string& key, const std::string& value, const std::string& sourceTree = ".");
void Save(const std::string& sourceTree = ".");

} // namespace qv::BuildInfo
