/*
 * Turns the purpose of a rewarded ad into a report number and into the reward itself. The number
 * depends on the numeric order of AD_Type, while the reward has a case for each value that
 * forwards to the owning feature.
 */
#include "game/ads/ad_rewards.h"

#include "game/ads/buff_system.h"
#include "game/boot/game_root.h"
#include "game/fish/popup_fish.h"
#include "game/guns/gun_system.h"
#include "game/guns/popup_new_gun.h"
#include "game/modes/boss_manager.h"
#include "game/modes/mine_manager.h"
#include "game/modes/monster_manager.h"
#include "game/modes/speed_run_manager.h"
#include "game/progress/page_mission.h"
#include "game/rebirth/popup_rebirth.h"

#include <array>

namespace qv {
namespace {

template <class Mode>
void grantBonus() {
    // With no instance of the mode, the bonus is dropped without a message.
    if (Mode* mode = Mode::instance()) mode->Bonus_Get();
}

void grantOfferedGun() {
    GunSystem& guns = GameRoot::Instance().gunSystem();
    // Read before the gun is acquired, so that the popup shows the one that was on offer even if
    // acquiring it changes the offer.
    const int offered = guns.AD_Gun_Num();
    if (guns.AdRewardGun_Acquire()) PopupNewGun::ForceShow(offered);
}

} // namespace

int adReportIndex(AD_Type type) {
    // The order must follow AD_Type: Money_Buff (0) gives 5, SpeedRun_Bonus (2) gives 1 and
    // AD_Reward_Gun (9) gives 10.
    constexpr std::array indices{5, 6, 1, 2, 3, 4, 7, 8, 9, 10};
    // A negative value turns into a huge one here and fails the same range check.
    const auto position = static_cast<size_t>(type);
    return position < indices.size() ? indices[position] : 0;
}

void grantAdReward(AD_Type type) {
    switch (type) {
    case AD_Type::Money_Buff:
    case AD_Type::Power_Buff: return GameRoot::Instance().buffSystem().AddBuff(type);
    case AD_Type::SpeedRun_Bonus: return grantBonus<SpeedRun_manager>();
    case AD_Type::Mine_Bonus: return grantBonus<Mine_manager>();
    case AD_Type::Boss_Bonus: return grantBonus<Boss_manager>();
    case AD_Type::Monster_Bonus: return grantBonus<Monster_manager>();
    case AD_Type::Mission_Reward: return PageMission::Reward_Get_By_Ad();
    case AD_Type::Fish_Gacha: return PopupFish::FreeGacha_RewardGet();
    case AD_Type::Upgrade_Rebirth: return PopupRebirth::UpgradeRebirth_Start_By_Ad();
    case AD_Type::AD_Reward_Gun: return grantOfferedGun();
    }
}

} // namespace qv
