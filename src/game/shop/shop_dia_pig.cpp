/*
 * Fills the piggy bank with gems over time and pays them out. The state is a stored amount and the
 * time of the last counted tick, both in ShopDataModel, so time spent away is credited by the same
 * DiaPig_CatchUp that UpdateOneSecond calls during play. Each owned ad removal adds one gem per
 * tick. Changes made by the second, by a reset or by collecting end in DiaPig_RefreshView.
 */
#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/lobby/page_main.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/popup_dia_pig.h"
#include "game/shop/shop_system.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

constexpr int GemGetUseType = 6;

ShopDataModel& shop() {
    return UserDataSystem::Get<ShopDataModel>();
}

std::int64_t wholeSecondsSince(DateTime then, DateTime now) {
    // Integer division drops the fraction: 1.9 seconds count as 1.
    return (now - then).ticks / TimeSpan::ticksPerSecond;
}

} // namespace

int ShopSystem::DiaPig_TickAmount() {
    return static_cast<int>(Is_Remove_AD_All()) + static_cast<int>(Is_Remove_AD_forced());
}

int ShopSystem::DiaPigTickAmountRaw() const {
    // Reads the save model without testing LoadComplete, so callers must have it in place.
    const ShopDataModel& data = shop();
    return static_cast<int>(ownedIn(data, ShopFeature::RemoveAllAds)) +
           static_cast<int>(ownedIn(data, ShopFeature::RemoveForcedAds));
}

int ShopSystem::DiaPig_DiaNow() {
    return GameRoot::LoadComplete() && UserDataSystem::find<ShopDataModel>() ? shop().DiaPigDiaNow : 0;
}

void ShopSystem::DiaPig_Init() {
    ShopDataModel& data = shop();
    const DateTime now = TimeSystem::GetCurTime();
    // A first run starts counting now; otherwise all the time since the "never" value would be
    // credited.
    if (data.DiaPigLastTickTime.isNever()) data.DiaPigLastTickTime = now;
    if (DiaPigTickAmountRaw() > 0)
        DiaPig_CatchUp();
    else
        data.DiaPigLastTickTime = now;
}

// Whole ticks only: the part of a tick that has passed waits for the next catch-up. A lowered cap limits
// what is gained, never what is already stored.
void ShopSystem::DiaPig_CatchUp() {
    ShopDataModel& data = shop();
    const DateTime now = TimeSystem::GetCurTime();
    // If the clock was set back, a last tick in the future would stop all gains until the clock
    // passed it again.
    if (data.DiaPigLastTickTime > now) data.DiaPigLastTickTime = now;
    if (DiaPig_Tick_Seconds <= 0) return;
    // With 60-second ticks, 150 seconds passed, 2 gems per tick and 5 stored: 2 ticks give 9 gems,
    // the last tick moves on 120 seconds, and 30 remain for later.
    const std::int64_t ticks = wholeSecondsSince(data.DiaPigLastTickTime, now) / DiaPig_Tick_Seconds;
    if (ticks <= 0) return;
    // Summed in 64 bits, since a long absence could overflow an int before the cap applies.
    const std::int64_t gained = static_cast<std::int64_t>(data.DiaPigDiaNow) + DiaPigTickAmountRaw() * ticks;
    // With 50 stored and a cap of 40, the inner min gives 40 and the outer max keeps 50.
    data.DiaPigDiaNow = static_cast<int>(std::max<std::int64_t>(
        data.DiaPigDiaNow, std::min<std::int64_t>(gained, std::max(DiaPig_Max_Value, 0))));
    data.DiaPigLastTickTime =
        data.DiaPigLastTickTime + TimeSpan{ticks * DiaPig_Tick_Seconds * TimeSpan::ticksPerSecond};
}

void ShopSystem::UpdateOneSecond() {
    if (!GameRoot::LoadComplete() || !UserDataSystem::find<ShopDataModel>()) return;
    // A full pig is not caught up, so its last tick time stands still until gems are collected.
    if (DiaPigTickAmountRaw() > 0 && shop().DiaPigDiaNow < DiaPig_Max_Value) DiaPig_CatchUp();
    DiaPig_RefreshView();
}

void ShopSystem::DiaPig_Reset() {
    shop().DiaPigDiaNow = 0;
    shop().DiaPigLastTickTime = TimeSystem::GetCurTime();
    DiaPig_RefreshView();
}

bool ShopSystem::DiaPig_Get(std::optional<Vec2> effectFrom) {
    if (!is_DiaPig_Unlock()) return false;
    ShopDataModel& data = shop();
    if (data.DiaPigDiaNow < 1) return false;
    // Emptied before the reward is given, so a second call meanwhile finds nothing to pay.
    const int amount = std::exchange(data.DiaPigDiaNow, 0);
    // The last tick time stood still while the pig was full; without this the whole wait would be
    // credited at the next catch-up. Below the cap it is kept, and with it the part of a tick
    // already passed.
    if (amount >= DiaPig_Max_Value) data.DiaPigLastTickTime = TimeSystem::GetCurTime();
    GameRoot::Instance().rewardSystem().SetReward({RewardType::Dia, amount}, effectFrom);
    // The gems are already paid here, so a logging failure is only reported and the views still
    // refresh.
    try {
        AppsFlyerInit::SendLog_GetGem(GemGetUseType, amount, "g", CurrencySystem::Dia());
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] m_get_gem log failed: {}", error.what());
    }
    DiaPig_RefreshView();
    return true;
}

int ShopSystem::DiaPig_SecondsUntilNextTick() {
    if (!is_DiaPig_Unlock() || DiaPig_DiaNow() >= DiaPig_Max_Value || DiaPig_Tick_Seconds <= 0) return 0;
    const std::int64_t elapsed =
        std::max<std::int64_t>(0, wholeSecondsSince(shop().DiaPigLastTickTime, TimeSystem::GetCurTime()));
    // The remainder is the time into the current tick: 130 seconds elapsed with 60-second ticks is
    // 10 in, so 50 are left.
    return static_cast<int>(std::max<std::int64_t>(0, DiaPig_Tick_Seconds - elapsed % DiaPig_Tick_Seconds));
}

void ShopSystem::DiaPig_RefreshView() {
    if (PageMain* page = PageMain::find()) page->RefreshDiaPigState();
    if (!UISystem::exists()) return;
    // An inactive popup is skipped, as it reloads itself when enabled.
    if (auto* popup = ui().GetUI<PopupDiaPig>(); popup && popup->node().activeInHierarchy())
        popup->UI_Reload();
}

} // namespace qv
