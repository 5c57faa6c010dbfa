/*
 * Lists the purposes of a rewarded ad, whose numeric order matters: adReportIndex and
 * ShowRewardAd(int) both go by it.
 */
#pragma once

#include "base/fields.h"

namespace qv {

// What a rewarded ad pays.
enum class AD_Type {
    Money_Buff,
    Power_Buff,
    SpeedRun_Bonus,
    Mine_Bonus,
    Boss_Bonus,
    Monster_Bonus,
    Mission_Reward,
    Fish_Gacha,
    Upgrade_Rebirth,
    AD_Reward_Gun
};
ENUM_NAMES(AD_Type, Money_Buff, Power_Buff, SpeedRun_Bonus, Mine_Bonus, Boss_Bonus, Monster_Bonus,
           Mission_Reward, Fish_Gacha, Upgrade_Rebirth, AD_Reward_Gun)

} // namespace qv
