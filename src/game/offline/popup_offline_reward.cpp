/*
 * Fills the popup's before and after columns from the saved state and the finished result. Both
 * sides share stageText and levelText, so they differ only in their numbers.
 */
#include "game/offline/popup_offline_reward.h"

#include "engine/ui/text.h"
#include "game/battle/stage_progress.h"
#include "game/economy/upgrade_system.h"

namespace qv {

REGISTER_COMPONENT(PopupOfflineReward)

namespace {

std::string stageText(int stage, int level) {
    // Shown counting from 1: stage 0, level 4 reads "Stage 1-5". The LL widens the sum, so even
    // the largest int does not overflow.
    return fmt::format("Stage {}-{}", stage + 1LL, level + 1LL);
}

std::string levelText(int level) {
    return fmt::format("Lv.{}", level);
}

} // namespace

void PopupOfflineReward::Reload(const OfflineInput& before, const OfflineResult& after) {
    // When the reward was capped, this is the paid time and not the whole absence.
    Time_txt->setText(after.IsCapped() ? after.ElapsedTimeString() : after.AbsentTimeString());
    // Time away never raises the best, so the badge tells that the squad came back as far as it has ever
    // been.
    setActive(MaxStage_obj, StageProgress::stageValue(after.StageNow, after.LevelNow) >= after.StageValueMax);

    // The saved levels are a list that may be too short, so they go through the bounds check of
    // LvText; the result has a field for each level.
    const auto levelBefore = [&](Upgrade_type type) {
        return LvText(before.Upgrade_Lv, static_cast<int>(type));
    };
    Stage_Before_txt->setText(stageText(before.Stage_Now, before.Level_Now));
    Money_Before_txt->setText(before.Money.Vexnum_change());
    PowerLv_Before_txt->setText(levelBefore(Upgrade_type::Power));
    MoneyLv_Before_txt->setText(levelBefore(Upgrade_type::Money));
    AtkSpeedLv_Before_txt->setText(levelBefore(Upgrade_type::AtkSpeed));

    Stage_After_txt->setText(stageText(after.StageNow, after.LevelNow));
    Money_After_txt->setText(after.MoneyFinal.Vexnum_change());
    PowerLv_After_txt->setText(levelText(after.PowerLv));
    MoneyLv_After_txt->setText(levelText(after.MoneyLv));
    AtkSpeedLv_After_txt->setText(levelText(after.AtkSpeedLv));
}

std::string PopupOfflineReward::LvText(const std::vector<int>& levels, int index) {
    return levelText(index >= 0 && index < std::ssize(levels) ? levels[index] : 0);
}

} // namespace qv
