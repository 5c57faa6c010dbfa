#include "game/progress/mission_system.h"

#include "game/boot/game_root.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/mission_data_model.h"
#include "game/save/user_data_system.h"
#include "game/tables/define.h"

namespace qv {
namespace {

MissionDataModel* saved() {
    return GameRoot::LoadComplete ? UserDataSystem::find<MissionDataModel>() : nullptr;
}

} // namespace

void MissionSystem::RefreshBalance() {
    const Define* define = Define::Resolve();
    if (!define) return;
    Exp_balance = define->GetInt("mission_exp_per_lv");
    Max_Lv = define->GetInt("mission_max_lv");
}

bool MissionSystem::is_Vip() {
    const MissionDataModel* data = saved();
    return data && data->IsVip;
}

bool MissionSystem::is_Luxury() {
    const MissionDataModel* data = saved();
    return data && data->IsLuxury;
}

void MissionSystem::set_is_Vip(bool owned) {
    if (MissionDataModel* data = saved()) {
        data->IsVip = owned;
        OnMissionChanged.raise();
    }
}

void MissionSystem::set_is_Luxury(bool owned) {
    if (MissionDataModel* data = saved()) {
        data->IsLuxury = owned;
        OnMissionChanged.raise();
    }
}

int MissionSystem::RewardLv_Safe() {
    const MissionDataModel* data = saved();
    return data ? data->RewardLv : 0;
}

void MissionSystem::Exp_Get(int ExpValue) {
    MissionDataModel& data = UserDataSystem::Get<MissionDataModel>();
    if (data.RewardLv >= Max_Lv) return;
    data.RewardExp += ExpValue;
    while (data.RewardExp >= Exp_balance && data.RewardLv < Max_Lv) {
        data.RewardExp -= Exp_balance;
        data.RewardLv += 1;
        try {
            AppsFlyerInit::SendLog_PassLv(data.RewardLv);
        } catch (const std::exception& error) {
            logWarning("[AppsFlyer] m_pass_lv log failed: {}", error.what());
        }
    }
    OnMissionChanged.raise();
}

} // namespace qv
