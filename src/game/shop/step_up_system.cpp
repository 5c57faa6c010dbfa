/*
 * Sells a chain of paid steps, where a step is a position in the ordered list of step-up product
 * rows. The static queries combine that list with the start time and bought flags in the saved
 * shop model, and reach the system through Sys(), which is null until loading completes. Purchase
 * only hands a product to ShopSystem; the step's flag is set later, when OnProductApplied reports
 * the product back. Changes to the start time, the flags or the intro state raise OnChanged, so
 * listeners can query again.
 */
#include "game/shop/step_up_system.h"

#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/economy/balance.h"
#include "game/guns/gun_system.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/popup_step_up.h"
#include "game/sound/sound_manager.h"
#include "game/tables/define.h"
#include "game/tables/localize.h"
#include "game/tables/shop_tables.h"
#include "game/ui/popup_toast.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

ShopDataModel& shop() {
    return UserDataSystem::Get<ShopDataModel>();
}

// The first entry of `values` at a position whose type is `type`.
int firstOfType(const ShopProductData& row, int type, const std::vector<int>& values, int none) {
    // The lists are matched by position, and `values` may be shorter than reward_type. A match
    // without a value is skipped and the search goes on, so `none` comes back only when no match
    // has one.
    for (size_t i = 0; i < row.reward_type.size(); ++i)
        if (row.reward_type[i] == type && i < values.size()) return values[i];
    return none;
}

} // namespace

std::vector<int> OrderedPackRows(ShopPackType type) {
    std::vector<const ShopProductData*> rows;
    // Without a table the list stays empty, which makes the step count 0 and keeps the offer
    // hidden.
    if (const ShopProduct* table = ShopProduct::Resolve())
        for (const ShopProductData& row : table->DataList)
            if (row.pack_type == static_cast<int>(type)) rows.push_back(&row);
    // The idx breaks ties between equal steps: rows (step 2, idx 10), (step 1, idx 12) and (step
    // 1, idx 11) come out as 11, 12, 10.
    std::ranges::stable_sort(rows, [](const ShopProductData* a, const ShopProductData* b) {
        return std::pair(a->pack_step, a->idx) < std::pair(b->pack_step, b->idx);
    });
    std::vector<int> indexes;
    for (const ShopProductData* row : rows) indexes.push_back(row->idx);
    return indexes;
}

StepUpSystem* StepUpSystem::Sys() {
    return GameRoot::LoadComplete() && GameRoot::GetInstance() ? &GameRoot::Instance().stepUpSystem()
                                                               : nullptr;
}

void StepUpSystem::Init() {
    // Runs before the subscription, so the product list and the saved flags already have matching
    // sizes when a product is applied.
    RefreshBalance();
    applied_ =
        ShopSystem::OnProductApplied.subscribe([this](int productIdx) { OnProductApplied(productIdx); });
    // The shop keeps its checks for the process, so the check asks whichever system is current.
    static const bool registered = [] {
        ShopSystem::RegisterConsumableFulfilledCheck([](int productIdx) {
            const StepUpSystem* sys = Sys();
            return sys && sys->IsProductFulfilled(productIdx);
        });
        return true;
    }();
    (void)registered;
}

void StepUpSystem::RefreshBalance() {
    // When the table can't be resolved, the current duration and grade stay in force.
    if (const Define* define = Define::Resolve()) {
        const auto values = readBalance<Balance::StepUp>(*define);
        _durationDays = values.DurationDays;
        _unlockGrade = values.UnlockGrade;
    }
    // The index has to come first, because NormalizeModel fits the saved flags to its size.
    RebuildStepIndex();
    NormalizeModel();
}

void StepUpSystem::RebuildStepIndex() {
    _productIdx = OrderedPackRows(ShopPackType::StepUp);
}

