/*
 * Moves saved dates back so that changes tied to the day can be tried without waiting. The season
 * and mission cheats count from now, while the daily-check one counts from the saved date, so
 * repeated calls add up.
 */
#include "engine/scene/time.h"
#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/mission_system.h"
#include "game/progress/popup_daily_check.h"
#include "game/save/mission_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"

namespace qv {

void MissionSystem::Cheat_SeasonEnd() {
    UserDataSystem::Get<MissionDataModel>().SeasonEndDate = seenLocalNow().addDays(-1);
}

void MissionSystem::Cheat_MissionEnd() {
    UserDataSystem::Get<MissionDataModel>().MissionStartDate = seenLocalNow().addDays(-1);
}

void DailyCheckSystem::DebugRewindOneDay() {
    SystemDataModel& saved = UserDataSystem::Get<SystemDataModel>();
    saved.LastCheckDate = saved.LastCheckDate.addDays(-1);
}

void PopupDailyCheck::OnClick_Test() {
    // The rewind comes first, because Reload reads the slots' status from the system.
    GameRoot::Instance().dailyCheckSystem().DebugRewindOneDay();
    Reload();
}

} // namespace qv
