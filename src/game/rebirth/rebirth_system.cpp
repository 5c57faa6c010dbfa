/*
 * Pays rubies for the stage reached, resets the money and the upgrades bought with it, and sells
 * three permanent upgrades for those rubies. Levels, use counts and the owed paid boost live in
 * ProgressionDataModel, while limits, prices and growth come from values_, which RefreshBalance()
 * fills from the tables. Prices and percent bonuses are memoised per level. Init() must run once
 * the save is loaded and before an upgrade is bought, since it sizes the level array that
 * TryUpgrade() indexes.
 */
#include "game/rebirth/rebirth_system.h"

#include "game/adventure/relic_system.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/balance.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/economy/table_number.h"
#include "game/economy/upgrade_system.h"
#include "game/guns/gun_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/popup_rebirth.h"
#include "game/save/array_repair.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/tables/upgrade_tables.h"

namespace qv {
namespace {

constexpr int neutral = 100;
constexpr int shownDigits = 3;
constexpr int levelsPerStage = 5;

// These go to the analytics as plain ints, 0 to 3, so reordering them changes what is reported.
enum RebirthKind { Plain, AdBoost, AdFreeBoost, PaidBoost };

// Powers of a growth factor keep as many digits as the factor has here.
Vexnum growthFactor(double growth) {
    return Vexnum(growth).RemoveTrailingZeros();
}

template <class Compute>
Vexnum memoised(std::unordered_map<int, Vexnum>& memo, int lv, Compute compute) {
    // The level is the whole key, so anything else that compute() reads must stay fixed until the
    // memo is cleared, as RefreshBalance() does.
    const auto found = memo.find(lv);
    return found != memo.end() ? found->second : memo.emplace(lv, compute()).first->second;
}

int left(int limit, int used) {
    // A limit of 1 with 3 used gives -2, which becomes 0. Subtracting in double cannot overflow an
    // int.
    return std::max(0, saturate(static_cast<double>(limit) - used));
}

void countOne(int& counter) {
    // Adding 1.0 makes the sum a double, so a counter at the top of the int range does not
    // overflow on the way to saturate().
    counter = saturate(counter + 1.0);
}

} // namespace

Event<int>& RebirthSystem::OnRebirthChanged() {
    return GameRoot::Instance().rebirthSystem().onRebirthChanged_;
}

const RebirthSystem::Values& RebirthSystem::values() {
    static const Values builtIn;
    const GameRoot* root = GameRoot::GetInstance();
    // This asks only for a root, not for a finished boot, so table values can be read here while
    // Sys() is still null.
    return root ? root->rebirthSystem().values_ : builtIn;
}

void RebirthSystem::readBoostBalance() {
    const Define* define = Define::Resolve();
    if (!define) return;
    const auto read = readBalance<Balance::Rebirth>(*define);
    const auto whole = [](std::optional<double> value, int fallback) {
        return saturate(value.value_or(fallback));
    };
    values_.multiplier = read.UpgradeRebirth_Multiplier;
    // A missing unlock stage becomes -1, which keeps the paid boost locked, and a missing limit
    // becomes one use.
    values_.iapUnlockStage = whole(read.IapUnlockStage, -1);
    values_.dailyLimit = whole(read.DailyLimit, 1);
    values_.iapDailyLimit = whole(read.IapDailyLimit, 1);
}

void RebirthSystem::Init() {
    repairArray(Data().RebirthUpgradeLv, TypeCount);
    RefreshBalance();
    // A boost that was paid for stays until a rebirth spends it, through any relaunch.
    if (Data().UpgradeRebirthIapOwed) is_UpgradeRebirth = is_UpgradeRebirth_IAP = true;
}

void RebirthSystem::RefreshBalance() {
    const RebirthUpgradeInfo* table = RebirthUpgradeInfo::Resolve();
    if (!table) return;
    // The order must match DamageNum, MoneyNum and UnitNum, because the price loop below indexes
    // these rows by num.
    const std::array rows{table->GetData(DamageNum), table->GetData(MoneyNum), table->GetData(UnitNum)};
    const auto [damage, money, unit] = rows;
    // One missing row keeps all the earlier values and memos, so new numbers are not mixed with
    // old ones.
    if (!damage || !money || !unit) return;

    values_.upgradeMaxLv = damage->max_lv;
    values_.damageGrowth = growthFactor(asWritten(damage->value_mult));
    values_.moneyMaxLv = money->max_lv;
    values_.moneyGrowth = growthFactor(asWritten(money->value_mult));
    values_.unitMaxLv = unit->max_lv;
    values_.unitBase = saturate(unit->value_base);
    values_.unitAddPerLv = saturate(unit->value_mult);
    for (int num = 0; num < TypeCount; ++num) {
        values_.priceBase[num] = asWritten(rows[num]->price_base);
        values_.priceExp[num] = asWritten(rows[num]->price_growth);
    }
    readBoostBalance();
    // The memos were computed from the previous values, and would go on answering with them for
    // each level already asked for.
    _priceMemos = {};
    _damageMemo.clear();
    _moneyMemo.clear();
}

RebirthSystem* RebirthSystem::Sys() {
    return GameRoot::LoadComplete() ? &GameRoot::Instance().rebirthSystem() : nullptr;
}

ProgressionDataModel& RebirthSystem::Data() {
    return UserDataSystem::Get<ProgressionDataModel>();
}

Vexnum RebirthSystem::Damage_return() {
    // The stored bonus is what comes on top: a bonus of 10 is returned as 110, and 100 changes
    // nothing.
    return Sys() ? Sys()->GetValue(DamageNum) + neutral : neutral;
}

Vexnum RebirthSystem::Money_return() {
    return Sys() ? Sys()->GetValue(MoneyNum) + neutral : neutral;
}

int RebirthSystem::UnitCount_return() {
    return Sys() ? static_cast<int>(Sys()->GetValue(UnitNum)) : 1;
}

int RebirthSystem::Rebirth_Count() {
    return Sys() ? Data().RebirthCount : 0;
}

int RebirthSystem::GetLv(int num) const {
    return Data().RebirthUpgradeLv.valueOr(num, 0);
}

int RebirthSystem::MaxLvOf(int num) {
    const Values& now = values();
    return num == MoneyNum ? now.moneyMaxLv : num == UnitNum ? now.unitMaxLv : now.upgradeMaxLv;
}

Vexnum RebirthSystem::PriceAt(int num, int lv) {
    lv = std::max(lv, 0);
    return memoised(_priceMemos.at(num), lv, [&] {
        // lv is the level already owned, so this is the price of the next one. With the built-in 3
        // and 1.6, level 0 costs 3, level 1 costs 3 × 2^1.6 = 9.09, cut to 9, and level 99 costs
        // 4754, shortened to 4750.
        const double price = values_.priceBase[num] * std::pow(lv + 1.0, values_.priceExp[num]);
        // Infinity would convert to a price of zero.
        return Vexnum(std::min(price, std::numeric_limits<double>::max()))
            .DiscardDecimal_return()
            .ToPrecision(shownDigits);
    });
}

Vexnum RebirthSystem::GetValue(int num) {
    // A saved level may lie above a maximum that the table has since lowered; it then counts as
    // the maximum.
    return ValueAt(num, std::min(GetLv(num), MaxLvOf(num)));
}

Vexnum RebirthSystem::ValueAt(int num, int lv) {
    lv = std::max(lv, 0);
    // With the built-in base 1, step 1 and maximum 9, level 4 gives a squad of 5, and level 12
    // counts as 9 and gives 10.
    if (num == UnitNum)
        return saturate(values_.unitBase +
                        static_cast<double>(values_.unitAddPerLv) * std::min(lv, values_.unitMaxLv));
    const bool isMoney = num == MoneyNum;
    return memoised(isMoney ? _moneyMemo : _damageMemo, lv, [&] {
        // At a growth of 1.05, level 2 is a factor of about 1.10, so the bonus is 10 percent.
        // Level 0 gives 0.
        const Vexnum factor = MathVexnum::Pow(isMoney ? values_.moneyGrowth : values_.damageGrowth, lv);
        return (factor * 100 - 100).DiscardDecimal_return().ToPrecision(shownDigits);
    });
}

bool RebirthSystem::canAfford(int num) {
    return !IsMaxLv(num) && GetPrice(num) <= CurrencySystem::Ruby();
}

RebirthSystem::UpgradeResult RebirthSystem::TryUpgrade(int num) {
    // Asked first, because canAfford() is also false at the maximum level and the answer would
    // come out as NoRuby.
    if (IsMaxLv(num)) return UpgradeResult::MaxLv;
    if (!canAfford(num)) return UpgradeResult::NoRuby;
    // Paid before the level rises, since GetPrice() reads the current level. The other way round,
    // the first built-in upgrade would take 9 rubies instead of 3.
    CurrencySystem::Lose_Ruby(GetPrice(num));
    ++Data().RebirthUpgradeLv[num];
    if (num == UnitNum) {
        root_.gunSystem().GrantLowestGradeGun(Unit_manager::EffectiveMaxUnits());
        AppsFlyerInit::SendLog_BeaverGet();
    }
    Unit_manager::Balance_Reload();
    if (num == MoneyNum) CurrencySystem::InvalidateMoneyCache();
    // Raised last, so that listeners find the new level, the reloaded balance and a fresh money
    // cache.
    onRebirthChanged_.raise(num);
    return UpgradeResult::Success;
}

bool RebirthSystem::RewardStageReached() {
    return Boulder_manager::instance && Boulder_manager::Rebirth_Stage_Value_Reached() >=
                                            ContentsOpenSystem::GetOpenStage(ContentsOpenType::Rebirth);
}

Vexnum RebirthSystem::Rebirth_Reward_return() const {
    return RewardStageReached() ? rewardAt(Boulder_manager::Rebirth_Stage_Value_Reached()) : 0;
}

Vexnum RebirthSystem::rewardAt(int stageValue) {
    // The last digit counts single rounds and the rest counts stages of five: 14 is 4 + 1 × 5 = 9
    // rounds.
    const int rounds = stageValue % 10 + stageValue / 10 * levelsPerStage;
    if (rounds <= 0) return 0;
    const Vexnum squared = MathVexnum::Pow(Vexnum::ManualFactory(rounds, 0), 2);
    // The reward grows with rounds to the power 2.5, so 9 rounds make 243 before the relic percent
    // is applied.
    return (squared * std::sqrt(static_cast<double>(rounds)) * RelicSystem::Rebirth_Value() / 100)
        .ToPrecision(5);
}

Vexnum RebirthSystem::pendingReward() const {
    // Ad and paid boosts share one multiplier: with the built-in 3, a reward of 243 becomes 729.
    return is_UpgradeRebirth ? Rebirth_Reward_return() * values_.multiplier : Rebirth_Reward_return();
}

Vexnum RebirthSystem::Rebirth() {
    // Taken before the resets, and before spendBoost() clears the flag that multiplies it.
    const Vexnum reward = pendingReward();
    root_.rewardSystem().SetReward({RewardType::Ruby, reward});
    CurrencySystem::Money_Reset();
    UpgradeSystem::Reset_Upgrade();
    if (Boulder_manager::instance) Boulder_manager::instance->Rebirth_Reset();
    Unit_manager::Balance_Reload();
    MissionSystem::MissionValue_Increase(Mission_Type::Rebirth);
    countOne(Data().RebirthCount);

    const int kind = spendBoost();
    AppsFlyerInit::SendLog_Rebirth(kind);
    _alertSeen = false;
    onRebirthChanged_.raise(-1);
    // Saved at the end, so that the reward, the resets and the spent boost are stored together.
    Gamemanager::SaveGame();
    return reward;
}

int RebirthSystem::spendBoost() {
    // The exchange must stand on the left: were the other flag tested first, it would skip the
    // exchange, and Init() would restore a boost already spent.
    if (std::exchange(Data().UpgradeRebirthIapOwed, false) || is_UpgradeRebirth_IAP) {
        is_UpgradeRebirth = is_UpgradeRebirth_IAP = false;
        return PaidBoost;
    }
    if (!std::exchange(is_UpgradeRebirth, false)) return Plain;
    // An ad boost is counted when it is spent. A paid one was already counted in
    // UpgradeRebirth_Start_By_IAP().
    countOne(Data().UpgradeRebirthUseCount);
    return ShopSystem::Is_Remove_AD_All() ? AdFreeBoost : AdBoost;
}

int RebirthSystem::UpgradeRebirth_UseCount() const {
    return Data().UpgradeRebirthUseCount;
}

int RebirthSystem::UpgradeRebirth_IAP_UseCount() const {
    return Data().UpgradeRebirthIapUseCount;
}

void RebirthSystem::setUpgradeRebirth_UseCount(int count) {
    Data().UpgradeRebirthUseCount = count;
}

void RebirthSystem::setUpgradeRebirth_IAP_UseCount(int count) {
    Data().UpgradeRebirthIapUseCount = count;
}

int RebirthSystem::UpgradeRebirth_DailyLimit_return() {
    return values().dailyLimit;
}

int RebirthSystem::UpgradeRebirth_IAP_DailyLimit_return() {
    return values().iapDailyLimit;
}

int RebirthSystem::UpgradeRebirth_Remain_return() const {
    return left(values_.dailyLimit, UpgradeRebirth_UseCount());
}

int RebirthSystem::UpgradeRebirth_IAP_Remain_return() const {
    return left(values_.iapDailyLimit, UpgradeRebirth_IAP_UseCount());
}

bool RebirthSystem::UpgradeRebirth_IAP_Unlocked_return() const {
    return values_.iapUnlockStage >= 0 && Data().StageValueMax >= values_.iapUnlockStage;
}

bool RebirthSystem::UpgradeRebirth_IAP_Able_return() const {
    return UpgradeRebirth_IAP_Unlocked_return() && UpgradeRebirth_IAP_Remain_return() > 0;
}

void RebirthSystem::UpgradeRebirth_Start_By_IAP() {
    countOne(Data().UpgradeRebirthIapUseCount);
    is_UpgradeRebirth = is_UpgradeRebirth_IAP = true;
    // Saved before the popup starts the rebirth, so that closing the game in between leaves the
    // boost for Init() to restore.
    Data().UpgradeRebirthIapOwed = true;
    Gamemanager::SaveGame();
    PopupRebirth::startPaidRebirth();
}

void RebirthSystem::OnDailyReset() {
    // Only the counts start again; an owed boost stays.
    setUpgradeRebirth_UseCount(0);
    setUpgradeRebirth_IAP_UseCount(0);
}

bool RebirthSystem::RebirthRewardCoversUnit_return() {
    // Uses the plain reward without a boost, and is also true when the rubies in hand are enough
    // alone.
    return !IsMaxLv(UnitNum) && CurrencySystem::Ruby() + Rebirth_Reward_return() >= GetPrice(UnitNum);
}

bool RebirthSystem::ShouldAlert_return() {
    // Asking has an effect: once the reward no longer covers a unit, the reward alert is armed
    // again for the next time it does. The second alert, for affordable upgrades, stays quiet from
    // MarkAlertSeen() until a rebirth.
    if (!RebirthRewardCoversUnit_return())
        _rewardAlertSeen = false;
    else if (!_rewardAlertSeen)
        return true;
    return !_alertSeen && (canAfford(DamageNum) || canAfford(MoneyNum) || canAfford(UnitNum));
}

void RebirthSystem::MarkAlertSeen() {
    _alertSeen = true;
    // Marked only while the condition holds, so that a reward alert still to come is not silenced
    // in advance.
    if (RebirthRewardCoversUnit_return()) _rewardAlertSeen = true;
}

} // namespace qv
