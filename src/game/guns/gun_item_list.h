#pragma once

#include "game/merge/merge_grid.h"

namespace qv {

class StepUpGunCard;

// The gun inventory on screen. A merge rolls a gun of the next grade, the first slots are marked as the
// squad's, the ad gun never merges, and the step-up offer's card may stand on an empty slot.
class Gun_Item_List final : public MergeGrid {
public:
    static constexpr std::string_view SlotEquipMarkName = "Equip_on";
    static constexpr std::string_view SlotUnarmedMarkName = "Unarmed";
    // The enabled grid.
    static inline Ref<Gun_Item_List> Instance;

    Gun_Item_List() : MergeGrid(SwapRule::Exchange) {}

    void ReloadList() override;
    void FuseItems(MergeCard& a, MergeCard& b) override;

    bool TryGetStepUpCardSlot(int& slot) const;
    void MoveStepUpCardTo(int slot);
    // Lays the step-up card over a slot's frame.
    void PlaceCardAt(const Node& rect);

private:
    void onEnable() override;
    void onDisable() override;

    SavedArray<int>& places() const override;
    int gradeOf(int item) const override;
    bool mayMerge(int place) const override;
    void merge(int from, int into) override;
    void exchange(int a, int b) override;
    int guestPlace() const override;
    void swapWithGuest(int place) override;
    bool isFree(int place) const override;

    void AlignStepUpCard();
    int slotForStepUpCard() const;
    void RefreshSlotEquipMarks(int deployCount);
    void popNewlyEquipped(int deployCount);

    Ref<StepUpGunCard> stepUpCard;
    FIELDS_WITH(MergeGrid, stepUpCard)

    // The deployed slots at the last layout. Absent before the first, which pops nothing.
    std::optional<std::vector<int>> previouslyDeployed_;
};

} // namespace qv
