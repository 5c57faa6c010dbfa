#pragma once

#include "base/date.h"
#include "base/event.h"
#include "engine/scene/geometry.h"

#include <optional>
#include <string_view>

namespace qv {

struct ShopDataModel;
struct ShopProductData;

enum class ShopFeature {
    None,
    RemoveForcedAds,
    RemoveAllAds,
    AutoUpgradePack,
    BuffPack,
    DiaPack,
    MinePack,
    VipPass,
    LuxuryPass,
    CoreDailyCooldown,
    CoreWeeklyCooldown,
    RebirthSingle
};

enum class ShopPackType { None, StepUp, WeeklyGun, PlusPack };

enum class InAppPurchaseLocation {
    None = -1,
    Shop,
    Popup,
    Banner,
    BannerReward,
    PopupReclaim,
    BannerReset,
    StepUpBanner,
    StepUpHud,
    WeeklyShopHud,
    PlusPackBanner
};

// The place text that the purchase events carry.
std::string ToPlaceString(InAppPurchaseLocation location);

// The paid products: the catalogue, what each grants, the features owned, the cooldown products, the
// transactions already granted, and the gem piggy bank that comes with ad removal.
class ShopSystem {
public:
    static constexpr int RewardTypeGem = 1, RewardTypeCore = 2, RewardTypePassExp = 3, RewardTypeFeature = 4,
                         RewardTypeGun = 5, RewardTypePetCoin = 6, RewardTypeWeeklyGun = 7;
    static constexpr int ProductTypeNonConsumable = 1;
    static constexpr int ProcessedTxnIdsMax = 50;

    static inline Event<> OnInAppPurchaseChanged;
    static inline Event<> OnCoreShopChanged;
    static inline Event<int> OnProductApplied;

    // The pig's balance, read from the table by RefreshBalance.
    static inline int DiaPig_Tick_Seconds = 60;
    static inline int DiaPig_Max_Value = 500;

    void Init();
    void RefreshBalance();
    void UpdateOneSecond();

    // All of these answer false, 0 or nothing until the boot has completed.
    static bool HasFeature(ShopFeature feature);
    static bool Is_Remove_AD_forced() { return HasFeature(ShopFeature::RemoveForcedAds); }
    static bool Is_Remove_AD_All() { return HasFeature(ShopFeature::RemoveAllAds); }
    // Ad bonuses come without the ad.
    static bool Is_Remove_AD_Reward() { return Is_Remove_AD_All(); }
    static bool is_ADremove() { return Is_Remove_AD_All(); }
    // No forced ads.
    static bool is_ADremove_Force() { return Is_Remove_AD_All() || Is_Remove_AD_forced(); }
    static bool Is_AutoUpgrade_Pack() { return HasFeature(ShopFeature::AutoUpgradePack); }
    static bool Is_Buff_Pack() { return HasFeature(ShopFeature::BuffPack); }
    static bool Is_Dia_Pack() { return HasFeature(ShopFeature::DiaPack); }
    static bool Is_Mine_Pack() { return HasFeature(ShopFeature::MinePack); }
    static int PurchaseCount();
    static void setPurchaseCount(int count);
    static bool IsPurchased(int productIdx);
    // Empty until the store has listed the product.
    static std::string ProductPrice(int productIdx);
    static bool IsCooldownProduct(int productIdx);
    static TimeSpan RemainCooldown(int productIdx);
    static bool IsAvailable(int productIdx) { return RemainCooldown(productIdx).ticks <= 0; }
    static int Core_Amount_return(int productIdx);
    static const ShopProductData* GetProductRow(int productIdx);
    static const ShopProductData* GetProductRow(std::string_view productId);
    static std::vector<ShopFeature> FeaturesOf(const ShopProductData* row);
    // For the offers that deliver their consumables themselves: true once a product needs no more grants.
    static void RegisterConsumableFulfilledCheck(std::function<bool(int productIdx)> check);
    static bool IsConsumableFulfilled(int productIdx);

    // The one entry of every buy button. Either callback may be empty.
    static void Purchase(int productIdx, InAppPurchaseLocation location, const Callback& onSuccess = {},
                         const Callback& onFail = {});
    // What the store has completed, or reports as owned. True once the product is granted, or needs no
    // grant.
    bool ApplyPurchase(const std::string& productId) { return ApplyProduct(productId, false); }
    // True when the product ended up owned for good.
    bool ApplyNonConsumable(const std::string& productId);
    bool AlreadyOwned(const std::string& productId) const;

    bool IsProcessedTxn(const std::string& txnId) const;
    void MarkProcessed(const std::string& txnId);
    void UnmarkProcessed(const std::string& txnId);

    DateTime LastDailyCorePurchase_dateTime() const;
    DateTime LastWeeklyCorePurchase_dateTime() const;
    void setLastDailyCorePurchase_dateTime(DateTime when);
    void setLastWeeklyCorePurchase_dateTime(DateTime when);

    void Cheat_ClearPurchases();

    // The piggy bank.
    static bool is_DiaPig_Unlock() { return DiaPig_TickAmount() > 0; }
    static int DiaPig_TickAmount();
    static int DiaPig_DiaNow();
    static int DiaPig_Max() { return DiaPig_Max_Value; }
    void DiaPig_Init();
    void DiaPig_CatchUp();
    void DiaPig_Reset();
    bool DiaPig_Get(std::optional<Vec2> effectFrom = {});
    static int DiaPig_SecondsUntilNextTick();
    static void DiaPig_RefreshView();

private:
    bool ApplyProduct(const std::string& productId, bool isRestore);
    bool ApplyRowRewards(const ShopProductData& row);
    void ApplyFeature(ShopFeature feature, bool pigWasLocked);
    static bool ownedIn(const ShopDataModel& shop, ShopFeature feature);
    int DiaPigTickAmountRaw() const;
};

} // namespace qv
