#pragma once

#include "game/merge/merge_grid.h"

namespace qv {

class Pet_Slot;
class PetPlace;

// The pet inventory on screen. A merge gives the next grade, locked pets never merge, and a card may also be
// dropped on an equip slot.
class Pet_Item_List final : public MergeGrid {
public:
    // The enabled grid.
    static inline Ref<Pet_Item_List> Instance;

    Pet_Item_List() : MergeGrid(SwapRule::Displace) {}

    // Merges the card into the slot's pet, or else exchanges the two.
    void EquipToSlot(MergeCard& item, Pet_Slot& slot);
    // These three are false, with nothing changed, unless both pets are free and of one grade. At the top
    // grade they only say so.
    bool TryFuseIntoSlot(MergeCard& item, Pet_Slot& slot);
    bool TryFuseFromSlot(Pet_Slot& slot, MergeCard& item);
    bool fuseSlots(Pet_Slot& slot, Pet_Slot& target);
    // After a change to an equip slot: the cards, the slots, the bonuses and the pets on the road.
    static void reloadEquipment();

    void pickUp(MergeCard& card) override;
    void carry(MergeCard& card, Vec2 pointer) override;
    void drop(MergeCard& card, Vec2 pointer) override;
    void endDrag() override;

private:
    void onEnable() override;
    void onDisable() override;

    SavedArray<int>& places() const override;
    bool mayMerge(int place) const override;
    void merge(int from, int into) override;
    void exchange(int a, int b) override;
    bool fuseEquipped(const PetPlace& from, const PetPlace& into, DragHandle& target);
};

} // namespace qv
