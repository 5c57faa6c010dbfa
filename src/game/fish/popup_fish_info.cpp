/*
 * Shows one fish's bonuses in a popup, opened only for a grade that has an entry.
 */
#include "game/fish/popup_fish_info.h"

#include "base/format.h"
#include "base/vexnum.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/economy/percent_text.h"
#include "game/fish/fish_look.h"
#include "game/fish/fish_system.h"
#include "game/merge/show_or_reload.h"

namespace qv {

REGISTER_COMPONENT(PopupFishInfo)

void PopupFishInfo::Show(int grade) {
    if (GameRoot::Instance().fishSystem().infoOf(grade)) showOrReload<PopupFishInfo>(grade);
}

void PopupFishInfo::Reload(int grade) {
    const Fish_Info* info = GameRoot::Instance().fishSystem().infoOf(grade);
    // Show has tested the grade already, but Reload is public and may be called with any grade; an
    // unknown one leaves the texts as they were.
    if (!info) return;
    showItem(node(), fishLook(grade));
    Damage_txt->setText(bonusText(Vexnum(info->Damage)));
    CriPer_txt->setText(formatText("+{0}%", chanceText(info->criHundredths)));
    CriVal_txt->setText(bonusText(Vexnum(info->CriVal)));
}

} // namespace qv
