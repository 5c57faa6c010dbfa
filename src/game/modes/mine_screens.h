#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class ProgressBar;
class Text;

// The mine round's progress and the gems gathered so far.
class Mine_Slider final : public Component {
public:
    Ref<ProgressBar> Value_Fill;
    Ref<Text> Dia_txt, Progress_txt;
    FIELDS(Value_Fill, Dia_txt, Progress_txt)

    void Progress_Reload(float ratio);
    void Dia_Reload(float count);
    // "{0}%" of the ratio, floored and kept to 0..100.
    static std::string PercentText(float ratio);
};

// A mine run: its stage, progress and gems, a warning while rocks near the house, and the way out.
class PageMine final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageMine";

    Ref<Mine_Slider> gameSlider;
    Ref<Text> Stage_txt;
    Ref<Node> Danger_obj;
    // The share of the road after which a rock sets off the warning.
    float DangerCueAt = 0.8f;

    void OnClick_Exit();

private:
    void onEnable() override;
    Step watch();

    StepHandle watch_;

    FIELDS_WITH(CommonUIBase, gameSlider, Stage_txt, Danger_obj, DangerCueAt, OnClick_Exit)
};

// Opened from the lobby: the tickets left today and the way in.
class PopupMineStart final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupMineStart";

    Ref<Text> TicketCount_txt, Best_txt, Reward_txt;
    Color Color_Disable = Color::rgb(0xff4f6d);

    void Reload();
    void OnClick_Enter();

private:
    void onEnable() override;

    FIELDS_WITH(CommonUIBase, TicketCount_txt, Best_txt, Reward_txt, Color_Disable, OnClick_Enter)
};

} // namespace qv
