/*
 * Answers typed lookups of balance values, and appends the key, its rule and any minimum count to
 * one list before each lookup, so a key that turns out to be missing is recorded too. Every lookup
 * goes to the same Define, whose failure comes back as zero, as nothing or as an empty list,
 * depending on the method. The static check at the end parses a text by a rule and touches neither
 * the list nor the table.
 */
#include "game/tables/balance_keys.h"

#include "game/tables/define.h"

#include <algorithm>

namespace qv {
namespace {

template <class T>
std::optional<std::vector<T>> listOrNothing(const Define& define, const std::string& key,
                                            std::size_t minCount) {
    std::vector<T> values;
    if (!define.readList(key, values, minCount)) return std::nullopt;
    return values;
}

// One bad item fails the whole text, as it does in Define's list readers: "1;x;3" is refused even
// with a minCount of 1.
template <class Parse>
bool allRead(std::string_view text, std::size_t minCount, Parse parse) {
    const auto items = split(text, ';');
    return items.size() >= minCount &&
           std::ranges::all_of(items, [&](std::string_view item) { return parse(item).has_value(); });
}

} // namespace

int BalanceKeys::integer(std::string key) {
    note(key, Rule::Int);
    return define_.GetInt(key);
}

double BalanceKeys::real(std::string key) {
    note(key, Rule::Real);
    return define_.GetDouble(key);
}

std::optional<std::vector<int>> BalanceKeys::integers(std::string key, std::size_t minCount) {
    // Pushed directly because note takes no count and would leave minCount at 1.
    reads_.push_back({key, Rule::Ints, minCount});
    return listOrNothing<int>(define_, key, minCount);
}

std::optional<std::vector<float>> BalanceKeys::reals(std::string key, std::size_t minCount) {
    reads_.push_back({key, Rule::Reals, minCount});
    return listOrNothing<float>(define_, key, minCount);
}

std::optional<int> BalanceKeys::keptInteger(std::string key) {
    note(key, Rule::KeptInt);
    return define_.findInt(key);
}

std::optional<double> BalanceKeys::keptReal(std::string key) {
    note(key, Rule::KeptReal);
    return define_.findDouble(key);
}

std::optional<float> BalanceKeys::keptSingle(std::string key) {
    note(key, Rule::KeptReal);
    return parseFloat(define_.GetString(key).value_or(""));
}

std::vector<int> BalanceKeys::keptIntegers(std::string key) {
    note(key, Rule::KeptInts);
    return define_.intsOrEmpty(key);
}

std::vector<float> BalanceKeys::keptReals(std::string key) {
    note(key, Rule::KeptReals);
    return define_.floatsOrEmpty(key);
}

std::optional<std::string> BalanceKeys::keptText(std::string key, Rule rule) {
    note(key, rule);
    return define_.GetString(key);
}

bool BalanceKeys::readable(std::string_view text, Rule rule, std::size_t minCount) {
    // This comes before the switch, so a blank text under a kept list rule passes whatever
    // minCount is.
    if (!required(rule) && trim(text).empty()) return true;
    switch (rule) {
    case Rule::Int:
    case Rule::KeptInt: return parseInt(text).has_value();
    case Rule::Real:
    case Rule::KeptReal: return parseDouble(text).has_value();
    case Rule::Ints:
    case Rule::KeptInts: return allRead(text, minCount, parseInt);
    case Rule::Reals:
    case Rule::KeptReals: return allRead(text, minCount, parseFloat);
    }
    // Every rule returns inside the switch, so only a value outside the enumeration gets here.
    return false;
}

} // namespace qv
