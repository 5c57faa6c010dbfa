/*
 * Keeps the tank as a saved list of places, each holding a grade or -1 for empty, and derives the
 * squad's fish bonuses from it. RefreshBalance fills a stat list indexed by grade, which the
 * totals look up for each fish. Draws and fusions end in AfterInventoryChanged, which recalculates
 * the squad before it tells the listeners.
 */
#include "game/fish/fish_system.h"

#include "base/random.h"
#include "game/boot/game_root.h"
#include "game/economy/balance.h"
#include "game/guns/gun_system.h"
#include "game/merge/places.h"
#include "game/save/array_repair.h"
#include "game/save/user_data_system.h"
#include "game/squad/unit_manager.h"
#include "game/tables/collection_tables.h"
#include "game/tables/define.h"

namespace qv {
namespace {

// Sums one stat over the tank, counting each copy of a grade. Empty places and grades outside the
// list add nothing, and before boot the total is 0.
template <class Sum, class Value>
Sum sumOverTank(Value Fish_Info::*pick) {
    Sum total = 0;
    if (const FishSystem* system = FishSystem::Sys())
        for (int grade : FishSystem::Inventory())
            if (const Fish_Info* info = system->infoOf(grade)) total += info->*pick;
    return total;
}

} // namespace

FishSystem* FishSystem::Sys() {
    return GameRoot::LoadComplete() ? &GameRoot::Instance().fishSystem() : nullptr;
}

CollectionDataModel& FishSystem::Data() {
    return UserDataSystem::Get<CollectionDataModel>();
}

Event<>& FishSystem::OnInventoryChanged() {
    return GameRoot::Instance().fishSystem().onInventoryChanged_;
}

const FishSystem::Values& FishSystem::values() {
    // Without a game root the built-in defaults answer, so the balance can be read at any time.
    static const Values builtIn;
    const GameRoot* root = GameRoot::GetInstance();
    return root ? root->fishSystem().balance : builtIn;
}

void FishSystem::Init() {
    // The padding is -1 because 0 is a real grade.
    padList(Inventory(), MAX_FISH, -1);
    RefreshBalance();
}

void FishSystem::RefreshBalance() {
    const Define* define = Define::Resolve();
    if (!define) return;
    auto read = readBalance<Balance::Fish>(*define);
    balance.FreeGacha_MaxCount = read.FreeGacha_MaxCount;
    balance.FreeGacha_NoAdCount = read.FreeGacha_NoAdCount;
    balance.PremiumGachaCost = read.PremiumGachaCost;
    if (read.GachaChances) GachaChances = std::move(*read.GachaChances);

    const FishInfo* table = FishInfo::Resolve();
    if (!table) return;
    // Grades are row indexes, so a table of 10 rows has a top grade of 9.
    balance.MAX_GRADE = table->count() - 1;
    // The list is zeroed first, so a grade whose row is missing has no stats instead of old ones.
    Fish_info_list.assign(table->count(), {});
    for (int grade = 0; grade <= balance.MAX_GRADE; ++grade) {
        const FishInfoData* row = table->GetData(grade);
        if (!row) continue;
        Fish_Info& info = Fish_info_list[grade];
        info.Damage = row->damage;
        info.CriVal = row->cri_val;
        // The table counts hundredths of a percent: 250 becomes 2.5 here, while criHundredths
        // keeps the exact integer for summing.
        info.CriPer = static_cast<float>(row->cri_per) * 0.01f;
        info.criHundredths = row->cri_per;
    }
}

void FishSystem::OnDailyReset() {
    FreeGachaCount() = 0;
    onInventoryChanged_.raise();
}

int FishSystem::FishCount() const {
    return static_cast<int>(std::ranges::count_if(Inventory(), [](int grade) { return grade >= 0; }));
}

int FishSystem::FindEmptySlot() const {
    return firstEmptyPlace(Inventory());
}

bool FishSystem::ShouldAlert_return() const {
    return FreeGachaCount() < FreeGacha_NoAdCount() && !IsInventoryFull();
}

int FishSystem::GetFishStat() const {
    return topGradeStat(Inventory());
}

const Fish_Info* FishSystem::infoOf(int grade) const {
    return grade >= 0 && grade < std::ssize(Fish_info_list) ? &Fish_info_list[grade] : nullptr;
}

int FishSystem::GachaGrant(bool premium) {
    const int place = FindEmptySlot();
    // A full tank stops the draw before the roll and before the free count rises.
    if (place == -1) return -1;
    const int grade = RollGrade(premium ? 1 : 0);
    Inventory()[place] = grade;
    if (!premium) ++FreeGachaCount();
    AfterInventoryChanged();
    return grade;
}

int FishSystem::RollGrade(int baseGrade) const {
    const float roll = Random::range(0.f, 100.f);
    // Each chance widens the range that the roll must fall under, and its index is the number of
    // grades above the base. With chances 70, 25 and 5, a roll of 80 passes 70 but not 95, so a
    // premium draw from grade 1 gives grade 2. A roll beyond the whole sum gives the base grade,
    // and the result stops at the top grade.
    float sum = 0;
    const auto step =
        std::ranges::find_if(GachaChances, [&](float chance) { return roll < (sum += chance); });
    const int steps = step == GachaChances.end() ? 0 : static_cast<int>(step - GachaChances.begin());
    return std::min(baseGrade + steps, std::max(MAX_GRADE(), 0));
}

int FishSystem::TryFusion(int indexA, int indexB) {
    SavedArray<int>& tank = Inventory();
    const int grade = tank.valueOr(indexA, -1);
    // Fusion needs two different places with the same grade, below the top one. The -1 fallback
    // makes an index outside the tank count as empty.
    if (indexA == indexB || grade < 0 || grade >= MAX_GRADE() || tank.valueOr(indexB, -1) != grade) return -1;
    // The result stays at indexB. Two fish of grade 3 at places 2 and 5 leave grade 4 at place 5
    // and nothing at place 2.
    tank[indexB] = grade + 1;
    tank[indexA] = -1;
    AfterInventoryChanged();
    return grade + 1;
}

bool FishSystem::MoveFish(int from, int to) {
    SavedArray<int>& tank = Inventory();
    // The fallbacks differ on purpose: a missing source counts as empty and a missing destination
    // as taken, so both are refused.
    if (tank.valueOr(from, -1) < 0 || tank.valueOr(to, 0) != -1) return false;
    std::swap(tank[from], tank[to]);
    // Moving changes no total, so neither the squad nor the listeners are notified; the caller has
    // only the return value to go by.
    return true;
}

void FishSystem::AfterInventoryChanged() {
    Unit_manager::Balance_Reload();
    onInventoryChanged_.raise();
}

int FishSystem::TotalOf(int Fish_Info::*pick) {
    // Adding in double and saturating at the end keeps a large tank total from overflowing int.
    return saturate(sumOverTank<double>(pick));
}

float FishSystem::TotalOfFloat(float Fish_Info::*pick) {
    return sumOverTank<float>(pick);
}

int FishSystem::GetTotalDamage() {
    return TotalOf(&Fish_Info::Damage);
}

float FishSystem::GetTotalCriPer() {
    return TotalOfFloat(&Fish_Info::CriPer);
}

int FishSystem::GetTotalCriVal() {
    return TotalOf(&Fish_Info::CriVal);
}

int FishSystem::totalCriHundredths() {
    return TotalOf(&Fish_Info::criHundredths);
}

Sprite FishSystem::GetFishSprite(int grade) {
    const FishInfo* table = Sys() ? FishInfo::Resolve() : nullptr;
    const FishInfoData* row = table ? table->GetData(grade) : nullptr;
    return row ? Sprite::find(row->icon_key) : Sprite();
}

Color FishSystem::Degree_Color_return(int grade) {
    return GunSystem::Degree_Color_return(grade);
}

} // namespace qv
