#pragma once

#include "engine/scene/component.h"
#include "services/leaderboard.h"

namespace qv {

class Image;
class Text;

// One entry of a board: its rank, the player's name, the board's value and a panel coloured by rank.
class RankRow : public Component {
public:
    // `rank` is the 0-based position. The name comes from outside and is drawn as written.
    void Relaod(int rank, std::string_view name, int value, bool isMine);

    Text* rankText() const { return Rank_txt; }
    virtual Text* valueText() const = 0;

protected:
    void onCreate() override;
    virtual std::string valueTextOf(int value) const = 0;

    Ref<Text> Rank_txt, Name_txt;
    Ref<Image> Panel_img;
    // First, second, third, and everyone else.
    std::vector<Color> Color_Rank;
    Ref<Node> My_obj;
    FIELDS(Rank_txt, Name_txt, Panel_img, Color_Rank, My_obj)
};

// A row of the stage board.
class User_Info_UI final : public RankRow {
public:
    // The board holds the next level to play; this shows the last one cleared.
    static std::string ClearedStageText(int stageValue);
    Text* valueText() const override { return Stage_txt; }

private:
    std::string valueTextOf(int value) const override { return ClearedStageText(value); }

    Ref<Text> Stage_txt;
    FIELDS_WITH(RankRow, Stage_txt)
};

class User_BossRank_UI final : public RankRow {
public:
    Text* valueText() const override { return Lv_txt; }

private:
    std::string valueTextOf(int value) const override;

    Ref<Text> Lv_txt;
    FIELDS_WITH(RankRow, Lv_txt)
};

class User_MonsterRank_Info final : public RankRow {
public:
    // Waves of five levels: a value ending in 0 is the fifth level of the wave before.
    static std::string ClearedWaveText(int waveValue);
    Text* valueText() const override { return Wave_txt; }

private:
    std::string valueTextOf(int value) const override { return ClearedWaveText(value); }

    Ref<Text> Wave_txt;
    FIELDS_WITH(RankRow, Wave_txt)
};

// Shows the entry, or hides the row without one. True when the entry is the player's own.
bool fillRankRow(RankRow* row, const Leaderboard::Entry* entry);

// Shows an entry in each row and hides the rows beyond them. Answers the index of the player's first row,
// or -1.
template <class Row>
int fillRankRows(const std::vector<Ref<Row>>& rows, const std::vector<Leaderboard::Entry>& entries) {
    int mine = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (fillRankRow(rows[i].get(), i < entries.size() ? &entries[i] : nullptr) && mine < 0)
            mine = static_cast<int>(i);
    return mine;
}

} // namespace qv
