/*
 * Keeps, for each target font, a fallback font per language, and picks from them when the language
 * changes. read gathers and checks the targets, Load builds lookup_ from them, and Apply and
 * GetLocalizedFont then answer from it. BuildLocalizedCharacterSet uses none of this and walks the
 * text tables instead.
 */
#include "game/boot/font_fallback_replacer.h"

#include "base/utf8.h"
#include "engine/assets/assets.h"
#include "engine/text/text_layout.h"
#include "game/tables/localize_table.h"
#include "game/tables/tables.h"

#include <unordered_set>

namespace qv {

using ProjectEnums::Language;

namespace {

void checkFont(const std::string& font, const ConfigElement& element) {
    // An empty name passes and means no font. Checking while reading lets the error name the file
    // and line.
    if (!font.empty() && !Assets::exists(font)) fail("{}: unknown font '{}'", element.where, font);
}

} // namespace

void FontFallbackReplacer::read(const ConfigElement& element) {
    if (element.name != "TargetFont") element.failUnknown();
    // The reference stays valid through the loop, which grows only this target's own list and not
    // targets_.
    TargetFont& target = targets_.emplace_back(element.as<TargetFont>());
    checkFont(target.Target, element);
    for (const ConfigElement& child : element.children) {
        if (child.name != "Entry") child.failUnknown();
        checkFont(target.PerLanguage.emplace_back(child.as<FontFallbackEntry>()).Fallback, child);
    }
}

void FontFallbackReplacer::Load() {
    lookup_.clear();
    // A target without entries gets no row in lookup_, so Apply skips it.
    for (const TargetFont& target : targets_)
        if (!target.Target.empty())
            for (const FontFallbackEntry& entry : target.PerLanguage)
                lookup_[target.Target].emplace(entry.Language, entry.Fallback);
}

// The text engine keeps one list of fallbacks for all of its fonts, asked in the order of the targets.
void FontFallbackReplacer::Apply(Language language) const {
    std::vector<std::string> fallbacks;
    bool anyEntry = false;
    for (const TargetFont& target : targets_) {
        const auto found = lookup_.find(target.Target);
        if (found == lookup_.end()) continue;
        const auto& perLanguage = found->second;
        // English is tried only when the language has no entry at all. An entry with an empty font
        // still counts as the choice and adds nothing, whereas GetLocalizedFont passes over it and
        // goes on to English.
        const auto entry = perLanguage.find(perLanguage.contains(language) ? language : Language::en);
        if (entry == perLanguage.end()) continue;
        anyEntry = true;
        if (!entry->second.empty() && !std::ranges::count(fallbacks, entry->second))
            fallbacks.push_back(entry->second);
    }
    // If entries were found but their fonts are all empty, this sets an empty list and so clears
    // the previous language's fallbacks. With no entry found, the engine's list stays as it was.
    if (anyEntry) Fonts::setFallbacks(std::move(fallbacks));
}

std::string FontFallbackReplacer::GetLocalizedFont(const std::string& font, Language language) const {
    if (const auto target = lookup_.find(font); target != lookup_.end())
        for (Language choice : {language, Language::en})
            if (const auto entry = target->second.find(choice);
                entry != target->second.end() && !entry->second.empty())
                return entry->second;
    return font;
}

std::string FontFallbackReplacer::BuildLocalizedCharacterSet(Language language) {
    if (!Tables::IsCreate() || enumName(language).empty()) return {};
    std::string characters;
    // The set holds views and not copies, so the texts they point into must stay unchanged until
    // the loop ends.
    std::unordered_set<std::string_view> seen;
    for (const auto& table : Tables::Instance()->GetAllTables()) {
        const auto* texts = dynamic_cast<const LocalizeTable*>(table.get());
        if (!texts) continue;
        // A text "ABA" adds "AB": insert reports the second A as already seen.
        for (const LocalizeTableData& row : texts->DataList)
            for (std::string_view rest = row.text(language); !rest.empty();)
                if (const auto character = takeCharacter(rest); seen.insert(character).second)
                    characters += character;
    }
    return characters;
}

} // namespace qv
