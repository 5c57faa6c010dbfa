#include "game/tables/language.h"

#include "services/device.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <algorithm>

namespace qv {

using ProjectEnums::Language;

namespace {

constexpr char LegacyPrefsKey[] = "Halvorn_Language";

std::optional<Language> current;

} // namespace

Language ProjectEnums::supportedOrEnglish(Language language) {
    return std::ranges::count(supportedLanguages, language) ? language : Language::en;
}

Language LocalizeLanguage::Current() {
    return current ? *current : DetectNativeLanguage();
}

void LocalizeLanguage::setCurrent(Language language) {
    current = language;
}

Language LocalizeLanguage::DetectNativeLanguage() {
    if (!hasServices()) return Language::en;
    return supportedOrEnglish(parseEnum<Language>(services().device->info().language).value_or(Language::en));
}

Language LocalizeLanguage::MigrateOrDetect() {
    StoredSettings& settings = *services().settings;
    if (!settings.has(LegacyPrefsKey)) return DetectNativeLanguage();
    const auto legacy = static_cast<Language>(settings.getInt(LegacyPrefsKey));
    settings.remove(LegacyPrefsKey);
    return legacy;
}

} // namespace qv
