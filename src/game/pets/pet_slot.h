/*
 * Declares the equip slot, which keeps no copy of its pet: it holds a slot number and looks the
 * pet up in the save. DragHandle's callbacks drive the drag, and two flags, candidate and
 * highlighted, decide which marks are drawn.
 */
#pragma once

#include "game/merge/drag_handle.h"
#include "game/pets/pet_place.h"

namespace qv {

class Image;
class MergeCard;
class Text;

// An equip slot. Dragged onto another slot it exchanges or merges, onto a card of its grade it merges, and
// onto anything else of the grid it unequips.
class Pet_Slot final : public DragHandle {
public:
    // The enabled slots.
    static inline std::vector<Ref<Pet_Slot>> All;

    // Index into the saved lists of selected pets and their locks, so it must lie within both.
    int SlotNum = 0;

    static void ReloadAll();
    static void highlightOnly(const Pet_Slot* hovered);
    static void ApplyTone(Image* img, Color baseColor, float bright, float sat);

    // Holds references into the save, so exchanging or merging through it changes the saved values
    // themselves.
    PetPlace place() const { return PetPlace::equipped(SlotNum); }
    void Reload();
    void Unequip();
    void PerformSlotSwap(Pet_Slot& targetSlot);
    bool TryFuseSlotToSlot(Pet_Slot& targetSlot);

    bool CanFuseWithPet(int petNum) const;
    void SetFusionCandidate(bool on);
    void SetHighlight(bool on);

private:
    void onEnable() override;
    void onDisable() override;

    // Tells DragHandle whether there is a pet here.
    bool holdsItem() const override { return !place().isEmpty(); }
    void tapped() override;
    void pickedUp() override;
    void carried(Vec2 pointer) override;
    void dropped(Vec2 pointer) override;
    void dragCancelled() override;

    bool canMergeInto(const MergeCard& card) const;
    MergeCard* fusableCardAt(Vec2 pointer) const;
    // The second mark needs both flags, so a hovered slot that cannot merge swells without being
    // marked as a target.
    void refreshMarks() { showMarks(_isFusionCandidate, _isFusionCandidate && _isHighlighted); }

    Ref<Node> Selected_obj, UnSelected_obj, Lock_obj;
    Ref<Image> Panel_img, TopPanel_img;
    Ref<Text> Money_txt, Skip_txt;
    // Factors for ApplyTone, where 1 changes nothing: the panel is dimmed and made paler, the top
    // panel slightly brightened.
    float TopPanelBright = 1.08f, PanelBright = 0.72f, PanelSaturation = 0.85f;
    FIELDS_WITH(DragHandle, SlotNum, Selected_obj, UnSelected_obj, Lock_obj, Panel_img, TopPanel_img,
                Money_txt, Skip_txt, TopPanelBright, PanelBright, PanelSaturation)

    Vec2 _originalAnchoredPos{0};
    // The card now aimed at, or null; carried compares against it to notice a change.
    Ref<MergeCard> _hoveredFusionItem;
    bool _isHighlighted = false, _isFusionCandidate = false;
};

} // namespace qv
