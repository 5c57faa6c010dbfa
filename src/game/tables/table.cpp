/*
 * Fills typed rows from a parsed CSV by way of each table's field list, and changes single cells
 * afterwards. Reading checks the header before any row is added, then stores the key texts and the
 * row of each line in the same order. readKey converts those texts by position and throws when one
 * does not fit, while parseKey reports the same by returning false.
 */
#include "game/tables/table.h"

#include "game/tables/csv.h"

#include <algorithm>
#include <ranges>

namespace qv {
namespace {

// A key need not be a field of the row.
void checkHeader(const Csv& csv, const FieldTable& columns, std::size_t keyCount) {
    // Key columns are exempt from this test only. A key that is also a field still has to appear
    // once, by the loop below.
    for (const std::string& column : csv.header.cells | std::views::drop(keyCount))
        if (!columns.find(column)) csv.failAt(csv.header, fmt::format("unknown column '{}'", column));
    for (const Field& field : columns.all())
        if (std::ranges::count(csv.header.cells, field.name) != 1)
            csv.failAt(csv.header, fmt::format("the column '{}' must appear once", field.name));
}

} // namespace

void Table::readAsset() {
    read(Csv::load("tables/" + name));
}

void Table::read(const Csv& csv) {
    checkHeader(csv, columns(), keyColumnCount());
    const bool pairKeyed = keyColumnCount() == 2;
    for (const Csv::Row& line : csv.rows) {
        FirstKey.push_back(line.cells.at(0));
        if (pairKeyed) SecondKey.push_back(line.cells.at(1));
        void* row = appendRow();
        for (std::size_t column = 0; column < line.cells.size(); ++column) {
            // In a pair-keyed table a bad cell in column 1 is passed over and the rest of the row
            // is still filled; a bad cell in column 2 ends the load.
            try {
                columns().assign(row, csv.header.cells[column], line.cells[column]);
            } catch (const Error& error) {
                // A pair key that does not convert costs only its row, when the index is built.
                if (!pairKeyed || column >= 2) csv.failAt(line, error.what());
            }
        }
    }
}

// False stands for an unknown row as well as for a column or value that assign refuses.
bool Table::setCell(std::string_view key, std::string_view column, std::string_view value) {
    void* row = findRow(key);
    if (!row) return false;
    try {
        columns().assign(row, column, value);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// An unknown row throws, but a cell that cannot be applied is only reported and the others still
// take effect. An empty result means that every cell was applied.
std::vector<std::string> Table::overrideRow(std::string_view key, const std::vector<CellOverride>& cells) {
    void* row = findRow(key);
    if (!row) fail("{} has no row '{}'", name, key);
    std::vector<std::string> skipped;
    for (const CellOverride& cell : cells) {
        const Field* field = columns().find(cell.column);
        if (!field || !field->assign)
            skipped.push_back(fmt::format("{} has no column '{}'", name, cell.column));
        else if (!field->single)
            skipped.push_back(
                fmt::format("{}.{} holds a list, which cannot be overridden", name, cell.column));
        else
            try {
                columns().assign(row, cell.column, cell.value);
            } catch (const Error& error) {
                skipped.push_back(fmt::format("{} row '{}': {}", name, key, error.what()));
            }
    }
    return skipped;
}

void Table::readKey(std::size_t position, int& key) const {
    if (!parseKey(FirstKey[position], key))
        fail("{}: the key '{}' is not an integer", name, FirstKey[position]);
}

void Table::readKey(std::size_t position, std::string& key) const {
    key = FirstKey[position];
}

void Table::readKey(std::size_t position, PairKey& key) const {
    readKey(position, key.first);
    // SecondKey is filled only for pair-keyed tables, hence the test of its size before the
    // access.
    if (position >= SecondKey.size() || !parseKey(SecondKey[position], key.second))
        fail("{}: row {} has no integer for its second key", name, position);
}

bool Table::parseKey(std::string_view text, int& key) {
    const auto parsed = parseInt(text);
    // A failure also writes 0, which is a valid key, so callers must go by the result and not by
    // the key.
    key = parsed.value_or(0);
    return parsed.has_value();
}

bool Table::parseKey(std::string_view text, std::string& key) {
    key = text;
    return true;
}

bool Table::parseKey(std::string_view text, PairKey& key) {
    // "3;7" gives (3, 7), while "3" and "3;7;1" are refused by their count. "3;x" returns false
    // with key.first already set to 3.
    const auto pieces = split(text, ';');
    return pieces.size() == 2 && parseKey(pieces[0], key.first) && parseKey(pieces[1], key.second);
}

} // namespace qv
