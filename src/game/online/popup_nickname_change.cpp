/*
 * Checks a typed nickname against the local rules, then asks RankSystem to change it. The check
 * and the request both use nameOf, so the name that is sent is the name that was checked.
 */
#include "game/online/popup_nickname_change.h"

#include "base/utf8.h"
#include "engine/scene/time.h"
#include "engine/text/unicode.h"
#include "engine/ui/text_field.h"
#include "game/online/rank_system.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"

namespace qv {

namespace {

// Finds a name made only of characters that would leave the row blank.
bool showsAGlyph(std::string_view name) {
    while (!name.empty())
        if (nameGlyphOf(takeCode(name)) == NameGlyph::Shows) return true;
    return false;
}

// The longest run of consecutive marks: letter, mark, mark, letter, mark gives 2. With MostMarks
// at 4, a run of 5 is refused.
int mostMarksOnAGlyph(std::string_view name) {
    int most = 0, run = 0;
    while (!name.empty()) {
        run = nameGlyphOf(takeCode(name)) == NameGlyph::Mark ? run + 1 : 0;
        most = std::max(most, run);
    }
    return most;
}

} // namespace

REGISTER_COMPONENT(PopupNicknameChange)

void PopupNicknameChange::onEnable() {
    CommonUIBase::onEnable();
    if (inputField) inputField->setValue("");
}

std::string PopupNicknameChange::nameOf(std::string_view typed) {
    return std::string(trimUnicode(withoutInvisibles(typed)));
}

std::string_view PopupNicknameChange::brokenRule(std::string_view typed) {
    // Calendar dates are compared, not 24 hours: a change late one evening allows another after
    // midnight.
    if (RankSystem::Nickname_Change_Date.date() == Time::localNow().date())
        return "Rank_Alert_NicknameChangedToday";
    const std::string name = nameOf(typed);
    // Counted in UTF-16 units, so an emoji outside the basic plane counts as 2 and two of them
    // pass the minimum of 3.
    const size_t length = utf16Length(name);
    if (name.empty()) return "Rank_Alert_EnterNickname";
    if (length < ShortestName) return "Rank_Alert_NicknameTooShort";
    if (length > LongestName) return "Rank_Alert_NicknameTooLong";
    if (!showsAGlyph(name) || mostMarksOnAGlyph(name) > MostMarks) return "Rank_Alert_NicknameInvalidFormat";
    if (name == RankSystem::PlayFab_DisplayName()) return "Rank_Alert_SameNickname";
    return {};
}

void PopupNicknameChange::Nickname_Change() {
    const std::string typed = inputField ? inputField->value() : "";
    if (const std::string_view rule = brokenRule(typed); !rule.empty())
        return PopupToast::Alert(localize(rule));
    // The answer may come after the popup is gone; the toast and the reload still happen then, and
    // only Hide is skipped.
    const Ref<PopupNicknameChange> self = this;
    RankSystem::ChangeNickname(
        nameOf(typed),
        [self] {
            PopupToast::Alert(localize("Rank_Alert_NicknameChanged"));
            RankSystem::Reload();
            if (self) self->Hide();
        },
        [](std::string message) { PopupToast::Alert(std::move(message)); });
}

} // namespace qv
