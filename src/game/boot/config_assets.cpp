/*
 * Gathers configuration entries into lists and turns them into maps for lookup by key. The read
 * methods only append, in the order of the asset; Load then rebuilds the maps from the lists.
 * Lookups ask only the maps, so they find nothing before Load has run.
 */
#include "game/boot/config_assets.h"

namespace qv {
namespace {

template <class T>
void addOnce(std::map<std::string, T>& map, const std::string& key, const T& value, std::string_view asset) {
    // emplace leaves the first value in place and returns false for a repeat, which ends the load
    // with the asset and key named.
    if (!map.emplace(key, value).second) fail("{}: the key '{}' is repeated", asset, key);
}

template <class T>
std::optional<T> lookUp(const std::map<std::string, T>& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

void Config::read(const ConfigElement& element) {
    if (element.name == "TextColor")
        TextColorDefines.push_back(element.as<ColorDefine>());
    else if (element.name == "EventTextColor")
        EventTextColorDefines.push_back(element.as<ColorDefine>());
    else if (element.name == "ImageColor")
        ImageColorDefines.push_back(element.as<ColorDefine>());
    else
        element.failUnknown();
}

void Config::Load() {
    textColors_.clear();
    // Both lists fill one map, so a key used by a TextColor and again by an EventTextColor counts
    // as repeated and fails.
    for (const auto* defines : {&TextColorDefines, &EventTextColorDefines})
        for (const ColorDefine& define : *defines)
            addOnce(textColors_, define.key_string, define.color, address);
    imageColors_.clear();
    for (const ColorDefine& define : ImageColorDefines)
        addOnce(imageColors_, define.key_string, define.color, address);
}

Color Config::GetTextColor(const std::string& key) const {
    return lookUp(textColors_, key).value_or(Color{});
}

Color Config::GetImageColor(const std::string& key) const {
    return lookUp(imageColors_, key).value_or(Color{});
}

void Materials::read(const ConfigElement& element) {
    // failUnknown never returns, so the line below sees only Material elements.
    if (element.name != "Material") element.failUnknown();
    MaterialDataList.push_back(element.as<MaterialData>());
}

void Materials::Load() {
    materials_.clear();
    for (const MaterialData& data : MaterialDataList)
        addOnce(materials_, data.materialKey, data.Material, address);
}

std::optional<std::string> Materials::GetMaterial(const std::string& key) const {
    return lookUp(materials_, key);
}

std::optional<std::string> ModuleConfigs::ModuleConfigItem::GetKey() const {
    // An item without a configuration has no key, even with an override, and Load leaves it out.
    // So map_ never holds a null pointer.
    if (!config) return std::nullopt;
    return overrideKeyValue.value_or(config->typeName());
}

void ModuleConfigs::Load() {
    map_.clear();
    for (const ModuleConfigItem& item : configs)
        if (const auto key = item.GetKey()) addOnce(map_, *key, item.config, address);
}

ModuleConfig& ModuleConfigs::require(const std::string& key) const {
    const auto config = lookUp(map_, key);
    if (!config) fail("ModuleConfig of key {} doesn't exist", key);
    // The first star opens the optional, the second the shared pointer. The reference outlives the
    // local copy because map_ keeps a share of its own.
    return **config;
}

} // namespace qv
