/*
 * Sells a row of slots whose guns rotate by week and whose purchase counts restart each Monday.
 * The week number is derived from the game clock and compared with the saved one in WeekRefresh,
 * which clears the counts on a change; there is no timer here, so code that relies on the counts
 * calls it first. A purchase goes out through ShopSystem and is counted only when OnProductApplied
 * reports it back. Slots are positions in the ordered product list, and the saved counts run
 * parallel to it.
 */
#include "game/shop/weekly_gun_system.h"

#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/economy/balance.h"
#include "game/guns/gun_system.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/popup_weekly_shop.h"
#include "game/shop/step_up_system.h"
#include "game/sound/sound_manager.h"
#include "game/tables/define.h"
#include "game/tables/gun_tables.h"
#include "game/tables/localize.h"
#include "game/tables/shop_tables.h"
#include "game/ui/popup_toast.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

ShopDataModel& shop() {
    return UserDataSystem::Get<ShopDataModel>();
}

} // namespace

WeeklyGunSystem* WeeklyGunSystem::Sys() {
    return GameRoot::LoadComplete() && GameRoot::GetInstance() ? &GameRoot::Instance().weeklyGunSystem()
                                                               : nullptr;
}

void WeeklyGunSystem::Init() {
    RefreshBalance();
    applied_ =
        ShopSystem::OnProductApplied.subscribe([this](int productIdx) { OnProductApplied(productIdx); });
}

void WeeklyGunSystem::RefreshBalance() {
    if (const Define* define = Define::Resolve()) {
        const auto values = readBalance<Balance::WeeklyGun>(*define);
        _unlockGrade = values.UnlockGrade;
        _excludeGunType = values.ExcludeGunType;
    }
    // The order matters: the list sets the number of counts, and the counts must fit before
    // WeekRefresh clears them. WeekRefresh does nothing while Sys() is null, so during loading the
    // week check is left to later calls.
    _productIdx = OrderedPackRows(ShopPackType::WeeklyGun);
    NormalizeModel();
    WeekRefresh();
}

void WeeklyGunSystem::NormalizeModel() {
    ShopDataModel* data = UserDataSystem::find<ShopDataModel>();
    if (!data) return;
    SavedArray<int>& counts = data->WeeklyGunPurchaseCounts;
    if (!counts.isAbsent() && counts.size() == _productIdx.size()) return;
    std::vector<int> fitted(_productIdx.size(), 0);
    // Counts are kept by position: {2, 1} fitted to three slots becomes {2, 1, 0}, and fitted to
    // one slot becomes {2}.
    std::copy_n(counts.begin(), std::min(counts.size(), fitted.size()), fitted.begin());
    counts = SavedArray<int>(std::move(fitted));
}

DateTime WeeklyGunSystem::WeekStart(DateTime time) {
    // Turns a week that begins on Sunday (0) into days since Monday: Wednesday gives (3 + 6) % 7 =
    // 2, Sunday gives (0 + 6) % 7 = 6, and Monday gives 0.
    const int sinceMonday = (static_cast<int>(time.dayOfWeek()) + 6) % 7;
    return time.date().addDays(-sinceMonday);
}

int WeeklyGunSystem::WeekIndex() {
    // WeekEpoch is itself a Monday, so the difference is a whole number of weeks. For 17 January
    // 2024 the week starts on the 15th, 14 days after the epoch, which gives week 2.
    const auto days = (WeekStart(TimeSystem::GetCurTime()) - WeekEpoch).ticks / TimeSpan::ticksPerDay;
    return static_cast<int>(days / 7) + _cheatWeekOffset;
}

TimeSpan WeeklyGunSystem::RemainToReset() {
    const DateTime now = TimeSystem::GetCurTime();
    // At exactly Monday 00:00 the new week has begun, so this returns the full 7 days.
    return std::max(TimeSpan{}, WeekStart(now).addDays(7) - now);
}

void WeeklyGunSystem::WeekRefresh() {
    if (!Sys()) return;
    const int week = WeekIndex();
    ShopDataModel& data = shop();
    // Tested for equality, so a move of the week number in either direction starts new counts.
    if (week == data.WeeklyGunWeekIndex) return;
    // Must be read before the fill below wipes the counts.
    const bool hadPurchases = std::ranges::any_of(data.WeeklyGunPurchaseCounts, [](int n) { return n > 0; });
    data.WeeklyGunWeekIndex = week;
    std::ranges::fill(data.WeeklyGunPurchaseCounts, 0);
    Gamemanager::SaveGame();
    // Raised last, with the new week already stored. A listener that asks for remaining counts
    // gets back into WeekRefresh, which then returns at once instead of looping.
    if (hadPurchases) OnChanged.raise();
}

int WeeklyGunSystem::RotatingGunOfGrade(int grade) {
    const std::vector<int>& all = GunSystem::GunsOfGrade(grade);
    if (all.empty()) return -1;
    std::vector<int> eligible = all;
    const WeeklyGunSystem* sys = Sys();
    // An excluded type of 0 or less turns the filter off.
    if (sys && sys->_excludeGunType > 0)
        if (const GunInfo* table = GunInfo::Resolve()) {
            std::erase_if(eligible, [&](int gun) {
                const GunInfoData* row = table->GetData(gun);
                // A gun without a table row is kept, as its type can't be compared.
                return row && row->gun_type == sys->_excludeGunType;
            });
            // If the filter removes the whole grade, the full list is used again, so the modulo
            // below never divides by 0.
            if (eligible.empty()) eligible = all;
        }
    const int n = static_cast<int>(eligible.size());
    // In C++ the remainder keeps the sign of the week, so it is shifted into range. With n = 3,
    // week -1 gives -1, then 2, then index 2; week 7 gives 1, then 4, then index 1.
    return eligible[((WeekIndex() % n) + n) % n];
}

