/*
 * Turns a store purchase into saved rewards and answers what the player owns. Purchase checks the
 * catalogue row, the store switch and the cooldown, then hands over to InAppPurchaseManager. The
 * grant arrives separately through ApplyProduct, which stops if nothing is due, applies rewards
 * and features, requests a save and raises the events that widgets follow. Owned features are not
 * stored: they are worked out from the bought product ids and the current table. Queries go
 * through savedShop, which answers nothing before the boot completes.
 */
#include "game/shop/shop_system.h"

#include "engine/scene/time.h"
#include "game/adventure/adventure_system.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/economy/balance.h"
#include "game/economy/reward_system.h"
#include "game/guns/gun_system.h"
#include "game/guns/popup_new_gun.h"
#include "game/modes/mine_manager.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/weekly_gun_system.h"
#include "game/squad/gun_assets.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/tables/localize.h"
#include "game/tables/shop_tables.h"
#include "game/ui/popup_toast.h"

namespace qv {
namespace {

// Filled by RegisterConsumableFulfilledCheck and never emptied here, so whatever a check captures
// has to stay valid for as long as purchases can arrive.
std::vector<std::function<bool(int)>> consumableFulfilledChecks;

// Null until the boot has completed, which lets the static queries fall back to false, 0 or
// nothing when a widget asks early.
ShopDataModel* savedShop() {
    return GameRoot::LoadComplete() && GameRoot::GetInstance() ? UserDataSystem::find<ShopDataModel>()
                                                               : nullptr;
}

// Unlike savedShop, this makes no check of the boot, so a caller has to know that the save data is
// ready.
ShopDataModel& shop() {
    return UserDataSystem::Get<ShopDataModel>();
}

// reward_type, reward_idx and reward_value are parallel lists, and the latter two may be shorter.
// With two types and values {100}, entry 1 has the value 0.
int entryOr0(const std::vector<int>& list, size_t i) {
    return i < list.size() ? list[i] : 0;
}

bool isNonConsumable(const ShopProductData& row) {
    return row.product_type == ShopSystem::ProductTypeNonConsumable;
}

// Decided by the row's feature rewards, not by its product type, so any row gains a cooldown by
// listing one of these two features.
bool grantsCooldown(const ShopProductData& row) {
    return std::ranges::any_of(ShopSystem::FeaturesOf(&row), [](ShopFeature feature) {
        return feature == ShopFeature::CoreDailyCooldown || feature == ShopFeature::CoreWeeklyCooldown;
    });
}

// A toast never breaks a grant.
void safeAlert(const std::string& text) {
    try {
        PopupToast::Alert(text);
    } catch (const std::exception& error) {
        logWarning("[Shop] toast skipped: {} ({})", text, error.what());
    }
}

// Each step after the grant stands on its own: the grant has happened whatever they do.
template <class Action>
void afterGrant(std::string_view what, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        logWarning("[Shop] {} failed after the grant: {}", what, error.what());
    }
}

// Picks at most one toast. A non-consumable gets the general text; otherwise the first core reward
// wins, so types {gem, core} with values {100, 5} announce 5 cores. Gems are named only when the
// row holds nothing else, and a gem and pet coin bundle shows no toast.
void showPurchaseToast(const ShopProductData& row) {
    if (isNonConsumable(row)) return safeAlert(localize("Alarm_PurchaseSuccess"));
    for (size_t i = 0; i < row.reward_type.size(); ++i)
        if (row.reward_type[i] == ShopSystem::RewardTypeCore)
            return safeAlert(localize("Alarm_PurchaseCore", entryOr0(row.reward_value, i)));
    // all_of is true for an empty list, so the emptiness test keeps a row without rewards from
    // being announced as gems.
    const bool allGems = !row.reward_type.empty() && std::ranges::all_of(row.reward_type, [](int type) {
        return type == ShopSystem::RewardTypeGem;
    });
    if (allGems) safeAlert(localize("Alarm_PurchaseDiamond", entryOr0(row.reward_value, 0)));
}

// The gun a gun reward stands for, or -1.
int gunOf(int type, int sub) {
    // For a plain gun reward, sub is the gun's index; for a weekly one it is a grade, which
    // WeeklyGunSystem turns into an index.
    const int gun = type == ShopSystem::RewardTypeGun ? sub : WeeklyGunSystem::RotatingGunOfGrade(sub);
    return gun >= 0 && gun < static_cast<int>(GunSystem::Gun_list().size()) ? gun : -1;
}

bool isGunReward(int type) {
    return type == ShopSystem::RewardTypeGun || type == ShopSystem::RewardTypeWeeklyGun;
}

// The reserved slot is free only for the grant that it waits for.
int usableGunSlots() {
    const SavedArray<int>& owned = GameRoot::Instance().gunSystem().Owned_Gun_list();
    int free = 0;
    // An entry of -1 is an empty slot. For {4, -1, -1} with slot 2 reserved the result is 1, and
    // it becomes 2 while slot 2 is also the pending grant slot.
    for (int slot = 0; slot < static_cast<int>(owned.size()); ++slot)
        if (owned[slot] == -1 && (!GunSystem::IsReservedSlot(slot) || slot == GunSystem::PendingGrantSlot))
            ++free;
    return free;
}

} // namespace

