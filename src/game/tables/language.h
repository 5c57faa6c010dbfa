#pragma once

#include "base/fields.h"

#include <array>

namespace qv::ProjectEnums {

// clang-format off
enum class Language {
    en, ko, es, ja, ptbr, th, tw, vi, bg, cn, cs, da, nl, et, fi, fr, de,
    el, hu, id, it, lv, lt, no, pl, pt, ro, ru, sk, sl, sv, tr, ua, ms
};
// clang-format on
const std::vector<EnumName>& enumNames(Language);

inline constexpr std::array supportedLanguages{Language::en, Language::ko, Language::ja};
// The language itself when it is supported, else English.
Language supportedOrEnglish(Language language);

} // namespace qv::ProjectEnums

// Chosen once per run: by the save, else by a legacy stored setting, else by the device.
namespace qv::LocalizeLanguage {

// During boot, the device's language.
ProjectEnums::Language Current();
// Only remembers and saves it; GameRoot::setCurrentLanguage also refreshes the texts.
void setCurrent(ProjectEnums::Language language);
ProjectEnums::Language DetectNativeLanguage();
ProjectEnums::Language MigrateOrDetect();

} // namespace qv::LocalizeLanguage
