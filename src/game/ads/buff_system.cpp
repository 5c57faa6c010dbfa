/*
 * Keeps the two timed buffs, whose seconds left live in the saved progression data. Adding a buff
 * extends its time, and the update takes one second off per call. When a buff starts or ends, the
 * unit balance is reloaded, and for the money buff the cached money value is dropped as well.
 */
#include "game/ads/buff_system.h"

#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/squad/unit_manager.h"

namespace qv {
namespace {

// Null for a type that is no buff.
float* timeOf(AD_Type type) {
    auto& saved = UserDataSystem::Get<ProgressionDataModel>();
    if (type == AD_Type::Money_Buff) return &saved.MoneyBuffTime;
    return type == AD_Type::Power_Buff ? &saved.PowerBuffTime : nullptr;
}

// True when the buff ran out.
bool countDown(AD_Type type) {
    float& time = *timeOf(type);
    // The exchange gives the old time, so only the step down to 0 counts: 1 to 0 and 0.4 to 0 are
    // true, 0 to 0 is false.
    return std::exchange(time, std::max(time - 1, 0.f)) > 0 && time == 0;
}

} // namespace

void BuffSystem::Init() {
    // Brings a saved time into the range from 0 to BuffMax; a NaN fails the comparison and becomes
    // 0.
    for (float* time : {timeOf(AD_Type::Money_Buff), timeOf(AD_Type::Power_Buff)})
        *time = *time > 0 ? std::min(*time, BuffMax) : 0;
}

void BuffSystem::UpdateOneSecond() {
    if (IsPermanentBuff()) return;
    // Both results are taken before either is tested, since || on the calls themselves would skip
    // the second countdown.
    const bool moneyExpired = countDown(AD_Type::Money_Buff);
    const bool powerExpired = countDown(AD_Type::Power_Buff);
    if (moneyExpired) CurrencySystem::InvalidateMoneyCache();
    if (moneyExpired || powerExpired) Unit_manager::Balance_Reload();
}

void BuffSystem::AddBuff(AD_Type type) {
    // Time left over is kept and added to, up to BuffMax.
    if (float* time = timeOf(type)) *time = std::min(*time + BuffDuration, BuffMax);
    if (type == AD_Type::Money_Buff) CurrencySystem::InvalidateMoneyCache();
    Unit_manager::Balance_Reload();
}

bool BuffSystem::IsPermanentBuff() {
    return ShopSystem::Is_Buff_Pack();
}

float BuffSystem::GetBuffRemainingTime(AD_Type type) {
    // Checked first, because timeOf reads the saved data.
    if (!GameRoot::LoadComplete() || !UserDataSystem::isLoaded()) return 0;
    // Here -1 means a buff without end, as distinct from 0 for none.
    if (IsPermanentBuff()) return -1;
    const float* time = timeOf(type);
    return time ? *time : 0;
}

} // namespace qv