// Shop, None and numbers outside the enum all give "store". The last case can arise because
// VIP_Purchase_popup casts a plain int to this type.
std::string ToPlaceString(InAppPurchaseLocation location) {
    using enum InAppPurchaseLocation;
    switch (location) {
    case Popup: return "popup";
    case Banner: return "banner";
    case BannerReward: return "banner_reward";
    case PopupReclaim: return "popup_reclaim";
    case BannerReset: return "banner_reset";
    case StepUpBanner: return "banner_weapon";
    case StepUpHud:
    case WeeklyShopHud: return "hud";
    case PlusPackBanner: return "banner_enter";
    default: return "store";
    }
}

void ShopSystem::Init() {
    // The balance is read first, so that DiaPig_Init starts with the table's tick length and
    // maximum when the table is available.
    RefreshBalance();
    DiaPig_Init();
}

void ShopSystem::RefreshBalance() {
    const Define* define = Define::Resolve();
    // Without the table the current values stay, which on a first call are the defaults of 60
    // seconds and 500.
    if (!define) return;
    const auto values = readBalance<Balance::Shop>(*define);
    DiaPig_Tick_Seconds = values.DiaPig_Tick_Seconds;
    DiaPig_Max_Value = values.DiaPig_Max_Value;
}

// Each bought id is looked up in the current table, so editing a row's features also changes what
// its earlier buyers own. An id that no longer has a row adds nothing.
bool ShopSystem::ownedIn(const ShopDataModel& data, ShopFeature feature) {
    return std::ranges::any_of(data.BuyInAppIds, [feature](const std::string& id) {
        return std::ranges::count(FeaturesOf(GetProductRow(id)), feature) > 0;
    });
}

bool ShopSystem::HasFeature(ShopFeature feature) {
    const ShopDataModel* data = savedShop();
    return data && ownedIn(*data, feature);
}

int ShopSystem::PurchaseCount() {
    const ShopDataModel* data = savedShop();
    return data ? data->PurchaseCount : 0;
}

void ShopSystem::setPurchaseCount(int count) {
    // Before the boot completes there is nowhere to store the count, and the call is silently
    // dropped.
    if (ShopDataModel* data = savedShop()) data->PurchaseCount = count;
}

// ApplyProduct records ids for non-consumables only, so a consumable bought through it stays "not
// purchased" however often it is bought.
bool ShopSystem::IsPurchased(int productIdx) {
    const ShopDataModel* data = savedShop();
    const ShopProductData* row = data ? GetProductRow(productIdx) : nullptr;
    return row && std::ranges::count(data->BuyInAppIds, row->product_id) > 0;
}

std::string ShopSystem::ProductPrice(int productIdx) {
    const ShopProductData* row = GetProductRow(productIdx);
    if (!row || !InAppPurchaseManager::instance) return {};
    return InAppPurchaseManager::instance->GetProductPrice(row->product_id);
}

bool ShopSystem::IsCooldownProduct(int productIdx) {
    const ShopProductData* row = GetProductRow(productIdx);
    return row && grantsCooldown(*row);
}

// Cooldowns run from the moment of purchase, not to a calendar boundary: a daily product bought on
// Monday at 10:00 has 12 hours left at 22:00 and is free again on Tuesday at 10:00. A row with
// both features waits for the longer one. An unknown product has no features and so no cooldown.
TimeSpan ShopSystem::RemainCooldown(int productIdx) {
    const ShopDataModel* data = savedShop();
    if (!data) return {};
    const DateTime now = seenLocalNow();
    TimeSpan longest;
    for (ShopFeature feature : FeaturesOf(GetProductRow(productIdx))) {
        // A date that was never set is skipped, since adding days to it would not describe a
        // purchase.
        if (feature == ShopFeature::CoreDailyCooldown && !data->LastDailyCorePurchase.isNever())
            longest = std::max(longest, data->LastDailyCorePurchase.addDays(1) - now);
        if (feature == ShopFeature::CoreWeeklyCooldown && !data->LastWeeklyCorePurchase.isNever())
            longest = std::max(longest, data->LastWeeklyCorePurchase.addDays(7) - now);
    }
    return longest;
}

