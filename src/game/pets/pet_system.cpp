/*
 * Keeps owned and equipped pets as grades in the saved CollectionDataModel and turns the equipped
 * ones into a money and a skip bonus. Places and equip slots each pair a grade array with a
 * lock-group array by index, and -1 stands for an empty place or for no lock. Init prepares the
 * arrays, then RefreshBalance copies the table into Pet_list and recomputeBonuses adds up the
 * totals that the static getters return once boot completes. Inventory and lock changes reach the
 * views through OnPetChanged.
 */
#include "game/pets/pet_system.h"

#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/guns/gun_system.h"
#include "game/merge/places.h"
#include "game/save/array_repair.h"
#include "game/save/user_data_system.h"
#include "game/squad/pet_ingame_manager.h"
#include "game/tables/collection_tables.h"

namespace qv {
namespace {

const PetSystem* bootedSystem() {
    return GameRoot::LoadComplete() ? &GameRoot::Instance().petSystem() : nullptr;
}

void appendLocked(std::vector<int>& grades, const SavedArray<int>& pets, const SavedArray<int>& locks,
                  int groupId) {
    for (int i = 0; i < pets.count(); ++i)
        if (pets[i] != -1 && locks.valueOr(i, -1) == groupId) grades.push_back(pets[i]);
}

} // namespace

CollectionDataModel& PetSystem::Data() {
    return UserDataSystem::Get<CollectionDataModel>();
}

void PetSystem::Init() {
    repairArray(Selected_items(), equipSlotCount, -1);
    repairArray(Pet_Collect(), PetCount, false);
    repairArray(Owned_Pet_list(), InventorySize, -1);
    repairArray(Owned_Pet_LockGroup(), InventorySize, -1);
    repairArray(Selected_LockGroup(), equipSlotCount, -1);
    // Must follow the repairs, because it goes on to sum the bonuses over Selected_items.
    RefreshBalance();
}

void PetSystem::RefreshBalance() {
    const PetInfo* table = PetInfo::Resolve();
    // Without a table the previous bonuses and totals stay as they are; a single missing row
    // likewise keeps its old entry.
    if (!table) return;
    for (int grade = 0; grade < PetCount; ++grade)
        if (const PetInfoData* row = table->GetData(grade)) Pet_list[grade] = {row->money, row->skip};
    recomputeBonuses();
}

void PetSystem::Pet_Reload() {
    recomputeBonuses();
    if (Pet_Ingame_manager::instance) Pet_Ingame_manager::instance->Pet_Reload();
}

// Money starts from 100 percent and skip from 0. With equipped pets worth 20 and 30 money and one
// empty slot, moneyAccum becomes 150, since infoOf gives zeros for -1. The sums are doubles, so
// large table values are saturated at the end and do not overflow an int on the way.
void PetSystem::recomputeBonuses() {
    double money = 100, skip = 0;
    for (int grade : Selected_items()) {
        money += infoOf(grade).Money;
        skip += infoOf(grade).Skip;
    }
    moneyAccum = saturate(money);
    skipAccum = saturate(skip);
    CurrencySystem::InvalidateMoneyCache();
}

int PetSystem::Pet_Money_Accum() {
    const PetSystem* system = bootedSystem();
    return system ? system->moneyAccum : 100;
}

int PetSystem::Pet_Skip_Accum() {
    const PetSystem* system = bootedSystem();
    return system ? system->skipAccum : 0;
}

Sprite PetSystem::GetPetSprite(int num) {
    const PetInfo* table = bootedSystem() ? PetInfo::Resolve() : nullptr;
    const PetInfoData* row = table ? table->GetData(num) : nullptr;
    return row ? Sprite::find(row->icon_key) : Sprite();
}

Color PetSystem::Degree_Color_return(int Degree) {
    return GunSystem::Degree_Color_return(Degree);
}

Pet_Info PetSystem::infoOf(int grade) const {
    return grade >= 0 && grade < PetCount ? Pet_list[grade] : Pet_Info{};
}

int PetSystem::FindFirstEmptyOwned() const {
    return firstEmptyPlace(Owned_Pet_list());
}

// PetNum is stored unchecked, so callers pass a valid grade, as Reward_Grant does by testing it
// against PetCount. The lock is cleared before the event, so a listener reads a complete place.
int PetSystem::DrawPet(int PetNum) {
    const int place = FindFirstEmptyOwned();
    if (place == -1) return -1;
    Owned_Pet_list()[place] = PetNum;
    Owned_Pet_LockGroup()[place] = -1;
    OnPetChanged.raise(place);
    return PetNum;
}

bool PetSystem::MarkCollected(int petNum) {
    // An index outside the array reads as already collected, so the write below is never reached
    // with it.
    if (Pet_Collect().valueOr(petNum, true)) return false;
    Pet_Collect()[petNum] = true;
    return true;
}

bool PetSystem::IsPetLocked(int ownedSlot) const {
    return Owned_Pet_LockGroup().valueOr(ownedSlot, -1) != -1;
}

bool PetSystem::IsSelectedLocked(int selSlot) const {
    return Selected_LockGroup().valueOr(selSlot, -1) != -1;
}

bool PetSystem::CanDispatchOwned(int ownedSlot) const {
    return Owned_Pet_list().valueOr(ownedSlot, -1) != -1 && !IsPetLocked(ownedSlot);
}

bool PetSystem::CanDispatchSelected(int selSlot) const {
    return Selected_items().valueOr(selSlot, -1) != -1 && !IsSelectedLocked(selSlot);
}

void PetSystem::LockOwned(int ownedSlot, int groupId) {
    // An empty place ignores the lock, which keeps every group set here attached to a pet.
    if (Owned_Pet_list().valueOr(ownedSlot, -1) != -1) Owned_Pet_LockGroup()[ownedSlot] = groupId;
}

void PetSystem::LockSelected(int selSlot, int groupId) {
    if (Selected_items().valueOr(selSlot, -1) != -1) Selected_LockGroup()[selSlot] = groupId;
}

// Frees the group in both the inventory and the equip slots, and unlike the two lock methods
// raises the reload event itself.
void PetSystem::UnlockGroup(int groupId) {
    std::ranges::replace(Owned_Pet_LockGroup(), groupId, -1);
    std::ranges::replace(Selected_LockGroup(), groupId, -1);
    ReloadAfterLockChange();
}

std::vector<int> PetSystem::GetLockedGrades(int groupId) const {
    std::vector<int> grades;
    appendLocked(grades, Owned_Pet_list(), Owned_Pet_LockGroup(), groupId);
    appendLocked(grades, Selected_items(), Selected_LockGroup(), groupId);
    return grades;
}

bool PetSystem::ShouldAlert_return() const {
    return CurrencySystem::PetCoin() >= DrawCost_PetCoin && is_EmptySlot_Exist();
}

int PetSystem::GetPetStat() const {
    // Works on its own vector, so adding the equipped grades does not touch the saved inventory.
    std::vector<int> grades = Owned_Pet_list();
    grades.insert(grades.end(), Selected_items().begin(), Selected_items().end());
    return topGradeStat(grades);
}

} // namespace qv
