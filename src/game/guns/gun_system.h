#pragma once

#include "base/event.h"
#include "game/guns/gun_grades.h"
#include "game/save/saved_array.h"

namespace qv {

struct CollectionDataModel;
struct Gun_Info;

// The player's guns. The first slots of the inventory arm the squad, and the rest are the reserve.
// Slots and gun numbers are -1 for none.
class GunSystem : public GunGrades {
public:
    static constexpr int InventorySize = 28;

    // The slot that received a gun, or -1 to reload everything. Merges and moves do not raise it.
    Event<int> OnInventoryChanged;
    // A gun collected for the first time.
    static inline Event<int> OnCollectionChanged;

    // Held by an offer's card: searches for a free slot skip it.
    static inline int ReservedSlot = -1;
    // Where the next AddSpecificGun puts its gun, if that is still empty.
    static inline int PendingGrantSlot = -1;
    static void SetReservedSlot(int slot) { ReservedSlot = slot; }
    static void SetPendingGrantSlot(int slot) { PendingGrantSlot = slot; }
    static bool IsReservedSlot(int slot) { return ReservedSlot >= 0 && ReservedSlot == slot; }

    void Init();
    void RefreshBalance();
    static CollectionDataModel& Data();
    static std::vector<Gun_Info>& Gun_list();
    SavedArray<int>& Owned_Gun_list() const;
    SavedArray<bool>& Gun_Collect() const;

    int FindFirstEmptyOwned() const { return FindFirstEmptyReserve(0); }
    bool is_EmptySlot_Exist() const { return FindFirstEmptyOwned() >= 0; }
    int FindFirstEmptyReserve(int deployCount) const;
    int FindGrantSlotForNewUnit(int deployCount) const;

    // Returns the slot. The caller's new-gun popup marks the gun collected.
    int AddSpecificGun(int gunNum);
    // These three return the gun. A merge's result is only rolled: the grid places it.
    int DrawRandomGun(int grade);
    int GrantLowestGradeGun(int deployCount);
    int RollMergeResult(int fromGrade) const;
    bool PromoteReserveIntoDeployZone(int deployCount);
    void ReloadGunUI() { OnInventoryChanged.raise(-1); }
    void ReloadAllSlots() { ReloadGunUI(); }

    // True the first time.
    bool MarkCollected(int gunNum);
    bool IsGradeCollected(int grade) const;
    bool HasCollectedGradeOrHigher(int grade) const;
    static void CountWeaponGet(int gunNum);
    int GetWeaponStat() const;

    // The ad gun waits in a reserve slot, and is the player's only once an ad has paid for it.
    bool Has_AdRewardGun() const;
    int AD_Gun_SlotIndex() const;
    int AD_Gun_Num() const;
    bool Is_AdRewardSlot(int slot) const { return Has_AdRewardGun() && AD_Gun_SlotIndex() == slot; }
    double AD_Gun_RemainSec() const;
    void AdGunEvent_OnMerged(int mergedGunNum, int deployCount);
    // Keeps the offer on its gun when that moves from one slot to the other.
    void MoveAdGunSlot(int fromSlot, int toSlot);
    void AdRewardGun_TryWatch();
    bool AdRewardGun_Acquire();
    void AdRewardGun_Expire();
    void AdGun_UpdateOneSecond();

    bool CheatAddDegreeSet(int grade);
    void Cheat_ResetAdGun();
    bool Cheat_GiveAdGun(int grade, int deployCount);
    void Cheat_SetAdGunRemain(double seconds);

private:
    void grant(int slot, int gunNum);
    void LoadMergeFirstFixed();

    void LoadAdGunBalance();
    void AdGun_OnLoaded();
    int PlaceAdRewardGun(int gunNum, int durationSec, int deployCount);
    void AdGun_Clear(bool removeFromInventory);
    void saveAndReload();

    // Entry i is what the first merge into grade i + 1 gives.
    std::vector<int> mergeFirstFixed_;
    std::vector<int> adGunGrades_{2, 3};
    int adGunDurationSec_ = 1800;
};

} // namespace qv