void StepUpSystem::NormalizeModel() {
    ShopDataModel* data = UserDataSystem::find<ShopDataModel>();
    // Nothing is rewritten when the saved array exists and has one flag per step.
    if (!data || (!data->StepUpPurchased.isAbsent() && data->StepUpPurchased.size() == _productIdx.size()))
        return;
    std::vector<bool> fitted(_productIdx.size(), false);
    // Flags are carried over by position, not by product idx. Saved {true, true} with three steps
    // becomes {true, true, false}; with one step it becomes {true}.
    for (size_t i = 0; i < std::min(data->StepUpPurchased.size(), fitted.size()); ++i)
        fitted[i] = data->StepUpPurchased[i];
    data->StepUpPurchased = SavedArray<bool>(std::move(fitted));
}

int StepUpSystem::StepCount() {
    const StepUpSystem* sys = Sys();
    return sys ? static_cast<int>(sys->_productIdx.size()) : 0;
}

bool StepUpSystem::IsStarted() {
    return Sys() && !shop().StepUpStartTime.isNever();
}

void StepUpSystem::MarkExposed() {
    // The start time is written once. Without this test, each later showing would restart the
    // countdown.
    if (!Sys() || IsStarted()) return;
    shop().StepUpStartTime = TimeSystem::GetCurTime();
    Gamemanager::SaveGame();
    OnChanged.raise();
}

TimeSpan StepUpSystem::RemainDuration() {
    const StepUpSystem* sys = Sys();
    if (!sys) return {};
    const TimeSpan full = TimeSpan::fromDays(sys->_durationDays);
    if (!IsStarted()) return full;
    // With 7 days and a start 2 days ago this gives 5 days; 8 days after the start the difference
    // is -1 day, which the max turns into zero.
    return std::max(TimeSpan{}, shop().StepUpStartTime + full - TimeSystem::GetCurTime());
}

bool StepUpSystem::IsExpired() {
    // An offer that hasn't started can't expire, even with a duration of 0 days, where
    // RemainDuration would already be zero.
    return IsStarted() && RemainDuration().ticks <= 0;
}

bool StepUpSystem::IsPurchased(int step) {
    if (!Sys()) return false;
    const SavedArray<bool>& flags = shop().StepUpPurchased;
    return step >= 0 && step < static_cast<int>(flags.size()) && flags[step];
}

bool StepUpSystem::IsPurchasable(int step) {
    // A step opens when the one before it is bought: with flags {true, false, false} only step 1
    // passes, since step 0 is bought and step 2 still waits for step 1.
    return step >= 0 && step < StepCount() && !IsPurchased(step) && (step == 0 || IsPurchased(step - 1));
}

bool StepUpSystem::IsAllPurchased() {
    const int count = StepCount();
    for (int step = 0; step < count; ++step)
        if (!IsPurchased(step)) return false;
    // An empty chain doesn't count as bought out.
    return count > 0;
}

int StepUpSystem::CurrentPurchasableStep() {
    for (int step = 0; step < StepCount(); ++step)
        if (IsPurchasable(step)) return step;
    // Reached when the chain is empty or complete, and also before loading completes, when
    // StepCount is 0.
    return -1;
}

bool StepUpSystem::IsUnlocked() {
    const StepUpSystem* sys = Sys();
    return sys && GameRoot::Instance().gunSystem().HasCollectedGradeOrHigher(sys->_unlockGrade);
}

bool StepUpSystem::ShouldShow() {
    // An open intro holds the offer back although MarkExposed may already have started the clock.
    // NotifyPopupClosed clears that flag and raises OnChanged, so listeners can ask again.
    return StepCount() > 0 && !IsAllPurchased() && IsStarted() && !introOpen_ && !IsExpired() && IsUnlocked();
}

bool StepUpSystem::ShouldShowIntro() {
    // Never together with the ad gun's offer.
    return StepCount() > 0 && !IsAllPurchased() && !IsStarted() && IsUnlocked() &&
           !GameRoot::Instance().gunSystem().Has_AdRewardGun();
}

