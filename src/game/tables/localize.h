#pragma once

#include "base/format.h"

namespace qv {

struct FieldContext;
class LocalizeTable;

// The key's text in the current language, or "empty!!" and the key.
std::string localize(std::string_view key);

// The same, with {0}, {1:00} and so on filled in.
template <class... Args>
std::string localize(std::string_view key, const Args&... args) {
    return formatText(localize(key), args...);
}

bool hasText(std::string_view key);

// A field that names a text. A layout or table that gives an unknown key fails to load.
struct TextKey {
    std::string key;

    explicit operator bool() const { return !key.empty(); }
    std::string text() const { return key.empty() ? std::string() : localize(key); }
};

// An empty text gives an empty key.
void parseField(TextKey& value, std::string_view text, FieldContext&);

namespace LocalizeExtention {

// A null table answers as for a missing key.
std::string GetString(const LocalizeTable* table, std::string_view key);

template <class... Args>
std::string GetFormat(const LocalizeTable* table, std::string_view key, const Args&... args) {
    return formatText(GetString(table, key), args...);
}

} // namespace LocalizeExtention
} // namespace qv
