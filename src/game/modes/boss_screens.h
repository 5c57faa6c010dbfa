#pragma once

#include "base/vexnum.h"
#include "game/ui/ui_base.h"

namespace qv {

class Image;
class ProgressBar;
class RankBoardBlock;
class Text;

// The meteor's remaining health.
class Boss_Slider final : public Component {
public:
    Ref<ProgressBar> Value_Fill;
    Ref<Text> Value_txt;
    FIELDS(Value_Fill, Value_txt)

    // A full gauge without a health to measure.
    void Progress_Reload(const Vexnum& now, const Vexnum& max);
    static float Ratio(const Vexnum& now, const Vexnum& max);
    static std::string PercentText(float ratio);
};

// The page of a Boss run: the gauge, the warning and the way out.
class PageBoss final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageBoss";

    Ref<Boss_Slider> gameSlider;
    Ref<Node> Warning_obj;
    Ref<Image> Warning_img;

    void OnClick_Exit();

private:
    FIELDS_WITH(CommonUIBase, gameSlider, Warning_obj, Warning_img, OnClick_Exit)
};

// Opened from the lobby: the next boss's level, health and reward, and the Boss board.
class PopupBossStart final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupBossStart";

    void Reload();
    void OnClick_Enter();

private:
    Ref<Text> Lv_txt, Health_txt, Reward_txt;
    Ref<RankBoardBlock> board;
    FIELDS_WITH(CommonUIBase, Lv_txt, Health_txt, Reward_txt, board, OnClick_Enter)
};

} // namespace qv
