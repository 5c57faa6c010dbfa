#pragma once

#include "base/event.h"
#include "engine/assets/sprite.h"
#include "game/save/collection_data_model.h"

#include <array>

namespace qv {

// Both in percent.
struct Pet_Info {
    int Money = 0;
    int Skip = 0;
};

// The player's pets: sixteen places and three equip slots in the save. A pet is only its grade, and only
// equipped pets give bonuses. A pet on an expedition is locked: it moves with its lock, but never merges.
class PetSystem {
public:
    static constexpr int InventorySize = 16;
    static constexpr int PetCount = 10;
    static constexpr int DrawCost_PetCoin = 100;
    static constexpr int equipSlotCount = 3;

    // The place that received a pet, or -1 when views must reload everything.
    static inline Event<int> OnPetChanged;

    std::array<Pet_Info, PetCount> Pet_list{};

    void Init();
    void RefreshBalance();
    // After any change to the equip slots: the bonuses, then the pets on the road.
    void Pet_Reload();

    // 100 and 0 until boot completes.
    static int Pet_Money_Accum();
    static int Pet_Skip_Accum();
    // Empty before boot completes and for an unknown grade.
    static Sprite GetPetSprite(int num);
    static Color Degree_Color_return(int Degree);
    // No bonus for an unknown grade.
    Pet_Info infoOf(int grade) const;

    static CollectionDataModel& Data();
    static SavedArray<int>& Owned_Pet_list() { return Data().OwnedPetList; }
    static SavedArray<int>& Selected_items() { return Data().PetSelectedItems; }
    static SavedArray<int>& Owned_Pet_LockGroup() { return Data().OwnedPetLockGroup; }
    static SavedArray<int>& Selected_LockGroup() { return Data().SelectedLockGroup; }
    static SavedArray<bool>& Pet_Collect() { return Data().PetCollect; }

    int FindFirstEmptyOwned() const;
    bool is_EmptySlot_Exist() const { return FindFirstEmptyOwned() != -1; }
    // Returns the grade, or -1 when the inventory is full. The caller pays.
    int DrawPet(int PetNum);
    bool CheatDrawPet(int Degree);
    // True the first time.
    bool MarkCollected(int petNum);

    bool IsPetLocked(int ownedSlot) const;
    bool IsSelectedLocked(int selSlot) const;
    bool CanDispatchOwned(int ownedSlot) const;
    bool CanDispatchSelected(int selSlot) const;
    // Neither raises the event: call ReloadAfterLockChange once afterwards.
    void LockOwned(int ownedSlot, int groupId);
    void LockSelected(int selSlot, int groupId);
    void UnlockGroup(int groupId);
    void ReloadAfterLockChange() { OnPetChanged.raise(-1); }
    std::vector<int> GetLockedGrades(int groupId) const;

    bool ShouldAlert_return() const;
    int GetPetStat() const;

private:
    void recomputeBonuses();

    int moneyAccum = 100;
    int skipAccum = 0;
};

} // namespace qv
