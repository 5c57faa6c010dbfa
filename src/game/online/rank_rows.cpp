#include "game/online/rank_rows.h"

#include "base/format.h"
#include "base/utf8.h"
#include "engine/text/unicode.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/stage_progress.h"
#include "game/online/popup_nickname_change.h"
#include "game/online/rank_system.h"

namespace qv {

namespace {

// Names on a board come from others and from files a player can edit: what would turn their direction or
// hide in them is not drawn, nor more marks on a letter than a name may pile over the rows around it, and a
// name that then shows nothing reads as no name.
std::string shownName(std::string_view name) {
    const std::string visibleText = withoutInvisibles(name);
    std::string_view visible = visibleText;
    std::string shown;
    for (int marks = 0; !visible.empty();) {
        const char32_t code = takeCode(visible);
        marks = nameGlyphOf(code) == NameGlyph::Mark ? marks + 1 : 0;
        if (marks <= PopupNicknameChange::MostMarks) appendUtf8(shown, code);
    }
    return trimUnicode(shown).empty() ? std::string("Unknown") : shown;
}

} // namespace

REGISTER_COMPONENT(User_Info_UI)
REGISTER_COMPONENT(User_BossRank_UI)
REGISTER_COMPONENT(User_MonsterRank_Info)

void RankRow::onCreate() {
    Component::onCreate();
    if (Name_txt) Name_txt->literal = true;
}

void RankRow::Relaod(int rank, std::string_view name, int value, bool isMine) {
    if (Rank_txt) Rank_txt->setText(std::to_string(rank + 1));
    if (Name_txt) Name_txt->setText(shownName(name));
    if (Text* shown = valueText()) shown->setText(valueTextOf(value));
    const size_t tier = rank >= 0 && rank < 3 ? static_cast<size_t>(rank) : 3;
    if (Panel_img && tier < Color_Rank.size()) Panel_img->color = Color_Rank[tier];
    setActive(My_obj, isMine);
}

std::string User_Info_UI::ClearedStageText(int stageValue) {
    if (stageValue <= 0) return "-";
    int stage = stageValue / 10, level = stageValue % 10;
    StageProgress::StageRetreat(stage, level);
    return formatText("Stage {0}-{1}", stage + 1, level + 1);
}

std::string User_BossRank_UI::valueTextOf(int value) const {
    return value <= 0 ? "-" : formatText("Lv.{0}", value);
}

std::string User_MonsterRank_Info::ClearedWaveText(int waveValue) {
    if (waveValue <= 0) return "-";
    const int level = waveValue % 10;
    return formatText("Wave {0}-{1}", waveValue / 10 + (level != 0 ? 1 : 0), level != 0 ? level : 5);
}

bool fillRankRow(RankRow* row, const Leaderboard::Entry* entry) {
    if (!row) return false;
    row->node().setActive(entry != nullptr);
    if (!entry) return false;
    const bool isMine = !entry->PlayFabId.empty() && entry->PlayFabId == RankSystem::PlayFab_Id;
    row->Relaod(entry->Position, entry->DisplayName, entry->StatValue, isMine);
    return isMine;
}

} // namespace qv
