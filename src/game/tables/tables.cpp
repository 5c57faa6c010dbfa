/*
 * Builds the design tables from configuration entries and keeps them findable by class, by
 * override key and by name. Each entry is first read into one of three lists with its rows filled.
 * Load then indexes the rows and rebuilds both maps from those lists, so lookups by class or key
 * find nothing before it has run. ReplaceWith changes just the class map, and the lists stay the
 * source for the next Load.
 */
#include "game/tables/tables.h"

#include "game/tables/table_catalogue.h"

namespace qv {
namespace {

struct Entry {
    std::string type;
    std::optional<std::string> name;
    std::string overrideKey;
    FIELDS(type, name, overrideKey)
};

// Gives the class of the object itself, not Table, because Table has virtual methods.
std::type_index classOf(const Table& table) {
    return typeid(table);
}

} // namespace

std::shared_ptr<Table> findRegisteredTable(const std::type_info& type) {
    return Tables::IsCreate() ? Tables::Instance()->GetTable(type) : nullptr;
}

std::optional<std::string> Tables::TableOverrideItem::GetKey() const {
    return table ? std::optional(overrideKeyValue) : std::nullopt;
}

void Tables::read(const ConfigElement& element) {
    const auto entry = element.as<Entry>();
    const std::shared_ptr<Table> table = makeTable(entry.type);
    if (!table) fail("{}: unknown table type '{}'", element.where, entry.type);
    table->name = entry.name.value_or(entry.type);
    table->readAsset();

    if (element.name == "Main")
        tableList.push_back(table);
    else if (element.name == "Misc")
        miscTableList.push_back(table);
    else if (element.name == "Override")
        overrideTables.push_back({entry.overrideKey, table});
    else
        element.failUnknown();
}

void Tables::Load() {
    tableDic_.clear();
    for (const auto& table : tableList) {
        if (!table) fail("Tables: an entry of the main list is empty");
        // Lookup by class can answer with one table, so a second main table of the same class
        // stops the load.
        if (!tableDic_.emplace(classOf(*table), table).second)
            fail("Tables: {} is the second main table of its class", table->name);
        table->Load();
    }
    for (const auto& table : miscTableList)
        if (table) table->Load();

    overrideMap_.clear();
    for (const TableOverrideItem& item : overrideTables) {
        // An item without a table has no key and is skipped. When two items share a key, the later
        // one takes the place of the earlier in the map, though both are indexed if their tables
        // differ.
        if (const auto key = item.GetKey()) {
            overrideMap_[*key] = item.table;
            item.table->Load();
        }
    }
}

std::shared_ptr<Table> Tables::GetTable(std::type_index type) const {
    const auto found = tableDic_.find(type);
    return found == tableDic_.end() ? nullptr : found->second;
}

Table* Tables::FindTableByName(std::string_view tableName) const {
    for (const TableList* list : {&tableList, &miscTableList})
        for (const auto& table : *list)
            if (table && table->name == tableName) return table.get();
    // Override tables come last, and an entry without a name is called by its type. An unnamed
    // GunInfo override is therefore hidden behind a main table that is also named GunInfo.
    for (const TableOverrideItem& item : overrideTables)
        if (item.table && item.table->name == tableName) return item.table.get();
    return nullptr;
}

void Tables::ReplaceWith(const std::string& overrideKey) {
    const auto replacement = overrideMap_.find(overrideKey);
    if (overrideKey.empty() || replacement == overrideMap_.end()) return;
    const auto main = tableDic_.find(classOf(*replacement->second));
    if (main == tableDic_.end()) return;

    logInfo("Replaced {} with {} (overrideKey: {})", main->second->name, replacement->second->name,
            overrideKey);
    // The replaced table stays in tableList, so the next Load registers it again.
    main->second = replacement->second;
}

void Tables::AddTable(std::type_index tableType, std::shared_ptr<Table> table) {
    // Empty entries go too, since classOf needs an object. The class map is left alone, while
    // FindTableByName, which walks the lists, sees the new table at once.
    std::erase_if(tableList, [&](const auto& entry) { return !entry || classOf(*entry) == tableType; });
    tableList.push_back(std::move(table));
}

} // namespace qv
