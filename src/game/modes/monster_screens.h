#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Image;
class ProgressBar;
class RankBoardBlock;
class Text;

// The hunt's HUD: the wave and level, a hole for each level of the wave, the level's progress and the
// run's pet coins.
class Monster_Game_Slider final : public Component {
public:
    Ref<ProgressBar> Stage_Fill, Value_Fill;
    Ref<Text> Wave_txt, Value_txt, PetCoin_txt;
    Ref<Node> Player_Icon_trans;
    std::vector<Ref<Image>> Hole_imgs;
    // Upcoming, current, cleared.
    std::vector<Color> Hole_Color;
    FIELDS(Stage_Fill, Value_Fill, Wave_txt, Value_txt, PetCoin_txt, Player_Icon_trans, Hole_imgs, Hole_Color)

    void Wave_Reload(int wave, int level);
    void Value_Reload(float value);
    void PetCoin_Reload(int count);
};

class PageMonster final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageMonster";

    Ref<Monster_Game_Slider> gameSlider;
    Ref<Node> GameExplain_obj, LevelClear_obj, HpTexts;
    Ref<Text> levelClearRewardText;

    void OnClick_Exit();
    void SetLevelClear(bool on, int rewardAmount);
    void SetExplain(bool on);

private:
    FIELDS_WITH(CommonUIBase, gameSlider, GameExplain_obj, LevelClear_obj, HpTexts, levelClearRewardText,
                OnClick_Exit)
};

// Opened from the lobby: where the next hunt starts, and the Hunt board.
class PopupMonsterStart final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupMonsterStart";

    void Reload();
    void OnClick_Enter();

private:
    Ref<Text> Wave_txt;
    Ref<RankBoardBlock> board;
    FIELDS_WITH(CommonUIBase, Wave_txt, board, OnClick_Enter)
};

} // namespace qv
