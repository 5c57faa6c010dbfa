#pragma once

#include "base/date.h"
#include "base/event.h"
#include "game/shop/shop_system.h"

#include <string_view>
#include <vector>

namespace qv {

struct ShopProductData;

// The `idx` of the rows of one pack type, by `pack_step` and then `idx`.
std::vector<int> OrderedPackRows(ShopPackType type);

// The step-up offer: a chain of paid steps bought in order, shown once a gun of its grade is collected,
// introduced once, and ended for good when its time is up or every step is bought.
class StepUpSystem {
public:
    static constexpr std::string_view KeyDurationDays = "stepup_duration_days";
    static constexpr std::string_view KeyUnlockGrade = "stepup_unlock_grade";
    static constexpr int RewardTypeDia = ShopSystem::RewardTypeGem, RewardTypeGun = ShopSystem::RewardTypeGun;

    static inline Event<> OnChanged;

    void Init();
    void RefreshBalance();

    // All of these answer neutral values until the boot has completed.
    static int StepCount();
    static bool IsStarted();
    static void MarkExposed();
    static TimeSpan RemainDuration();
    static bool IsExpired();
    static bool IsPurchased(int step);
    static bool IsPurchasable(int step);
    static bool IsAllPurchased();
    static int CurrentPurchasableStep();
    static bool IsUnlocked();
    static bool ShouldShow();
    static bool ShouldShowIntro();
    static bool IsIntroOpen() { return introOpen_; }
    static void OpenIntroPopup();
    static void OpenPopup(InAppPurchaseLocation location);
    static void NotifyPopupClosed();

    static int ProductIdxOf(int step);
    static int StepOfProduct(int productIdx);
    static const ShopProductData* RowOf(int step);
    static int GunOf(int step);
    static int DiaOf(int step);
    static int ValueMultOf(int step);

    static void Purchase(int step, InAppPurchaseLocation location, const Callback& onSuccess = {},
                         const Callback& onFail = {});

    void Cheat_Reset();
    void Cheat_SetRemain(float seconds);

private:
    static StepUpSystem* Sys();
    void RebuildStepIndex();
    void NormalizeModel();
    void OnProductApplied(int productIdx);
    bool IsProductFulfilled(int productIdx) const;

    std::vector<int> _productIdx;
    int _durationDays = 7;
    int _unlockGrade = 2;
    Subscription applied_;
    static inline bool introOpen_ = false;
};

} // namespace qv
