/*
 * Settles the language and keeps it in one variable for the rest of the run. Until the save is
 * loaded, Current returns the device's language without keeping it, so that the save can still
 * decide on a later call. setCurrent then fills the variable and writes the choice back to the
 * save.
 */
#include "game/tables/language.h"

#include "game/boot/game_root.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "services/device.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <algorithm>

namespace qv {

using ProjectEnums::Language;

namespace {

constexpr char LegacyPrefsKey[] = "Halvorn_Language";

std::optional<Language> current;

// Null during boot, and when the save could not be loaded.
SystemDataModel* savedSystem() {
    return GameRoot::LoadComplete() ? UserDataSystem::find<SystemDataModel>() : nullptr;
}

} // namespace

Language ProjectEnums::supportedOrEnglish(Language language) {
    return std::ranges::count(supportedLanguages, language) ? language : Language::en;
}

Language LocalizeLanguage::Current() {
    if (current) return *current;
    const SystemDataModel* system = savedSystem();
    if (!system) return DetectNativeLanguage();
    const auto saved = parseEnum<Language>(system->Language.value_or(""));
    setCurrent(saved ? *saved : MigrateOrDetect());
    return *current;
}

void LocalizeLanguage::setCurrent(Language language) {
    current = language;
    // Stored by name, so the save does not depend on the order of the enumerators, as the legacy
    // number does.
    if (SystemDataModel* system = savedSystem()) system->Language = std::string(enumName(language));
}

Language LocalizeLanguage::DetectNativeLanguage() {
    if (!hasServices()) return Language::en;
    return supportedOrEnglish(parseEnum<Language>(services().device->info().language).value_or(Language::en));
}

Language LocalizeLanguage::MigrateOrDetect() {
    StoredSettings& settings = *services().settings;
    if (!settings.has(LegacyPrefsKey)) return DetectNativeLanguage();
    const auto legacy = static_cast<Language>(settings.getInt(LegacyPrefsKey));
    // Removed once read, so the migration runs a single time; Current passes the result to
    // setCurrent, which saves it.
    settings.remove(LegacyPrefsKey);
    return legacy;
}

} // namespace qv
