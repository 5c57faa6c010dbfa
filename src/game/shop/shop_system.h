#pragma once

#include "base/event.h"

namespace qv {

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

// The game sells nothing yet, but honours the products that a save already owns.
class ShopSystem {
public:
    static inline Event<> OnInAppPurchaseChanged;

    void Init() {}
    void RefreshBalance() {}
    void UpdateOneSecond() {}

    // All of these answer false or 0 until the boot has completed.
    static bool HasFeature(ShopFeature feature);
    static bool IsPurchased(int productIdx);
    static int PurchaseCount();
    static bool Is_Remove_AD_forced() { return HasFeature(ShopFeature::RemoveForcedAds); }
    static bool Is_Remove_AD_All() { return HasFeature(ShopFeature::RemoveAllAds); }
    static bool Is_AutoUpgrade_Pack() { return HasFeature(ShopFeature::AutoUpgradePack); }
    static bool Is_Buff_Pack() { return HasFeature(ShopFeature::BuffPack); }
    static bool Is_Mine_Pack() { return HasFeature(ShopFeature::MinePack); }

    static void Purchase(int, InAppPurchaseLocation, const Callback& = {}, const Callback& onFail = {}) {
        if (onFail) onFail();
    }

    static bool is_DiaPig_Unlock() { return false; }
    static int DiaPig_DiaNow() { return 0; }
    static int DiaPig_Max() { return 0; }
};

} // namespace qv
