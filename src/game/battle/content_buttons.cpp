/*
 * Answers the buttons that lead from the battle to the other contents. Each handler first asks
 * openOrAlert whether its content is unlocked, then opens a popup directly or through the manager
 * of that mode. A locked content raises a toast that names what opens it.
 */
#include "game/adventure/adventure_screens.h"
#include "game/battle/boulder_manager.h"
#include "game/fish/popup_fish.h"
#include "game/lobby/page_main.h"
#include "game/modes/boss_manager.h"
#include "game/modes/mine_manager.h"
#include "game/modes/monster_manager.h"
#include "game/pets/popup_pet.h"
#include "game/progress/contents_open_system.h"
#include "game/rebirth/popup_rebirth.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

// Has a side effect beside its answer: a locked type shows the toast here, so callers just stop on
// false.
bool openOrAlert(ContentsOpenType type) {
    const bool open = ContentsOpenSystem::ContentsOpenCheck(type);
    if (!open) Boulder_manager::Alert_Contents_Lock(type);
    return open;
}

} // namespace

void Boulder_manager::Content_Btn_Rebirth() {
    if (openOrAlert(ContentsOpenType::Rebirth)) ui().OpenUI<PopupRebirth>();
}

void Boulder_manager::Content_Btn_Mine() {
    // The lock is tested before the manager, so a locked mine still alerts. An unlocked one
    // without a manager does nothing.
    if (openOrAlert(ContentsOpenType::Mine) && Mine_manager::instance())
        Mine_manager::instance()->OpenStartUI();
}

void Boulder_manager::Content_Btn_Fish() {
    if (openOrAlert(ContentsOpenType::Fish)) ui().OpenUI<PopupFish>();
}

void Boulder_manager::Content_Btn_Boss() {
    if (openOrAlert(ContentsOpenType::Boss) && Boss_manager::instance())
        Boss_manager::instance()->OpenStartUI();
}

void Boulder_manager::Content_Btn_Pet() {
    if (openOrAlert(ContentsOpenType::Pet)) ui().OpenUI<PopupPet>();
}

void Boulder_manager::Content_Btn_Monster() {
    if (openOrAlert(ContentsOpenType::Monster) && Monster_manager::instance())
        Monster_manager::instance()->OpenStartUI();
}

// No lobby button calls this: the lobby does not offer the adventure.
void Boulder_manager::Content_Btn_Adventure() {
    if (openOrAlert(ContentsOpenType::Adventure)) ui().OpenUI<PopupAdventure>();
}

void Boulder_manager::Alert_Contents_Lock(ContentsOpenType type) {
    PopupToast::Alert(localize("Alarm_StageUnlock", ContentsOpenSystem::GetOpenDisplayName(type)));
}

void Boulder_manager::Contents_Lock_Reload() {
    // UISystem::exists() has to come before ui(). Without the system or the page there is nothing
    // to refresh, and the call does nothing.
    if (PageMain* page = UISystem::exists() ? ui().GetUI<PageMain>() : nullptr) page->ContentsLockReload();
}

} // namespace qv