// Only the first core reward counts, even if the row lists several.
int ShopSystem::Core_Amount_return(int productIdx) {
    const ShopProductData* row = GetProductRow(productIdx);
    if (!row) return 0;
    for (size_t i = 0; i < row->reward_type.size(); ++i)
        if (row->reward_type[i] == RewardTypeCore) return entryOr0(row->reward_value, i);
    return 0;
}

// Waits for the boot to complete, unlike the lookup by product id below, which needs only the
// table.
const ShopProductData* ShopSystem::GetProductRow(int productIdx) {
    if (!GameRoot::LoadComplete()) return nullptr;
    const ShopProduct* table = ShopProduct::Resolve();
    return table ? table->GetData(productIdx) : nullptr;
}

// Searches the rows in order and returns the first match. The pointer leads into the table's own
// list, so the caller must neither free it nor keep it beyond the table's life.
const ShopProductData* ShopSystem::GetProductRow(std::string_view productId) {
    const ShopProduct* table = productId.empty() ? nullptr : ShopProduct::Resolve();
    if (!table) return nullptr;
    const auto found = std::ranges::find(table->DataList, productId, &ShopProductData::product_id);
    return found == table->DataList.end() ? nullptr : &*found;
}

std::vector<ShopFeature> ShopSystem::FeaturesOf(const ShopProductData* row) {
    std::vector<ShopFeature> features;
    if (!row) return features;
    // A missing index reads as 0, which is ShopFeature::None and is skipped. That test also
    // guarantees that the direct read of reward_idx[i] on the next line is within bounds.
    for (size_t i = 0; i < row->reward_type.size(); ++i)
        if (row->reward_type[i] == RewardTypeFeature && entryOr0(row->reward_idx, i) != 0)
            features.push_back(static_cast<ShopFeature>(row->reward_idx[i]));
    return features;
}

void ShopSystem::RegisterConsumableFulfilledCheck(std::function<bool(int)> check) {
    // Calling an empty std::function throws, so an empty check is never stored.
    if (check) consumableFulfilledChecks.push_back(std::move(check));
}

// One check that answers true is enough, and with no checks registered every consumable is still
// open for granting.
bool ShopSystem::IsConsumableFulfilled(int productIdx) {
    return std::ranges::any_of(consumableFulfilledChecks,
                               [&](const auto& check) { return check(productIdx); });
}

// Starts a purchase but grants nothing itself. A refusal before the store is reached calls onFail
// at once, within this call.
void ShopSystem::Purchase(int productIdx, InAppPurchaseLocation location, const Callback& onSuccess,
                          const Callback& onFail) {
    const auto failed = [&onFail] {
        if (onFail) onFail();
    };
    const ShopProductData* row = GetProductRow(productIdx);
    if (!row || row->product_id.empty()) return failed();
    // Starts at 1 so that a missing table or entry leaves the shop open. Only an explicit 0 closes
    // it, with a toast.
    double active = 1;
    if (const Define* define = Define::Resolve();
        define && define->TryGetDouble("inapp_active", active) && active == 0) {
        safeAlert(localize("Alarm_StoreConnectFail"));
        return failed();
    }
    if (!IsAvailable(productIdx) || !InAppPurchaseManager::instance) return failed();
    // The callbacks are captured by value because the result may arrive after the caller's own
    // objects are gone. Every result other than Success leads to onFail.
    InAppPurchaseManager::instance->BuyProductID(
        row->product_id, productIdx, location, [onSuccess, onFail](InAppPurchaseManager::Result result) {
            const Callback& callback = result == InAppPurchaseManager::Result::Success ? onSuccess : onFail;
            if (callback) callback();
        });
}

// ApplyProduct also returns true when it had nothing to grant, so the id is looked up afterwards
// to confirm ownership. Consumables are turned away at the start.
bool ShopSystem::ApplyNonConsumable(const std::string& productId) {
    const ShopProductData* row = GetProductRow(productId);
    if (!row || !isNonConsumable(*row)) return false;
    return ApplyProduct(productId, true) && std::ranges::count(shop().BuyInAppIds, productId) > 0;
}

