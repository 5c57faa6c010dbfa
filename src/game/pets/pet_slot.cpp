/*
 * Shows one equipped pet and handles dragging it. A drag runs from pickedUp, which marks possible
 * merge partners, through carried, which follows the pointer, to dropped, which picks a slot
 * exchange, a merge or Unequip. The pet is read from the save through place() each time, so a
 * change is written there first and shown by reloadEquipment. Slots find each other through All,
 * which holds just the enabled ones.
 */
#include "game/pets/pet_slot.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/pets/pet_item_list.h"
#include "game/pets/pet_look.h"
#include "game/pets/popup_pet_info.h"
#include "game/sound/sound_manager.h"

namespace qv {

REGISTER_COMPONENT(Pet_Slot)

void Pet_Slot::onEnable() {
    All.emplace_back(this);
    whileEnabled(PetSystem::OnPetChanged.subscribe([this](int) { Reload(); }));
}

void Pet_Slot::onDisable() {
    DragHandle::onDisable();
    // The marks are cleared so that a slot enabled again does not come back highlighted.
    SetHighlight(false);
    SetFusionCandidate(false);
    std::erase(All, this);
}

void Pet_Slot::ReloadAll() {
    for (Pet_Slot* slot : All) slot->Reload();
}

void Pet_Slot::Reload() {
    SetFusionCandidate(false);
    const PetPlace pet = place();
    setActive(Selected_obj, !pet.isEmpty());
    setActive(UnSelected_obj, pet.isEmpty());
    setActive(Lock_obj, !pet.isEmpty() && pet.isLocked());
    // An empty slot has grade -1, for which there is no look or bonus to fetch.
    if (pet.isEmpty()) return;

    showItem(node(), petLook(pet.grade()));
    const Color color = PetSystem::Degree_Color_return(pet.grade());
    ApplyTone(Panel_img, color, PanelBright, PanelSaturation);
    ApplyTone(TopPanel_img, color, TopPanelBright, 1);
    showPetBonuses(pet.grade(), *Money_txt, *Skip_txt);
}

void Pet_Slot::ApplyTone(Image* img, Color baseColor, float bright, float sat) {
    if (!img) return;
    const auto [hue, saturation, value] = baseColor.toHsv();
    // Scales saturation and value but keeps the image's own alpha. A value of 0.9 with bright 0.72
    // gives 0.648; 0.95 with 1.08 gives 1.026 and is held at 1.
    img->color =
        Color::fromHsv(hue, clamp01(saturation * sat), clamp01(value * bright)).withAlpha(img->color.a);
}

bool Pet_Slot::CanFuseWithPet(int petNum) const {
    const PetPlace pet = place();
    // Stricter than pairsWith: the top grade is refused too, so no mark promises a merge that
    // cannot happen.
    return !pet.isEmpty() && pet.grade() == petNum && !pet.isLocked() && !pet.isTopGrade();
}

bool Pet_Slot::canMergeInto(const MergeCard& card) const {
    return CanFuseWithPet(card.item()) && !PetPlace::owned(card.ListIndex()).isLocked();
}

MergeCard* Pet_Slot::fusableCardAt(Vec2 pointer) const {
    MergeCard* card = componentAt<MergeCard>(pointer);
    return card && canMergeInto(*card) ? card : nullptr;
}

void Pet_Slot::SetFusionCandidate(bool on) {
    _isFusionCandidate = on;
    refreshMarks();
}

void Pet_Slot::SetHighlight(bool on) {
    // swell runs only when the state changes, so repeated calls during a drag do not restart it.
    if (std::exchange(_isHighlighted, on) != on) swell(on);
    refreshMarks();
}

void Pet_Slot::highlightOnly(const Pet_Slot* hovered) {
    for (Pet_Slot* slot : All) slot->SetHighlight(slot == hovered);
}

void Pet_Slot::tapped() {
    PopupPetInfo::Show(place().grade());
    Sound_manager::PlaySfx(SfxType::Button);
}

void Pet_Slot::pickedUp() {
    _originalAnchoredPos = node().position();
    const int grade = place().grade();
    for (Pet_Slot* other : All)
        other->SetFusionCandidate(other != this && CanFuseWithPet(grade) && other->CanFuseWithPet(grade));
    if (const Pet_Item_List* grid = Pet_Item_List::Instance)
        for (MergeCard* card : grid->ActiveItems()) card->SetFusionCandidate(canMergeInto(*card));
}

void Pet_Slot::carried(Vec2 pointer) {
    highlightOnly(componentAt<Pet_Slot>(pointer));
    MergeCard* card = fusableCardAt(pointer);
    // Nothing happens while the pointer stays on the same card, so buzzForAim runs once for each
    // new target.
    if (card == _hoveredFusionItem) return;
    if (_hoveredFusionItem) _hoveredFusionItem->SetFusionAimed(false);
    _hoveredFusionItem = card;
    if (!card) return;
    card->SetFusionAimed(true);
    buzzForAim();
}

// Also the first step of dropped, so it must leave the save alone and only undo what the drag
// showed.
void Pet_Slot::dragCancelled() {
    node().setPosition(_originalAnchoredPos);
    _hoveredFusionItem = nullptr;
    if (Pet_Item_List::Instance) Pet_Item_List::Instance->endDrag();
}

void Pet_Slot::dropped(Vec2 pointer) {
    // Back in its place first, so that it does not find itself under the pointer.
    dragCancelled();
    if (Pet_Slot* target = componentAt<Pet_Slot>(pointer)) return PerformSlotSwap(*target);
    Pet_Item_List* grid = componentAt<Pet_Item_List>(pointer);
    if (!grid) return;
    MergeCard* card = fusableCardAt(pointer);
    // Over the grid, whatever does not end in a merge unequips the pet, including a drop on a card
    // of another grade.
    if (!card || !grid->TryFuseFromSlot(*this, *card)) Unequip();
}

void Pet_Slot::PerformSlotSwap(Pet_Slot& targetSlot) {
    // The merge is tried before the exchange. An empty target is allowed and simply receives the
    // pet with its lock.
    if (&targetSlot == this || place().isEmpty() || TryFuseSlotToSlot(targetSlot)) return;
    place().exchangeWith(targetSlot.place());
    Pet_Item_List::reloadEquipment();
    Sound_manager::PlaySfx(SfxType::Select);
}

bool Pet_Slot::TryFuseSlotToSlot(Pet_Slot& targetSlot) {
    // With no grid enabled the pair is not merged, and PerformSlotSwap exchanges it instead.
    if (!Pet_Item_List::Instance || !place().pairsWith(targetSlot.place())) return false;
    Pet_Item_List::Instance->fuseEquipped(place(), targetSlot.place(), targetSlot);
    // True even if the top grade refused the merge, so the caller does not exchange two equal pets
    // after the alert.
    return true;
}

void Pet_Slot::Unequip() {
    if (place().isEmpty()) return logInfo("슬롯 {}에 장착된 아이템이 없습니다.", SlotNum);
    // Read before the exchange, which leaves this slot empty, for the log line below.
    const int grade = place().grade();
    const int free = GameRoot::Instance().petSystem().FindFirstEmptyOwned();
    if (free == -1) return logWarning("인벤토리가 가득 찼습니다! 장착 해제 불가.");
    // The free place holds -1, so the exchange both stores the pet and empties the slot, and the
    // lock moves along.
    place().exchangeWith(PetPlace::owned(free));
    Pet_Item_List::reloadEquipment();
    Sound_manager::PlaySfx(SfxType::UnSelect);
    logInfo("슬롯 {}에서 펫 {} 장착 해제!", SlotNum, grade);
}

} // namespace qv
