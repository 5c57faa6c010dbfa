#pragma once

#include "engine/scene/geometry.h"
#include "game/boot/singleton_asset.h"

#include <map>

// In each of these a repeated key is an error that ends Load.
namespace qv {

class Config : public SingletonAsset<Config> {
public:
    static constexpr std::string_view address = "Config";

    struct ColorDefine {
        std::string key_string;
        Color color;
        FIELDS(key_string, color)
    };

    std::vector<ColorDefine> TextColorDefines, EventTextColorDefines, ImageColorDefines;
    std::string ImgGrayMat;
    bool slowGraphic = false;
    FIELDS(ImgGrayMat, slowGraphic)

    void read(const ConfigElement& element);
    void Load() override;

    // White for an unknown key. Event text colours count as text colours.
    Color GetTextColor(const std::string& key) const;
    Color GetImageColor(const std::string& key) const;

private:
    std::map<std::string, Color> textColors_, imageColors_;
};

// Material names by key.
class Materials : public SingletonAsset<Materials> {
public:
    static constexpr std::string_view address = "Materials";

    struct MaterialData {
        std::string materialKey;
        std::string Material;
        FIELDS(materialKey, Material)
    };

    std::vector<MaterialData> MaterialDataList;

    void read(const ConfigElement& element);
    void Load() override;

    std::optional<std::string> GetMaterial(const std::string& key) const;

private:
    std::map<std::string, std::string> materials_;
};

struct ModuleConfig {
    virtual ~ModuleConfig() = default;
    // A subclass returns its static `className`.
    virtual std::string typeName() const = 0;
};

class ModuleConfigs : public SingletonAsset<ModuleConfigs> {
public:
    static constexpr std::string_view address = "ModuleConfigs";

    struct ModuleConfigItem {
        std::optional<std::string> overrideKeyValue;
        std::shared_ptr<ModuleConfig> config;

        std::optional<std::string> GetKey() const;
    };

    std::vector<ModuleConfigItem> configs;

    void Load() override;

    // Throws Error for an unknown key; null when the configuration is of another class.
    template <class T>
    T* GetConfig(const std::optional<std::string>& overrideKey = {}) const {
        return dynamic_cast<T*>(&require(overrideKey.value_or(T::className)));
    }

private:
    ModuleConfig& require(const std::string& key) const;

    std::map<std::string, std::shared_ptr<ModuleConfig>> map_;
};

} // namespace qv
