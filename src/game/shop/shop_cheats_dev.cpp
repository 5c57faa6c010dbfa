/*
 * Developer shortcuts that edit the saved shop state directly, then raise the change event so that
 * open screens redraw.
 */
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"

#include <algorithm>

namespace qv {
namespace {

ShopDataModel& shop() {
    return UserDataSystem::Get<ShopDataModel>();
}

} // namespace

void ShopSystem::Cheat_ClearPurchases() {
    shop().BuyInAppIds.clear();
    OnInAppPurchaseChanged.raise();
}

void StepUpSystem::Cheat_Reset() {
    SavedArray<bool>& flags = shop().StepUpPurchased;
    // Clears the flags in place, keeping the array's length.
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = false;
    shop().StepUpStartTime = DateTime{};
    Gamemanager::SaveGame();
    OnChanged.raise();
}

void StepUpSystem::Cheat_SetRemain(float seconds) {
    // Puts the start so that start plus duration lies `seconds` ahead. With a duration of 3 days,
    // 60 seconds gives a start 2 days, 23:59:00 ago.
    shop().StepUpStartTime = TimeSystem::GetCurTime().addSeconds(seconds).addDays(-_durationDays);
    Gamemanager::SaveGame();
    OnChanged.raise();
}

void WeeklyGunSystem::Cheat_ResetCounts() {
    std::ranges::fill(shop().WeeklyGunPurchaseCounts, 0);
    Gamemanager::SaveGame();
    OnChanged.raise();
}

void WeeklyGunSystem::Cheat_NextWeek() {
    ++_cheatWeekOffset;
    // Runs between the new offset and the event, so listeners read the refreshed week.
    WeekRefresh();
    OnChanged.raise();
}

} // namespace qv
