/*
 * Merges the text assets into one table. Each asset's header is checked first, then its rows are
 * appended, with FirstKey and DataList growing in step so that a position means the same row in
 * both. One macro list of languages produces the row's columns, the enum names and the switch that
 * picks a column.
 */
#include "game/tables/localize_table.h"

#include "engine/assets/assets.h"
#include "game/tables/csv.h"

#include <algorithm>

namespace qv {
namespace {

using ProjectEnums::Language;

std::string withLineBreaks(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

void checkHeader(const Csv& csv) {
    const auto& columns = csv.header.cells;
    if (columns.front() != "key") csv.failAt(csv.header, "the first column must be 'key'");
    for (auto column = columns.begin() + 1; column != columns.end(); ++column)
        if (!parseEnum<Language>(*column))
            csv.failAt(csv.header, fmt::format("unknown language '{}'", *column));
    // A language outside the supported ones may have no column; its text then stays empty in the
    // rows of that asset.
    for (Language language : ProjectEnums::supportedLanguages)
        if (std::ranges::count(columns, enumName(language)) != 1)
            csv.failAt(csv.header, fmt::format("the column '{}' must appear once", enumName(language)));
}

} // namespace

const std::vector<EnumName>& ProjectEnums::enumNames(Language) {
    using Enum = Language;
    static const std::vector<EnumName> names{QV_EACH(QV_ENUM_NAME, QV_LANGUAGES)};
    return names;
}

// Pairs column and enumerator by name, so the macro list may start with ko while the enum starts
// with en.
#define RETURN_COLUMN(code)                                                                                  \
    case Language::code: return code;

const std::string& LocalizeTableData::text(Language language) const {
    switch (language) { QV_EACH(RETURN_COLUMN, QV_LANGUAGES) }
    return en;
}

void LocalizeTable::merge(const Csv& csv) {
    checkHeader(csv);
    for (const Csv::Row& line : csv.rows) {
        if (std::ranges::any_of(line.cells, &std::string::empty)) csv.failAt(line, "a cell is empty");
        const std::string& key = line.cells.front();
        // The map lives as long as the table, so a repeat is caught across assets as well as
        // within one. On a repeat, emplace leaves the old entry alone, and first->second still
        // names the earlier asset.
        if (const auto [first, isNew] = sourceOfKey_.emplace(key, csv.source); !isNew)
            csv.failAt(line, fmt::format("the key '{}' is already in {}", key, first->second));

        FirstKey.push_back(key);
        LocalizeTableData& row = DataList.emplace_back(LocalizeTableData{key});
        // Starts at 1 because the first column is called "key", which is no field of the row; its
        // cell has already gone into idx.
        for (std::size_t column = 1; column < line.cells.size(); ++column)
            fieldsOf<LocalizeTableData>().assign(&row, csv.header.cells[column],
                                                 withLineBreaks(line.cells[column]));
    }
}

Localize* Localize::Resolve() {
    return static_cast<Localize*>(findRegisteredTable(typeid(Localize)).get());
}

void Localize::readAsset() {
    for (const std::string& address : Assets::withLabel("text")) merge(Csv::load(address));
}

} // namespace qv
