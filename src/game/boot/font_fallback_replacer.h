#pragma once

#include "game/boot/singleton_asset.h"
#include "game/tables/language.h"

#include <map>

namespace qv {

// Chooses, per language, the font that supplies the characters a UI font lacks. Fonts are asset addresses.
class FontFallbackReplacer : public SingletonAsset<FontFallbackReplacer> {
public:
    static constexpr std::string_view address = "FontFallbackReplacer";

    struct FontFallbackEntry {
        ProjectEnums::Language Language{};
        std::string Fallback;
        FIELDS(Language, Fallback)
    };

    struct TargetFont {
        std::string Target;
        std::vector<FontFallbackEntry> PerLanguage;
        FIELDS(Target)
    };

    void read(const ConfigElement& element);
    // The first entry of a language wins.
    void Load() override;

    // Sets the fallbacks, English standing in for a language without an entry.
    void Apply(ProjectEnums::Language language) const;
    std::string GetLocalizedFont(const std::string& font, ProjectEnums::Language language) const;
    // Each character of the language's texts once, in order of first use.
    static std::string BuildLocalizedCharacterSet(ProjectEnums::Language language);

private:
    std::vector<TargetFont> targets_;
    std::map<std::string, std::map<ProjectEnums::Language, std::string>> lookup_;
};

} // namespace qv
