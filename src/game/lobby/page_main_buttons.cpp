/*
 * Answers the taps on the lobby's buttons and keeps no state of its own. Many handlers open a
 * popup or page directly through ui().OpenUI, while others hand the tap to SettingSystem,
 * Boulder_manager, SpeedRun_manager or RankSystem. The skin button is the one whose lock is tested
 * here, before its popup opens. PageMain lists these handlers in its FIELDS_WITH as well, so a
 * handler that is renamed, added or removed must be changed there too.
 */
#include "game/ads/popup_buff.h"
#include "game/battle/boulder_manager.h"
#include "game/guns/popup_gun.h"
#include "game/lobby/page_main.h"
#include "game/modes/speed_run_manager.h"
#include "game/online/rank_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/page_mission.h"
#include "game/progress/popup_daily_check.h"
#include "game/settings/popup_auto_upgrade.h"
#include "game/settings/popup_option.h"
#include "game/settings/setting_system.h"
#include "game/shop/page_shop.h"
#include "game/shop/popup_dia_pig.h"
#include "game/skins/popup_skin.h"
#include "game/ui/popup_speed_buff_explain.h"
#include "game/ui/ui_system.h"

namespace qv {

void PageMain::OnClick_EcoMode() {
    SettingSystem::EcoMode_Change();
}

void PageMain::OnClick_Buff() {
    ui().OpenUI<PopupBuff>();
}

void PageMain::OnClick_Auto() {
    ui().OpenUI<PopupAutoUpgrade>();
}

void PageMain::OnClick_Gun() {
    ui().OpenUI<PopupGun>();
}

void PageMain::OnClick_Setting() {
    ui().OpenUI<PopupOption>();
}

void PageMain::OnClick_DailyCheck() {
    ui().OpenUI<PopupDailyCheck>();
}

void PageMain::OnClick_SpeedBuffExplain() {
    ui().OpenUI<PopupSpeedBuffExplain>();
}

void PageMain::OnClick_Skin() {
    // The alert is returned as a void call, so a locked feature shows it and never reaches OpenUI
    // below.
    if (!ContentsOpenSystem::ContentsOpenCheck(ContentsOpenType::Skin))
        return Boulder_manager::Alert_Contents_Lock(ContentsOpenType::Skin);
    ui().OpenUI<PopupSkin>();
}

void PageMain::OnClick_Rebirth() {
    Boulder_manager::Content_Btn_Rebirth();
}

void PageMain::OnClick_Fish() {
    Boulder_manager::Content_Btn_Fish();
}

void PageMain::OnClick_Pet() {
    Boulder_manager::Content_Btn_Pet();
}

void PageMain::OnClick_Mine() {
    Boulder_manager::Content_Btn_Mine();
}

void PageMain::OnClick_Boss() {
    Boulder_manager::Content_Btn_Boss();
}

void PageMain::OnClick_Monster() {
    Boulder_manager::Content_Btn_Monster();
}

void PageMain::OnClick_Adventure() {
    Boulder_manager::Content_Btn_Adventure();
}

void PageMain::OnClick_SpeedRun() {
    // Without a speed run manager instance the tap does nothing.
    if (SpeedRun_manager::instance()) SpeedRun_manager::instance()->OpenStartUI();
}

void PageMain::OnClick_Rank() {
    RankSystem::OpenOrLogin();
}

void PageMain::OnClick_Shop() {
    ui().OpenUI<PageShop>();
}

void PageMain::OnClick_DiaPig() {
    ui().OpenUI<PopupDiaPig>();
}

void PageMain::OnClick_Mission() {
    ui().OpenUI<PageMission>();
}

} // namespace qv
