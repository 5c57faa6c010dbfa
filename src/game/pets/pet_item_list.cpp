/*
 * Turns drags of inventory cards into changes of the saved pet lists, then redraws from them. A
 * drop on a slot goes to EquipToSlot, which tries a merge first and otherwise exchanges the two
 * places; other drops are left to MergeGrid. Merges that involve a slot, from here or from
 * Pet_Slot, end in fuseEquipped. The save is changed before reloadEquipment runs, because the
 * cards and slots are drawn from it.
 */
#include "game/pets/pet_item_list.h"

#include "game/boot/game_root.h"
#include "game/pets/pet_place.h"
#include "game/pets/pet_slot.h"
#include "game/pets/popup_new_pet.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"

namespace qv {

REGISTER_COMPONENT(Pet_Item_List)

void Pet_Item_List::onEnable() {
    Instance = this;
    whileEnabled(PetSystem::OnPetChanged.subscribe([this](int place) { showArrival(place); }));
}

void Pet_Item_List::onDisable() {
    // Another grid may have been enabled in the meantime; its entry must stay.
    if (Instance == this) Instance = nullptr;
}

SavedArray<int>& Pet_Item_List::places() const {
    return PetSystem::Owned_Pet_list();
}

bool Pet_Item_List::mayMerge(int place) const {
    return !PetPlace::owned(place).isLocked();
}

void Pet_Item_List::exchange(int a, int b) {
    PetPlace::owned(a).exchangeWith(PetPlace::owned(b));
}

void Pet_Item_List::merge(int from, int into) {
    if (PetPlace::owned(from).isTopGrade()) {
        alertTopGrade();
        return ReloadList();
    }
    const int grade = PetPlace::owned(from).mergeInto(PetPlace::owned(into));
    ReloadList();
    PopupNewPet::Show(grade);
    showMergedCard(into);
    logInfo("합성 완료! 등급 {} → 등급 {}", grade - 1, grade);
}

void Pet_Item_List::pickUp(MergeCard& card) {
    MergeGrid::pickUp(card);
    for (Pet_Slot* slot : Pet_Slot::All)
        slot->SetFusionCandidate(mayMerge(card.ListIndex()) && slot->CanFuseWithPet(card.item()));
}

void Pet_Item_List::carry(MergeCard& card, Vec2 pointer) {
    MergeGrid::carry(card, pointer);
    Pet_Slot::highlightOnly(componentAt<Pet_Slot>(pointer));
}

void Pet_Item_List::drop(MergeCard& card, Vec2 pointer) {
    Pet_Slot* slot = componentAt<Pet_Slot>(pointer);
    if (!slot) return MergeGrid::drop(card, pointer);
    endDrag();
    EquipToSlot(card, *slot);
}

void Pet_Item_List::endDrag() {
    MergeGrid::endDrag();
    Pet_Slot::highlightOnly(nullptr);
    for (Pet_Slot* slot : Pet_Slot::All) slot->SetFusionCandidate(false);
}

void Pet_Item_List::EquipToSlot(MergeCard& item, Pet_Slot& slot) {
    // A card that no longer agrees with the save must not move anything, so the grid is only
    // redrawn.
    if (!matchesSave(item)) return ReloadList();
    if (TryFuseIntoSlot(item, slot)) return;
    // The merge was turned down, so equal grades here mean that a lock stopped it. Read before the
    // exchange, after which the slot holds the other pet.
    const bool refusedByLock = item.item() == slot.place().grade();
    PetPlace::owned(item.ListIndex()).exchangeWith(slot.place());
    reloadEquipment();
    Sound_manager::PlaySfx(SfxType::Select);
    if (refusedByLock) PopupToast::Alert(localize("Alarm_SelectedFusionError"));
}

bool Pet_Item_List::TryFuseIntoSlot(MergeCard& item, Pet_Slot& slot) {
    const PetPlace card = PetPlace::owned(item.ListIndex());
    if (!matchesSave(item) || !card.pairsWith(slot.place())) return false;
    // Without a merge nothing else redraws the grid, so it is done here.
    if (!fuseGuarded(card, slot.place(), slot)) ReloadList();
    return true;
}

bool Pet_Item_List::TryFuseFromSlot(Pet_Slot& slot, MergeCard& item) {
    const PetPlace card = PetPlace::owned(item.ListIndex());
    return matchesSave(item) && card.pairsWith(slot.place()) && fuseGuarded(slot.place(), card, item);
}

bool Pet_Item_List::fuseGuarded(const PetPlace& from, const PetPlace& into, DragHandle& target) {
    // Stays false unless the guarded call runs and really merges.
    bool merged = false;
    underMergeGuard([&] { merged = fuseEquipped(from, into, target); });
    return merged;
}

bool Pet_Item_List::fuseEquipped(const PetPlace& from, const PetPlace& into, DragHandle& target) {
    if (from.isTopGrade()) {
        alertTopGrade();
        return false;
    }
    // Two pets of grade 3 leave the from place at -1 and the into place at 4, with both locks
    // cleared.
    const int grade = from.mergeInto(into);
    reloadEquipment();
    PopupNewPet::Show(grade);
    target.PlaySpawnBounce();
    celebrateMerge(target.node());
    return true;
}

void Pet_Item_List::reloadEquipment() {
    // Slots and the pet system are refreshed even when no grid is enabled.
    if (Instance) Instance->ReloadList();
    Pet_Slot::ReloadAll();
    GameRoot::Instance().petSystem().Pet_Reload();
}

} // namespace qv
