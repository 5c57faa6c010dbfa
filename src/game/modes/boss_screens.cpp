/*
 * Fills the Boss run's gauge and start popup and hands their button clicks to Boss_manager. The
 * gauge turns current and full health into one ratio that drives both bar and label, so the two
 * agree. Each widget reference is tested first, so a layout without one skips it.
 */
#include "game/modes/boss_screens.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/modes/boss_manager.h"
#include "game/online/rank_board_block.h"
#include "game/tables/localize.h"

#include <fmt/format.h>

namespace qv {

REGISTER_COMPONENT(Boss_Slider)
REGISTER_COMPONENT(PageBoss)
REGISTER_COMPONENT(PopupBossStart)

float Boss_Slider::Ratio(const Vexnum& now, const Vexnum& max) {
    // The division is done in Vexnum and only the quotient becomes a float. Health below zero
    // reads 0.
    return max.sign() > 0 ? std::clamp(static_cast<float>(now / max), 0.f, 1.f) : 0;
}

// Truncates: 0.996 reads 99%, and a sliver of 0.004 reads 0% though health remains.
std::string Boss_Slider::PercentText(float ratio) {
    return fmt::format("{}%", static_cast<int>(ratio * 100));
}

void Boss_Slider::Progress_Reload(const Vexnum& now, const Vexnum& max) {
    const float ratio = Ratio(now, max);
    if (ProgressBar* fill = Value_Fill) fill->setFraction(ratio);
    if (Text* label = Value_txt) label->setText(PercentText(ratio));
}

void PageBoss::OnClick_Exit() {
    if (Boss_manager* boss = Boss_manager::instance()) boss->Game_Exit();
}

void PopupBossStart::Reload() {
    const int stage = Boss_manager::Stage_Now();
    // Stages count from 0, so stage 0 is shown as level 1, while Health_return takes the raw
    // index.
    if (Text* level = Lv_txt) level->setText(localize("Boss_Level", stage + 1));
    if (Text* health = Health_txt; health && Boss_manager::instance())
        health->setText(Boss_manager::instance()->Health_return(stage).Vexnum_change());
    if (Text* reward = Reward_txt) reward->setText(std::to_string(Boss_manager::ClearRewardTotal()));
    if (RankBoardBlock* block = board) block->ReloadAroundMe();
}

void PopupBossStart::OnClick_Enter() {
    if (Boss_manager* boss = Boss_manager::instance()) boss->Game_Enter();
}

} // namespace qv
