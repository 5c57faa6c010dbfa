/*
 * Keeps string settings in a map that is read from the data folder once, at construction, and
 * written back whole after each change. Lookups touch memory alone. A failed load or save is
 * caught and logged, so the settings go on working from memory for the run.
 */
#include "services/local/file_settings.h"

#include "base/files.h"
#include "base/json_depth.h"
#include "base/log.h"
#include "services/data_folder.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

constexpr std::string_view fileName = "settings.json";

class FileSettings : public StoredSettings {
public:
    explicit FileSettings(DataFolder& folder) : folder_(folder) {
        guarded("[Settings] load failed", [this] { load(); });
    }

    std::optional<std::string> find(const std::string& key) const override {
        const auto found = values_.find(key);
        return found == values_.end() ? std::nullopt : std::optional(found->second);
    }

    void setString(const std::string& key, const std::string& value) override {
        // A missing key compares unequal to every string, so storing an empty value under a new
        // key still saves.
        if (find(key) == value) return;
        values_[key] = value;
        save();
    }

    void remove(const std::string& key) override {
        if (values_.erase(key)) save();
    }

private:
    void load() {
        const auto text = folder_.read(fileName);
        if (!text) return;
        try {
            refuseDeepJson(*text, fileName);
            // The map is assigned only after parsing and conversion succeed, so a damaged file
            // leaves it empty. The file is then set aside, because the next save writes to the
            // same name.
            values_ = nlohmann::json::parse(*text).get<decltype(values_)>();
        } catch (const std::exception& error) {
            const std::string aside = setAside(folder_.raw(), std::string(fileName));
            fail("{} is kept as {}: {}", fileName, aside, error.what());
        }
    }

    void save() {
        guarded("[Settings] save failed", [this] {
            // Invalid UTF-8 is replaced; by default the dump would throw and one bad value would
            // block every save.
            constexpr auto onBadUtf8 = nlohmann::json::error_handler_t::replace;
            folder_.write(fileName, nlohmann::json(values_).dump(2, ' ', false, onBadUtf8));
        });
    }

    DataFolder& folder_;
    std::map<std::string, std::string> values_;
};

} // namespace

std::shared_ptr<StoredSettings> makeFileSettings(DataFolder& folder) {
    return std::make_shared<FileSettings>(folder);
}

} // namespace qv
