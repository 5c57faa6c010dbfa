#include "game/progress/daily_reset_system.h"

#include "game/ads/interstitial_system.h"
#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/fish/fish_system.h"
#include "game/modes/mine_manager.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"

namespace qv {
namespace {

DateTime& nextReset() {
    return UserDataSystem::Get<SystemDataModel>().ResetDayTime;
}

} // namespace

void DailyResetSystem::Create() {
    created_ = true;
    DayInitTime();
}

void DailyResetSystem::UpdateOneSecond() {
    if (created_ && !nextReset().isNever() && nextReset() < TimeSystem::GetCurTime()) DayInitTime();
}

void DailyResetSystem::DayInitTime() {
    const DateTime now = TimeSystem::GetCurTime();
    const DateTime todaysReset = now.date().addHours(daily_reward_reset_time);
    ResetStartTime = now < todaysReset ? todaysReset.addDays(-1) : todaysReset;
    ResetTime = ResetStartTime.addDays(1);
    // A reset stored more than a day ahead was scheduled by a clock that ran ahead: waiting for it would stop
    // the daily resets until then. The next one comes at the end of this day, without a reset now.
    if (nextReset() > now.addDays(1)) {
        logWarning("[DailyReset] the next reset was stored for {}; it is moved to {}", nextReset().format(),
                   ResetTime.format());
        nextReset() = ResetTime;
        return;
    }
    if (ResetStartTime < nextReset()) return;
    nextReset() = ResetTime;
    OnDailyReset();
}

void DailyResetSystem::OnDailyReset() {
    const GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    root->rebirthSystem().OnDailyReset();
    root->fishSystem().OnDailyReset();
    if (Mine_manager::instance()) Mine_manager::instance()->OnDailyReset();
    root->interstitialSystem().OnDailyReset();
}

} // namespace qv
