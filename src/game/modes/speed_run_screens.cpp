/*
 * Displays the challenge and passes its buttons on. SpeedRun_manager pushes damage and danger into
 * the slider during a run, while the start popup pulls the stage and reward from the manager each
 * time it reloads.
 */
#include "game/modes/speed_run_screens.h"

#include "base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/speed_run_manager.h"
#include "game/tables/localize.h"
#include "game/ui/page_router.h"

namespace qv {

REGISTER_COMPONENT(SpeedRun_Slider)
REGISTER_COMPONENT(PageSpeedRun)
REGISTER_COMPONENT(PopupSpeedRunStart)

std::string SpeedRun_Slider::PercentText(float value) {
    // Bounded before the cast, because converting a float outside the range of int is undefined.
    // 0.756 gives "75%".
    const float percent = std::clamp(value * 100, -1e6f, 1e6f);
    return formatText("{0}%", static_cast<int>(percent));
}

void SpeedRun_Slider::onCreate() {
    // Hides the parent of the fill, so whatever else sits under that parent disappears with it.
    if (!ShowDanger && Time_Fill) setActive(Time_Fill->node().parent(), false);
}

void SpeedRun_Slider::Value_Reload(float value) {
    if (ProgressBar* fill = Value_Fill) fill->setFraction(value);
    if (Text* label = Value_txt) label->setText(PercentText(value));
}

void SpeedRun_Slider::Danger_Reload(float danger) {
    if (!ShowDanger) return;
    // The bar shows the road left, not the danger: 0.8 leaves 0.2, and the cue is on from 0.75. At
    // 1 nothing is left and the cue goes off again.
    const float left = clamp01(1 - danger);
    if (ProgressBar* fill = Time_Fill) fill->setFraction(left);
    if (Text* label = Time_txt) label->setText(PercentText(left));
    setActive(DangerCue_obj.get(), clamp01(danger) >= DangerCueAt && left > 0);
}

void PageSpeedRun::onCreate() {
    CommonUIBase::onCreate();
    // The cue is a node of the page, not a field of the slider, so it is handed over here before
    // the bars can switch it.
    if (SpeedRun_Slider* bars = gameSlider) bars->DangerCue_obj = Danger_obj;
}

void PageSpeedRun::OnClick_Exit() {
    GameModeSystem::ExitToMain();
}

void PopupSpeedRunStart::Reload() {
    if (Text* stage = Stage_txt)
        stage->setText(localize("Challenge_Stage", SpeedRun_manager::Stage_Now() + 1));
    if (Text* reward = Reward_txt) reward->setText(std::to_string(SpeedRun_manager::ClearRewardTotal()));
    node().setActive(true);
}

void PopupSpeedRunStart::OnClick_Enter() {
    if (SpeedRun_manager* mode = SpeedRun_manager::instance()) mode->Game_Enter();
}

} // namespace qv
