/*
 * Builds defaults and whole numbers on a subclass's text lookup.
 */
#include "services/stored_settings.h"

#include "base/parse.h"

namespace qv {

std::string StoredSettings::getString(const std::string& key, const std::string& fallback) const {
    return find(key).value_or(fallback);
}

int StoredSettings::getInt(const std::string& key, int fallback) const {
    // A missing key reads as empty text, which parseInt refuses as it does malformed text.
    return parseInt(getString(key)).value_or(fallback);
}

void StoredSettings::setInt(const std::string& key, int value) {
    setString(key, std::to_string(value));
}

} // namespace qv
