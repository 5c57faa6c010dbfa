#pragma once

#include <optional>
#include <string>

namespace qv {

// Small values that belong to the installation, not to the save. A change is stored at once. Never secrets.
class StoredSettings {
public:
    virtual ~StoredSettings() = default;

    virtual std::optional<std::string> find(const std::string& key) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;

    bool has(const std::string& key) const { return find(key).has_value(); }
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
};

} // namespace qv
