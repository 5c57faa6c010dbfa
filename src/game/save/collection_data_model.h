#pragma once

#include "game/save/data_model.h"
#include "game/save/saved_array.h"

namespace qv {

struct RelicDataModel {
    int Lv = 0;
    int Count = 0;
    bool IsUnlock = false;
};

// In every inventory and lock array, -1 is an empty place.
struct CollectionDataModel : RootDataModel<CollectionDataModel> {
    static constexpr std::string_view key = "CollectionDataModel";

    SavedArray<int> GunSelectedItems;
    SavedArray<bool> GunCollect;
    SavedArray<int> OwnedGunList;
    SavedArray<int> PetSelectedItems;
    SavedArray<bool> PetCollect;
    SavedArray<int> OwnedPetList;
    // The dispatch group (map type × 100 + map index) that holds the pet in the same place.
    SavedArray<int> OwnedPetLockGroup;
    SavedArray<int> SelectedLockGroup;
    SavedArray<bool> SkinUnlock;
    int SkinSelectedNum = 0;
    int FreeGachaCount = 0;
    SavedArray<int> FishInventory = std::vector<int>();
    std::vector<RelicDataModel> Relics;
    // Above 0 while an ad-reward gun is on offer. Not checked to be a valid date.
    std::int64_t AdGunEndUtcTicks = 0;
    int AdGunSlotIndex = 0;
    int AdGunNum = 0;
    SavedArray<bool> AdGunGranted;
};

} // namespace qv