// True means that the store's transaction needs nothing more, whether the grant happened now or
// was not due. False means an unknown id, a refused row or an exception during the grant.
bool ShopSystem::ApplyProduct(const std::string& productId, bool isRestore) {
    const ShopProductData* row = nullptr;
    try {
        row = GetProductRow(productId);
        if (!row) return false;
        ShopDataModel& data = shop();
        // An owned non-consumable is not granted twice. A consumable has no ownership record, so a
        // restore never repeats it, and an offer that delivers its own goods can declare it
        // fulfilled through the registered checks. A non-consumable being restored for the first
        // time is still granted.
        if (isNonConsumable(*row) ? std::ranges::count(data.BuyInAppIds, productId) > 0
                                  : isRestore || IsConsumableFulfilled(row->idx))
            return true;

        // Sampled before any reward or feature is applied, so that it describes the piggy bank as
        // it was before this purchase.
        const bool pigWasLocked = DiaPigTickAmountRaw() == 0;
        if (!ApplyRowRewards(*row)) return false;
        for (ShopFeature feature : FeaturesOf(row)) ApplyFeature(feature, pigWasLocked);
        if (isNonConsumable(*row)) data.BuyInAppIds.push_back(productId);
    } catch (const std::exception& error) {
        logWarning("[Shop] granting '{}' failed: {}", productId, error.what());
        return false;
    }

    logInfo("[Shop] granted '{}', saving", productId);
    // Raised before the save is requested. A listener that throws is logged, and neither the save
    // nor the events after it are lost.
    afterGrant("OnProductApplied", [&] { OnProductApplied.raise(row->idx); });
    // Written at the end of the frame, unless a purchase's own save takes it first.
    Gamemanager::SaveGame();
    // Widgets answer this by asking for ownership again, so it has to come after the product id is
    // recorded.
    afterGrant("OnInAppPurchaseChanged", [] { OnInAppPurchaseChanged.raise(); });
    // Core_Purchase_Panel listens to this to redraw and start its countdown, which only concerns
    // products with a cooldown.
    if (grantsCooldown(*row)) afterGrant("OnCoreShopChanged", [] { OnCoreShopChanged.raise(); });
    afterGrant("the purchase toast", [&] { showPurchaseToast(*row); });
    return true;
}

bool ShopSystem::ApplyRowRewards(const ShopProductData& row) {
    // Everything is checked before anything is granted, so that a refused row grants nothing.
    int guns = 0;
    // Counts the guns while checking that each one exists, since the slot test below needs the
    // total for the whole row.
    for (size_t i = 0; i < row.reward_type.size(); ++i) {
        if (!isGunReward(row.reward_type[i])) continue;
        ++guns;
        if (gunOf(row.reward_type[i], entryOr0(row.reward_idx, i)) < 0) {
            logWarning("[Shop] '{}' names no gun at reward {}", row.product_id, i);
            return false;
        }
    }
    // Entries without an index are tested as core type 0.
    for (size_t i = 0; i < row.reward_type.size(); ++i)
        if (row.reward_type[i] == RewardTypeCore &&
            !AdventureSystem::IsCoreType(entryOr0(row.reward_idx, i))) {
            logWarning("[Shop] '{}' names no core type at reward {}", row.product_id, i);
            return false;
        }
    // Two guns with one usable slot refuse the whole row. A row without guns skips the test, so a
    // full inventory does not block a gem pack.
    if (guns > 0 && usableGunSlots() < guns) {
        safeAlert(localize("Mission_InventoryWarning"));
        return false;
    }

    GameRoot& root = GameRoot::Instance();
    // Rewards are applied in list order. Feature entries match none of these branches, because
    // ApplyProduct passes them to ApplyFeature.
    for (size_t i = 0; i < row.reward_type.size(); ++i) {
        const int type = row.reward_type[i], value = entryOr0(row.reward_value, i),
                  sub = entryOr0(row.reward_idx, i);
        if (type == RewardTypeGem) root.rewardSystem().SetRewardFromCenter({RewardType::Dia, value});
        if (type == RewardTypePetCoin) root.rewardSystem().SetRewardFromCenter({RewardType::PetCoin, value});
        if (type == RewardTypeCore) AdventureSystem::Core_Get(sub, value);
        if (type == RewardTypePassExp) {
            // A season that ended while the game ran would otherwise take this experience at its next check.
            root.missionSystem().Season_Reload();
            root.missionSystem().Exp_Get(value);
        }
        if (isGunReward(type)) {
            const int gun = gunOf(type, sub);
            if (root.gunSystem().AddSpecificGun(gun) < 0) return false;
            afterGrant("the new-gun popup", [gun] { PopupNewGun::Show(gun); });
        }
    }
    return true;
}

