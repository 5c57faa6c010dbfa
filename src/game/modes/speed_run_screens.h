#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class ProgressBar;
class Text;

// The damage done to the challenge's boulder, and the share of the road that it has still to roll.
class SpeedRun_Slider final : public Component {
public:
    Ref<ProgressBar> Value_Fill, Time_Fill;
    Ref<Text> Value_txt, Time_txt;
    bool ShowDanger = true;
    // How far down the road the boulder sets off the page's warning.
    float DangerCueAt = 0.75f;
    // Given by the page.
    Ref<Node> DangerCue_obj;
    FIELDS(Value_Fill, Time_Fill, Value_txt, Time_txt, ShowDanger, DangerCueAt)

    void Value_Reload(float value);
    void Danger_Reload(float danger);
    // "{0}%" of the value truncated toward zero.
    static std::string PercentText(float value);

private:
    void onCreate() override;
};

// A challenge run: the boulder's bars and the way out.
class PageSpeedRun final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageSpeedRun";

    Ref<SpeedRun_Slider> gameSlider;
    Ref<Text> Stage_txt;
    Ref<Node> Danger_obj;

    void OnClick_Exit();

private:
    void onCreate() override;

    FIELDS_WITH(CommonUIBase, gameSlider, Stage_txt, Danger_obj, OnClick_Exit)
};

// Opened from the lobby: the stage to play and its reward. Entering costs nothing.
class PopupSpeedRunStart final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupSpeedRunStart";

    Ref<Text> Stage_txt, Reward_txt;
    Ref<Node> Enter_Btn_obj;

    void Reload();
    void OnClick_Enter();

private:
    FIELDS_WITH(CommonUIBase, Stage_txt, Reward_txt, Enter_Btn_obj, OnClick_Enter)
};

} // namespace qv
