/*
 * Shows the gun inventory as a merge grid and keeps the ad gun and the step-up offer's card in
 * step with it. ReloadList places the guns, then the offer's card, then the squad marks, and last
 * pops the newly armed slots, which needs the cards in place. Merges and swaps write to the saved
 * slots, and a layout reads them back.
 */
#include "game/guns/gun_item_list.h"

#include "game/boot/game_root.h"
#include "game/guns/gun_item.h"
#include "game/guns/gun_look.h"
#include "game/guns/popup_new_gun.h"
#include "game/shop/step_up_gun_card.h"
#include "game/shop/step_up_system.h"

namespace qv {
namespace {

GunSystem& guns() {
    return GameRoot::Instance().gunSystem();
}

} // namespace

REGISTER_COMPONENT(Gun_Item_List)

void Gun_Item_List::onEnable() {
    Instance = this;
    whileEnabled(guns().OnInventoryChanged.subscribe([this](int slot) { showArrival(slot); }));
    whileEnabled(StepUpSystem::OnChanged.subscribe([this] { ReloadList(); }));
}

void Gun_Item_List::onDisable() {
    // Another grid may have enabled itself meanwhile; its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void Gun_Item_List::ReloadList() {
    MergeGrid::ReloadList();
    AlignStepUpCard();
    // Clamped because popNewlyEquipped copies that many slots.
    const int deployCount = std::clamp(Gun_Item::DeployUnitCount(), 0, places().count());
    RefreshSlotEquipMarks(deployCount);
    popNewlyEquipped(deployCount);
}

void Gun_Item_List::RefreshSlotEquipMarks(int deployCount) {
    for (int slot = 0; slot < SlotCount(); ++slot) {
        Node* mark = GetSlotRect(slot)->find(SlotEquipMarkName);
        setActive(mark, slot < deployCount);
        // A cat whose slot is empty has nothing to fire: the slot says so.
        if (mark)
            setActive(mark->find(SlotUnarmedMarkName), slot < deployCount && places().valueOr(slot, -1) < 0);
    }
}

void Gun_Item_List::popNewlyEquipped(int deployCount) {
    // The new snapshot is stored even when there is no old one to compare with. Going from {4, 7}
    // to {4, 9, 2} pops slots 1 and 2: one gun changed, the other slot is new to the squad.
    const auto before = std::exchange(previouslyDeployed_,
                                      std::vector<int>(places().begin(), places().begin() + deployCount));
    if (!before) return;
    for (int slot = 0; slot < deployCount; ++slot) {
        auto* card = dynamic_cast<Gun_Item*>(FindActiveItemAtSlot(slot));
        if (card && (slot >= std::ssize(*before) || (*before)[slot] != card->GunNum())) card->playEquipPop();
    }
}

SavedArray<int>& Gun_Item_List::places() const {
    return guns().Owned_Gun_list();
}

int Gun_Item_List::gradeOf(int item) const {
    return GunSystem::GradeOf(item);
}

bool Gun_Item_List::mayMerge(int place) const {
    return isKnownGun(places()[place]) && !guns().Is_AdRewardSlot(place);
}

bool Gun_Item_List::isFree(int place) const {
    return MergeGrid::isFree(place) && !GunSystem::IsReservedSlot(place);
}

void Gun_Item_List::FuseItems(MergeCard& a, MergeCard& b) {
    if (!guns().Is_AdRewardSlot(a.ListIndex()) && !guns().Is_AdRewardSlot(b.ListIndex()))
        return MergeGrid::FuseItems(a, b);
    // The ad gun cannot be merged: the cards are laid out afresh and the ad is offered instead.
    ReloadList();
    guns().AdRewardGun_TryWatch();
}

void Gun_Item_List::merge(int from, int into) {
    const int fromGrade = gradeOf(places()[from]);
    // Rolled before the slots change, so a grade with nothing above it leaves both guns in place.
    const int result = guns().RollMergeResult(fromGrade);
    if (result < 0) {
        alertTopGrade();
        return ReloadList();
    }
    places()[from] = -1;
    places()[into] = result;
    GunSystem::CountWeaponGet(result);
    ReloadList();
    guns().AdGunEvent_OnMerged(result, Gun_Item::DeployUnitCount());
    PopupNewGun::Show(result);
    showMergedCard(into);
    logInfo("합성 완료! 등급 {} → 등급 {}, 총 번호: {}", fromGrade, fromGrade + 1, result);
}

void Gun_Item_List::exchange(int a, int b) {
    MergeGrid::exchange(a, b);
    // The ad gun's slot is recorded apart from the guns and has to follow. Only one branch may
    // run, or the gun just moved to b would be found there and moved back.
    if (guns().Is_AdRewardSlot(a))
        guns().MoveAdGunSlot(a, b);
    else if (guns().Is_AdRewardSlot(b))
        guns().MoveAdGunSlot(b, a);
}

bool Gun_Item_List::TryGetStepUpCardSlot(int& slot) const {
    slot = guestPlace();
    return slot != -1;
}

int Gun_Item_List::guestPlace() const {
    const bool shown = stepUpCard && stepUpCard->IsCardShown() && GetSlotRect(stepUpCard->SlotIndex);
    return shown ? stepUpCard->SlotIndex : -1;
}

void Gun_Item_List::MoveStepUpCardTo(int slot) {
    if (stepUpCard) stepUpCard->ApplySlot(slot);
}

void Gun_Item_List::swapWithGuest(int place) {
    const int slot = guestPlace();
    // An unknown slot reads as 0 and is refused like a taken one.
    if (places().valueOr(slot, 0) != -1) return;
    exchange(place, slot);
    MoveStepUpCardTo(place);
}

void Gun_Item_List::AlignStepUpCard() {
    if (!stepUpCard) return;
    const int slot = slotForStepUpCard();
    stepUpCard->ApplySlot(slot);
    if (const Node* frame = GetSlotRect(slot)) PlaceCardAt(*frame);
}

void Gun_Item_List::PlaceCardAt(const Node& rect) {
    if (stepUpCard) stepUpCard->node().copyRectFrom(rect);
}

// Where it stands while that is empty; else the first free slot after the ad gun; else the first of all.
int Gun_Item_List::slotForStepUpCard() const {
    const int current = stepUpCard->SlotIndex;
    // Tested for emptiness alone: isFree would reject a reserved slot even when the card stands on
    // it.
    if (GetSlotRect(current) && places().valueOr(current, 0) == -1) return current;
    // With the ad gun in slot 4, slots from 5 on are tried first, then all from 0.
    for (int first : {guns().AD_Gun_SlotIndex() + 1, 0})
        for (int slot = std::max(first, 0); slot < placeCount(); ++slot)
            if (isFree(slot)) return slot;
    return -1;
}

} // namespace qv
