// Loads the baked tables, texts and layouts as the game does, and refuses what the game would only notice
// later: a repeated key, text that is not UTF-8, or a balance key that the game reads and the table lacks.
// Run by the build, so that bad content fails it with the file and the line.

#include "base/utf8.h"
#include "engine/assets/assets.h"
#include "engine/scene/blueprint.h"
#include "engine/scene/scene.h"
#include "game/economy/balance.h"
#include "game/tables/csv.h"
#include "game/tables/define.h"
#include "game/tables/table.h"
#include "game/tables/tables.h"

#include <cstdio>
#include <map>

namespace qv {
namespace {

void checkUtf8(const std::string& address) {
    const std::string text = Assets::read(address);
    int line = 1;
    for (std::string_view rest = text; !rest.empty();
         rest.remove_prefix(std::min(rest.size(), rest.find('\n') + 1)), ++line) {
        const std::string_view one = rest.substr(0, rest.find('\n'));
        if (validUtf8(one) != one)
            fail("{}:{}: the line is not valid UTF-8", Assets::sourceName(address), line);
    }
}

// The game takes the first of two rows with one key and ignores the second.
void checkKeysOnce(const Table& table) {
    const std::string address = "tables/" + table.name;
    if (!Assets::exists(address)) return;
    const Csv csv = Csv::load(address);
    const bool pairKeyed = !table.SecondKey.empty();
    std::map<std::string, int> firstLine;
    for (const Csv::Row& row : csv.rows) {
        const std::string key = row.cells.at(0) + (pairKeyed ? ";" + row.cells.at(1) : "");
        if (const auto [earlier, added] = firstLine.emplace(key, row.line); !added)
            csv.failAt(row, fmt::format("the key '{}' is already on line {}", key, earlier->second));
    }
}

const char* ruleText(BalanceKeys::Rule rule) {
    using Rule = BalanceKeys::Rule;
    switch (rule) {
    case Rule::Int:
    case Rule::KeptInt: return "a whole number";
    case Rule::Real:
    case Rule::KeptReal: return "a number";
    case Rule::Ints:
    case Rule::KeptInts: return "whole numbers separated by ';'";
    case Rule::Reals:
    case Rule::KeptReals: return "numbers separated by ';'";
    }
    return "";
}

// A plain read of a key that the table lacks gives 0 for the built-in value, and nothing would say so.
void checkBalanceKeys() {
    const Define* define = Define::Resolve();
    if (!define) fail("The tables have no Define table");
    const Csv csv = Csv::load("tables/Define");
    BalanceKeys keys(*define);
    Balance().read(keys);
    for (const BalanceKeys::Read& read : keys.reads()) {
        const auto row =
            std::ranges::find_if(csv.rows, [&](const Csv::Row& one) { return one.cells.at(0) == read.key; });
        if (row == csv.rows.end()) {
            if (BalanceKeys::required(read.rule))
                fail("{}: the balance key '{}' is missing", csv.source, read.key);
            continue;
        }
        if (!BalanceKeys::readable(row->cells.at(1), read.rule, read.minCount))
            csv.failAt(*row,
                       fmt::format("the balance key '{}' must be {}{}", read.key, ruleText(read.rule),
                                   read.minCount > 1 ? fmt::format(", {} or more", read.minCount) : ""));
    }
}

void check(const std::string& folder) {
    Assets::mount(folderAssetSource(folder));
    for (const char* label : {"tables", "text", "ui", "scenes", "styles", "ui/pieces", "config"})
        for (const std::string& address : Assets::withLabel(label))
            if (Assets::sourceName(address).ends_with(".csv") ||
                Assets::sourceName(address).ends_with(".xml"))
                checkUtf8(address);
    Tables::Create();
    for (const auto& table : Tables::Instance()->GetAllTables()) checkKeysOnce(*table);
    checkBalanceKeys();
    for (const char* label : {"ui", "scenes"})
        for (const std::string& address : Assets::withLabel(label))
            if (!address.starts_with("ui/pieces/")) {
                try {
                    instantiateInactive(address, Scene::root()).destroy();
                } catch (const std::exception& error) {
                    fail("{}", error.what());
                }
            }
}

} // namespace
} // namespace qv

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_content BAKED_ASSETS\n");
        return 2;
    }
    try {
        qv::check(argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