// Handles only features that need something done at the moment of purchase. Others, such as
// AutoUpgradePack, fall through to the default and take effect when HasFeature is asked.
void ShopSystem::ApplyFeature(ShopFeature feature, bool pigWasLocked) {
    GameRoot& root = GameRoot::Instance();
    switch (feature) {
    case ShopFeature::RemoveForcedAds:
    case ShopFeature::RemoveAllAds:
        // A pig that was already running is left alone, so buying a second ad removal product does
        // not reset it.
        if (pigWasLocked) DiaPig_Reset();
        break;
    case ShopFeature::BuffPack: Unit_manager::Balance_Reload(); break;
    case ShopFeature::MinePack:
        if (Mine_manager::instance()) Mine_manager::instance()->ReloadStartUIIfOpen();
        break;
    case ShopFeature::VipPass:
        // The season is brought up to date before the flag is set, for the same reason as with
        // pass experience.
        root.missionSystem().Season_Reload();
        MissionSystem::set_is_Vip(true);
        break;
    case ShopFeature::LuxuryPass:
        root.missionSystem().Season_Reload();
        // Luxury includes VIP, so code that asks only for VIP also accepts luxury owners.
        MissionSystem::set_is_Vip(true);
        MissionSystem::set_is_Luxury(true);
        break;
    // Stamped with the same clock that RemainCooldown reads, so the two can be subtracted.
    case ShopFeature::CoreDailyCooldown: shop().LastDailyCorePurchase = seenLocalNow(); break;
    case ShopFeature::CoreWeeklyCooldown: shop().LastWeeklyCorePurchase = seenLocalNow(); break;
    case ShopFeature::RebirthSingle: root.rebirthSystem().UpgradeRebirth_Start_By_IAP(); break;
    default: break;
    }
}

// Also true when other purchases cover every feature of this product: owning one product with
// BuffPack and another with MinePack makes a bundle of both count as owned.
bool ShopSystem::AlreadyOwned(const std::string& productId) const {
    const ShopProductData* row = GetProductRow(productId);
    if (!row || !isNonConsumable(*row)) return false;
    const ShopDataModel& data = shop();
    if (std::ranges::count(data.BuyInAppIds, productId) > 0) return true;
    const std::vector<ShopFeature> features = FeaturesOf(row);
    // A non-consumable without features, such as a gun, would pass all_of trivially, so it counts
    // as owned only by its id.
    return !features.empty() &&
           std::ranges::all_of(features, [&](ShopFeature feature) { return ownedIn(data, feature); });
}

bool ShopSystem::IsProcessedTxn(const std::string& txnId) const {
    return !txnId.empty() && std::ranges::count(shop().ProcessedTxnIds, txnId) > 0;
}

// New ids go to the back, so the front is the oldest. Marking an id again does not move it.
void ShopSystem::MarkProcessed(const std::string& txnId) {
    if (txnId.empty()) return;
    std::vector<std::string>& ids = shop().ProcessedTxnIds;
    if (std::ranges::count(ids, txnId) == 0) ids.push_back(txnId);
    // Keeps the newest 50: when the 51st id is added, one is removed from the front.
    if (ids.size() > ProcessedTxnIdsMax) ids.erase(ids.begin(), ids.end() - ProcessedTxnIdsMax);
}

// Afterwards IsProcessedTxn answers false for this id again.
void ShopSystem::UnmarkProcessed(const std::string& txnId) {
    if (!txnId.empty()) std::erase(shop().ProcessedTxnIds, txnId);
}

DateTime ShopSystem::LastDailyCorePurchase_dateTime() const {
    return shop().LastDailyCorePurchase;
}

DateTime ShopSystem::LastWeeklyCorePurchase_dateTime() const {
    return shop().LastWeeklyCorePurchase;
}

// Changes only the saved date: no save is requested and OnCoreShopChanged is not raised. An open
// panel therefore does not restart its timer because of this call, and the same holds for the
// weekly setter.
void ShopSystem::setLastDailyCorePurchase_dateTime(DateTime when) {
    shop().LastDailyCorePurchase = when;
}

void ShopSystem::setLastWeeklyCorePurchase_dateTime(DateTime when) {
    shop().LastWeeklyCorePurchase = when;
}

} // namespace qv