bool WeeklyGunSystem::IsUnlocked() {
    const WeeklyGunSystem* sys = Sys();
    return sys && GameRoot::Instance().gunSystem().HasCollectedGradeOrHigher(sys->_unlockGrade);
}

bool WeeklyGunSystem::HasPurchasable() {
    if (ProductCount() == 0) return false;
    // PurchasedCountOf doesn't check the week itself, so without this call last week's sold-out
    // counts could keep the shop hidden.
    WeekRefresh();
    for (int slot = 0; slot < ProductCount(); ++slot)
        if (static_cast<long long>(LimitOf(slot)) - PurchasedCountOf(slot) > 0) return true;
    return false;
}

void WeeklyGunSystem::Purchase(int slot, InAppPurchaseLocation location) {
    if (GameRoot::GetInstance() && IsPurchasable(slot)) {
        if (GameRoot::Instance().gunSystem().is_EmptySlot_Exist())
            return ShopSystem::Purchase(ProductIdxOf(slot), location);
        PopupToast::Alert(localize("Mission_InventoryWarning"));
    }
    Sound_manager::PlaySfx(SfxType::Dont);
}

void WeeklyGunSystem::OpenPopup(InAppPurchaseLocation location) {
    UISystem& ui = GameRoot::Instance().uiSystem();
    if (PopupWeeklyShop* open = ui.GetUI<PopupWeeklyShop>();
        open && ui.isOpen<PopupWeeklyShop>() && open->node().activeInHierarchy())
        return open->SetLocation(location);
    ui.OpenUI<PopupWeeklyShop>([location](PopupWeeklyShop& popup) { popup.SetLocation(location); });
}

int WeeklyGunSystem::ProductCount() {
    const WeeklyGunSystem* sys = Sys();
    return sys ? static_cast<int>(sys->_productIdx.size()) : 0;
}

int WeeklyGunSystem::ProductIdxOf(int slot) {
    // ProductCount is 0 while Sys() is null, so the pointer is only followed when it exists.
    return slot >= 0 && slot < ProductCount() ? Sys()->_productIdx[slot] : -1;
}

int WeeklyGunSystem::SlotOfProduct(int productIdx) {
    for (int slot = 0; slot < ProductCount(); ++slot)
        if (Sys()->_productIdx[slot] == productIdx) return slot;
    return -1;
}

const ShopProductData* WeeklyGunSystem::RowOf(int slot) {
    const int productIdx = ProductIdxOf(slot);
    return productIdx >= 0 ? ShopSystem::GetProductRow(productIdx) : nullptr;
}

int WeeklyGunSystem::GunOf(int slot) {
    const ShopProductData* row = RowOf(slot);
    if (!row) return -1;
    // The first weekly gun reward decides, and a missing grade entry reads as grade 0. PetCoinOf
    // differs: it passes over a match without a value and looks further.
    for (size_t i = 0; i < row->reward_type.size(); ++i)
        if (row->reward_type[i] == RewardTypeWeeklyGun)
            return RotatingGunOfGrade(i < row->reward_idx.size() ? row->reward_idx[i] : 0);
    return -1;
}

int WeeklyGunSystem::PetCoinOf(int slot) {
    const ShopProductData* row = RowOf(slot);
    if (!row) return 0;
    for (size_t i = 0; i < row->reward_type.size(); ++i)
        if (row->reward_type[i] == RewardTypePetCoin && i < row->reward_value.size())
            return row->reward_value[i];
    return 0;
}

int WeeklyGunSystem::ValueMultOf(int slot) {
    const ShopProductData* row = RowOf(slot);
    return row ? row->value_mult : 0;
}

int WeeklyGunSystem::LimitOf(int slot) {
    const ShopProductData* row = RowOf(slot);
    // A limit of 0 or less means no limit, and so does a missing row.
    return row && row->pack_limit > 0 ? row->pack_limit : Unlimited;
}

int WeeklyGunSystem::PurchasedCountOf(int slot) {
    if (!Sys()) return 0;
    return shop().WeeklyGunPurchaseCounts.valueOr(slot, 0);
}

int WeeklyGunSystem::RemainCountOf(int slot) {
    // LimitOf answers Unlimited for a slot that doesn't exist, so without this test such a slot
    // would look purchasable.
    if (slot < 0 || slot >= ProductCount()) return 0;
    WeekRefresh();
    // Subtracts in long long, as Unlimited is the largest int and leaves no headroom. A count
    // above the limit, say 4 of 3, gives 0 rather than -1.
    return static_cast<int>(std::max(0LL, static_cast<long long>(LimitOf(slot)) - PurchasedCountOf(slot)));
}

void WeeklyGunSystem::OnProductApplied(int productIdx) {
    const int slot = SlotOfProduct(productIdx);
    if (slot < 0) return;
    // Comes before the increment, so a purchase applied just after the week changes counts for the
    // new week instead of being wiped by the next refresh.
    WeekRefresh();
    SavedArray<int>& counts = shop().WeeklyGunPurchaseCounts;
    if (!counts.hasIndex(slot)) return;
    ++counts[slot];
    OnChanged.raise();
}

} // namespace qv
