#pragma once

#include "game/boot/singleton_asset.h"
#include "game/tables/table.h"

#include <typeindex>

namespace qv {

// The registry of design tables. A feature reaches its table through `GunInfo::Resolve()` and the like.
class Tables : public SingletonAsset<Tables> {
public:
    static constexpr std::string_view address = "Tables";
    using TableList = std::vector<std::shared_ptr<Table>>;

    struct TableOverrideItem {
        std::string overrideKeyValue;
        std::shared_ptr<Table> table;

        std::optional<std::string> GetKey() const;
    };

    // Registered under their class.
    TableList tableList;
    // Reachable by name only.
    TableList miscTableList;
    std::vector<TableOverrideItem> overrideTables;

    void read(const ConfigElement& entry);
    void Load() override;

    // By exact class. Null when there is none.
    std::shared_ptr<Table> GetTable(std::type_index type) const;

    template <class T>
    T* GetTable() const {
        return static_cast<T*>(GetTable(typeid(T)).get());
    }

    template <class T>
    T* GetTable(const std::string& overrideKey) const {
        const auto found = overrideMap_.find(overrideKey);
        return found == overrideMap_.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }

    Table* FindTableByName(std::string_view tableName) const;
    TableList GetAllTables() const { return tableList; }
    // Puts an override table in place of the main table of its class.
    void ReplaceWith(const std::string& overrideKey);
    // Takes effect at the next Load.
    void AddTable(std::type_index tableType, std::shared_ptr<Table> table);

private:
    std::unordered_map<std::type_index, std::shared_ptr<Table>> tableDic_;
    std::unordered_map<std::string, std::shared_ptr<Table>> overrideMap_;
};

} // namespace qv
