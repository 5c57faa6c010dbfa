/*
 * Finds a key's row and converts its text anew on each call, keeping no parsed copy. Single values
 * come back as an optional, and lists are all or nothing. The readers that log are built on the
 * quiet ones and write to the caller's vector only on success.
 */
#include "game/tables/define.h"

namespace qv {
namespace {

// Items before a bad one are dropped as well: "1;2;x" gives an empty list, not 1 and 2.
template <class T>
std::vector<T> parseList(const DefineData* row, std::optional<T> (*parse)(std::string_view)) {
    if (!row) return {};
    std::vector<T> values;
    for (std::string_view item : split(row->value, ';')) {
        const auto value = parse(item);
        if (!value) return {};
        values.push_back(*value);
    }
    return values;
}

template <class T>
bool accept(const std::string& key, std::vector<T> parsed, std::vector<T>& values, std::size_t minCount) {
    // The first test matters when minCount is 0: the size test alone would then accept the empty
    // list that stands for a missing or malformed key.
    if (parsed.empty() || parsed.size() < minCount) {
        logError("[Define] '{}' must be {} or more numbers separated by ';'", key, minCount);
        return false;
    }
    values = std::move(parsed);
    return true;
}

} // namespace

bool Define::TryGetDouble(const std::string& key, double& value) const {
    const auto found = findDouble(key);
    // Written on failure too, so a default that the caller put in value is replaced by 0.
    value = found.value_or(0);
    return found.has_value();
}

std::optional<std::string> Define::GetString(const std::string& key) const {
    const DefineData* found = GetData(key);
    return found ? std::optional(found->value) : std::nullopt;
}

std::optional<int> Define::findInt(const std::string& key) const {
    const DefineData* found = GetData(key);
    return found ? parseInt(found->value) : std::nullopt;
}

std::optional<double> Define::findDouble(const std::string& key) const {
    const DefineData* found = GetData(key);
    return found ? parseDouble(found->value) : std::nullopt;
}

std::vector<int> Define::intsOrEmpty(const std::string& key) const {
    return parseList(GetData(key), parseInt);
}

std::vector<float> Define::floatsOrEmpty(const std::string& key) const {
    return parseList(GetData(key), parseFloat);
}

bool Define::readList(const std::string& key, std::vector<int>& values, std::size_t minCount) const {
    return accept(key, intsOrEmpty(key), values, minCount);
}

bool Define::readList(const std::string& key, std::vector<float>& values, std::size_t minCount) const {
    return accept(key, floatsOrEmpty(key), values, minCount);
}

} // namespace qv
