#pragma once

#include "base/date.h"
#include "base/event.h"
#include "game/shop/shop_system.h"

#include <climits>
#include <string_view>
#include <vector>

namespace qv {

struct ShopProductData;

// The weekly gun shop: paid slots with a limit per calendar week, each selling this week's gun of its grade.
// The counts start again at Monday 00:00 of the game clock.
class WeeklyGunSystem {
public:
    static constexpr std::string_view KeyUnlockGrade = "weeklygun_unlock_grade";
    static constexpr std::string_view KeyExcludeType = "weeklygun_exclude_gun_type";
    static constexpr int RewardTypePetCoin = ShopSystem::RewardTypePetCoin,
                         RewardTypeWeeklyGun = ShopSystem::RewardTypeWeeklyGun;
    static constexpr int Unlimited = INT_MAX;
    static inline const DateTime WeekEpoch = DateTime::of(2024, 1, 1);

    static inline Event<> OnChanged;

    void Init();
    void RefreshBalance();

    static DateTime WeekStart(DateTime time);
    static int WeekIndex();
    static TimeSpan RemainToReset();
    static void WeekRefresh();
    static int RotatingGunOfGrade(int grade);

    static bool IsUnlocked();
    static bool HasPurchasable();
    static bool ShouldShow() { return IsUnlocked() && HasPurchasable(); }
    static void Purchase(int slot, InAppPurchaseLocation location);
    static void OpenPopup(InAppPurchaseLocation location);

    // All of these answer neutral values until the boot has completed.
    static int ProductCount();
    static int ProductIdxOf(int slot);
    static int SlotOfProduct(int productIdx);
    static const ShopProductData* RowOf(int slot);
    static int GunOf(int slot);
    static int PetCoinOf(int slot);
    static int ValueMultOf(int slot);
    static int LimitOf(int slot);
    static int PurchasedCountOf(int slot);
    static int RemainCountOf(int slot);
    static bool IsPurchasable(int slot) { return RemainCountOf(slot) > 0; }

    void Cheat_ResetCounts();
    void Cheat_NextWeek();

private:
    static WeeklyGunSystem* Sys();
    void NormalizeModel();
    void OnProductApplied(int productIdx);

    std::vector<int> _productIdx;
    int _unlockGrade = 3;
    int _excludeGunType = 1;
    Subscription applied_;
    static inline int _cheatWeekOffset = 0;
};

} // namespace qv