void StepUpSystem::OpenIntroPopup() {
    if (introOpen_) return;
    // Set before the delayed open, so a second request in the same frame returns early instead of
    // starting another one.
    introOpen_ = true;
    // A frame later, so that it opens over the screen whose opening asked for it.
    GameRoot::Instance().uiSystem().start([]() -> Step {
        co_await realSeconds(0);
        OpenPopup(InAppPurchaseLocation::StepUpBanner);
    }());
}

void StepUpSystem::OpenPopup(InAppPurchaseLocation location) {
    UISystem& ui = GameRoot::Instance().uiSystem();
    // A popup already visible is kept and only gets the new location, so its purchases are
    // attributed to the latest entry point.
    if (PopupStepUp* open = ui.GetUI<PopupStepUp>();
        open && ui.isOpen<PopupStepUp>() && open->node().activeInHierarchy())
        return open->SetLocation(location);
    ui.OpenUI<PopupStepUp>([location](PopupStepUp& popup) { popup.SetLocation(location); });
}

void StepUpSystem::NotifyPopupClosed() {
    // Reads and clears the flag in one go. Closing a popup that was not opened as the intro raises
    // no event.
    if (!std::exchange(introOpen_, false)) return;
    OnChanged.raise();
}

int StepUpSystem::ProductIdxOf(int step) {
    const StepUpSystem* sys = Sys();
    return sys && step >= 0 && step < static_cast<int>(sys->_productIdx.size()) ? sys->_productIdx[step] : -1;
}

int StepUpSystem::StepOfProduct(int productIdx) {
    const StepUpSystem* sys = Sys();
    if (!sys) return -1;
    const auto found = std::ranges::find(sys->_productIdx, productIdx);
    return found == sys->_productIdx.end() ? -1 : static_cast<int>(found - sys->_productIdx.begin());
}

const ShopProductData* StepUpSystem::RowOf(int step) {
    const int productIdx = ProductIdxOf(step);
    return productIdx >= 0 ? ShopSystem::GetProductRow(productIdx) : nullptr;
}

int StepUpSystem::GunOf(int step) {
    const ShopProductData* row = RowOf(step);
    // The gun's number is in reward_idx, while DiaOf takes its amount from reward_value; hence the
    // different results for no match, -1 and 0.
    return row ? firstOfType(*row, RewardTypeGun, row->reward_idx, -1) : -1;
}

int StepUpSystem::DiaOf(int step) {
    const ShopProductData* row = RowOf(step);
    return row ? firstOfType(*row, RewardTypeDia, row->reward_value, 0) : 0;
}

int StepUpSystem::ValueMultOf(int step) {
    const ShopProductData* row = RowOf(step);
    return row ? row->value_mult : 0;
}

void StepUpSystem::Purchase(int step, InAppPurchaseLocation location, const Callback& onSuccess,
                            const Callback& onFail) {
    // Success leaves through the return below. A step that isn't purchasable and a full gun grid
    // both fall through to the refusal sound and onFail; the full grid also shows a toast.
    if (GameRoot::GetInstance() && IsPurchasable(step)) {
        if (GameRoot::Instance().gunSystem().is_EmptySlot_Exist())
            return ShopSystem::Purchase(ProductIdxOf(step), location, onSuccess, onFail);
        PopupToast::Alert(localize("Mission_InventoryWarning"));
    }
    Sound_manager::PlaySfx(SfxType::Dont);
    if (onFail) onFail();
}

void StepUpSystem::OnProductApplied(int productIdx) {
    const int step = StepOfProduct(productIdx);
    SavedArray<bool>& flags = shop().StepUpPurchased;
    // The event also reports products outside this chain, for which the step is -1. The upper
    // bound guards flags that haven't been fitted to the list.
    if (step < 0 || step >= static_cast<int>(flags.size())) return;
    flags[step] = true;
    OnChanged.raise();
}

bool StepUpSystem::IsProductFulfilled(int productIdx) const {
    // A product outside the chain maps to step -1, which IsPurchased answers with false.
    return IsPurchased(StepOfProduct(productIdx));
}

} // namespace qv
