/*
 * Draws the hunt's numbers and passes its buttons on to Monster_manager. The manager pushes wave,
 * gauge and coins into the slider and switches the page's level-clear and explanation signs. The
 * start popup works the other way round and reads the saved wave and level itself when reloaded.
 */
#include "game/modes/monster_screens.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/modes/monster_manager.h"
#include "game/online/rank_board_block.h"
#include "game/tables/localize.h"

#include <fmt/format.h>

namespace qv {

REGISTER_COMPONENT(Monster_Game_Slider)
REGISTER_COMPONENT(PageMonster)
REGISTER_COMPONENT(PopupMonsterStart)

void Monster_Game_Slider::Wave_Reload(int wave, int level) {
    // Wave and level are stored from 0 and shown from 1.
    if (Text* label = Wave_txt) label->setText(localize("Hunt_Wave", wave + 1, level + 1));
    for (size_t i = 0; i < Hole_imgs.size(); ++i) {
        Image* hole = Hole_imgs[i];
        const int index = static_cast<int>(i);
        // At level 2, holes 0 and 1 look cleared, hole 2 current and the rest upcoming. A colour
        // list that is too short leaves the hole's colour alone.
        const size_t look = index < level ? 2 : index == level ? 1 : 0;
        if (hole && look < Hole_Color.size()) hole->color = Hole_Color[look];
    }
    // Five levels have four steps between them, so level 4 fills the bar.
    if (ProgressBar* fill = Stage_Fill) fill->setFraction(static_cast<float>(level) * 0.25f);
    if (Node* marker = Player_Icon_trans;
        marker && level >= 0 && static_cast<size_t>(level) < Hole_imgs.size())
        if (Image* hole = Hole_imgs[static_cast<size_t>(level)])
            marker->setWorldPosition(hole->node().worldPosition());
}

void Monster_Game_Slider::Value_Reload(float value) {
    // Expects 0 to 1, which refreshGauge ensures; the cast drops the fraction, so 0.999 reads 99%.
    if (Text* label = Value_txt) label->setText(fmt::format("{}%", static_cast<int>(value * 100)));
    if (ProgressBar* fill = Value_Fill) fill->setFraction(value);
}

void Monster_Game_Slider::PetCoin_Reload(int count) {
    if (Text* label = PetCoin_txt) label->setText(std::to_string(count));
}

// Ends the run through the result screen instead of closing the page directly.
void PageMonster::OnClick_Exit() {
    if (Monster_manager* hunt = Monster_manager::instance()) hunt->Game_GiveUp();
}

void PageMonster::SetLevelClear(bool on, int rewardAmount) {
    // Hiding passes 0 and leaves the old text untouched.
    if (Text* label = levelClearRewardText; on && label && rewardAmount > 0)
        label->setText(fmt::format("+{}", rewardAmount));
    setActive(LevelClear_obj.get(), on);
}

void PageMonster::SetExplain(bool on) {
    setActive(GameExplain_obj.get(), on);
}

void PopupMonsterStart::Reload() {
    if (Text* wave = Wave_txt)
        wave->setText(localize("Hunt_Wave", Monster_manager::Wave_Now() + 1, Monster_manager::Lv_Now() + 1));
    if (RankBoardBlock* block = board) block->ReloadAroundMe();
}

void PopupMonsterStart::OnClick_Enter() {
    if (Monster_manager* hunt = Monster_manager::instance()) hunt->Game_Enter();
}

} // namespace qv
