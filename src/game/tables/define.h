#pragma once

#include "game/tables/table.h"

namespace qv {

struct DefineData {
    std::string index;
    std::string value;
    FIELDS(index, value)
};

// The loose tuning values. Read them at each balance refresh: remote configuration may have replaced them.
class Define : public DesignTable<Define, DefineData, std::string> {
public:
    // 0 for a key that is missing or does not parse.
    int GetInt(const std::string& key) const { return findInt(key).value_or(0); }
    double GetDouble(const std::string& key) const { return findDouble(key).value_or(0); }
    float GetFloat(const std::string& key) const { return static_cast<float>(GetDouble(key)); }
    bool TryGetDouble(const std::string& key, double& value) const;
    // As stored, untrimmed.
    std::optional<std::string> GetString(const std::string& key) const;

    std::optional<int> findInt(const std::string& key) const;
    std::optional<double> findDouble(const std::string& key) const;

    // Numbers separated by ';'. Empty when the key is missing or any item does not parse.
    std::vector<int> intsOrEmpty(const std::string& key) const;
    std::vector<float> floatsOrEmpty(const std::string& key) const;

    // For a list that must be there: one that is missing, malformed or too short is logged, and `values`
    // stays as it was.
    bool readList(const std::string& key, std::vector<int>& values, std::size_t minCount = 1) const;
    bool readList(const std::string& key, std::vector<float>& values, std::size_t minCount = 1) const;
};

} // namespace qv
