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
    // False unless both pets are free and of one grade. True even when the top grade refuses the merge.
    bool TryFuseIntoSlot(MergeCard& item, Pet_Slot& slot);
    // True only when they merged.
    bool TryFuseFromSlot(Pet_Slot& slot, MergeCard& item);
    // Merges a pair of which one at least is equipped. At the top grade it says so and returns false.
    bool fuseEquipped(const PetPlace& from, const PetPlace& into, DragHandle& target);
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
    bool fuseGuarded(const PetPlace& from, const PetPlace& into, DragHandle& target);
};

} // namespace qv
