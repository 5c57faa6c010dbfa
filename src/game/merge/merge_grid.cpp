/*
 * Shows a card for each occupied place that has one, and turns a drag into a merge, a swap or a
 * move. During a drag, carry settles on a fusion target, a swap target or the guest, and previews
 * it. Then drop copies that choice, clears the preview with endDrag and acts on places, not on
 * card positions. places() is the source of truth, where a negative number means empty, and
 * ReloadList brings the cards back in line with it.
 */
#include "game/merge/merge_grid.h"

#include "engine/scene/scene.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"

namespace qv {

void MergeGrid::onCreate() {
    for (MergeCard* card : cards) setActive(card, false);
}

void MergeGrid::ReloadList() {
    // Hiding a card in mid-drag cancels its drag and so calls endDrag, which walks activeItems_.
    // The list has been swapped out by then.
    for (MergeCard* card : std::exchange(activeItems_, {})) setActive(card, false);
    // The card at an index serves the place of the same index, so places beyond the last card show
    // nothing.
    for (int place = 0; place < placeCount() && place < std::ssize(cards); ++place) {
        if (places()[place] < 0) continue;
        MergeCard& card = *cards[place];
        card.Reload(places()[place], place);
        card.node().setActive(true);
        activeItems_.push_back(&card);
    }
    AlignGrid();
}

void MergeGrid::AlignGrid() {
    // Slot rectangles must be up to date before they are copied. Each active card needs a slot, as
    // the result of GetSlotRect is dereferenced.
    Scene::layoutNow();
    for (MergeCard* card : activeItems_) card->node().copyRectFrom(*GetSlotRect(card->ListIndex()));
}

Node* MergeGrid::GetSlotRect(int slot) const {
    return slot >= 0 && slot < SlotCount() ? SlotTransforms[slot].get() : nullptr;
}

Vec2 MergeGrid::GetSlotPosition(int slot) const {
    const Node* frame = GetSlotRect(slot);
    return frame ? frame->position() : Vec2(0);
}

MergeCard* MergeGrid::FindActiveItemAtSlot(int slot) const {
    for (MergeCard* card : activeItems_)
        if (card->ListIndex() == slot) return card;
    return nullptr;
}

void MergeGrid::PlaySpawnBounceAtSlot(int slot) {
    if (MergeCard* card = FindActiveItemAtSlot(slot)) card->PlaySpawnBounce();
}

void MergeGrid::showArrival(int slot) {
    ReloadList();
    PlaySpawnBounceAtSlot(slot);
}

bool MergeGrid::matchesSave(const MergeCard& card) const {
    // The save may have moved on since the card was loaded. A place outside the list reads as -1,
    // which matches no loaded item.
    return card.node().activeSelf() && places().valueOr(card.ListIndex(), -1) == card.item();
}

bool MergeGrid::canMerge(const MergeCard& a, const MergeCard& b) const {
    return &a != &b && gradeOf(a.item()) == gradeOf(b.item()) && mayMerge(a.ListIndex()) &&
           mayMerge(b.ListIndex());
}

void MergeGrid::FuseItems(MergeCard& a, MergeCard& b) {
    if (!matchesSave(a) || !matchesSave(b) || !canMerge(a, b)) {
        warn("FuseItems: 유효하지 않은 합성 대상. 합성 취소.");
        return ReloadList();
    }
    // When the merge runs, this returns without ReloadList, unlike the two refusals.
    if (underMergeGuard([&] { merge(a.ListIndex(), b.ListIndex()); })) return;
    warn("FuseItems: 이미 합성 진행 중. 중복 합성 무시.");
    ReloadList();
}

void MergeGrid::warn(std::string_view message) const {
    logWarning("{}", message);
}

bool MergeGrid::underMergeGuard(const Callback& write) {
    // The flag is shared by all grids, so a merge under way in one bars a merge in another.
    // Release clears it however write ends.
    if (std::exchange(_fusionInProgress, true)) return false;
    struct Release {
        ~Release() { _fusionInProgress = false; }
    } release;
    write();
    return true;
}

void MergeGrid::celebrateMerge(const Node& at) {
    if (burst) burst->playAt(at.worldPosition());
    Sound_manager::PlaySfx(SfxType::Fusion);
}

void MergeGrid::showMergedCard(int place) {
    PlaySpawnBounceAtSlot(place);
    celebrateMerge(*GetSlotRect(place));
}

void MergeGrid::alertTopGrade() {
    PopupToast::Alert(localize("Alarm_MaxGradeError"));
}

int MergeGrid::nearestPlace(Vec2 point, const std::function<bool(int)>& accepts) const {
    const auto away = [&](int place) { return distance(point, GetSlotPosition(place)); };
    // Stays -1 when no place is accepted. On equal distances the lower place wins.
    int nearest = -1;
    for (int place = 0; place < placeCount(); ++place)
        if (accepts(place) && (nearest == -1 || away(place) < away(nearest))) nearest = place;
    return nearest;
}

int MergeGrid::nearestFreePlace(Vec2 point, int vacated) const {
    // The dragged card's own place still looks taken in the save, so it is let in by number.
    return nearestPlace(point, [&](int place) { return place == vacated || isFree(place); });
}

void MergeGrid::pickUp(MergeCard& card) {
    // The dragged card gets no mark itself, as canMerge refuses a card paired with itself.
    for (MergeCard* other : activeItems_) other->SetFusionCandidate(canMerge(card, *other));
}

// Targets are found by their places, not by where a preview has put their cards.
void MergeGrid::carry(MergeCard& card, Vec2) {
    const Vec2 at = card.node().position();
    const auto covers = [&](int place) {
        return place != card.ListIndex() && card.overlaps(GetSlotPosition(place));
    };
    // Empty places are passed over here. A drop on one is settled in drop, by position.
    int place = nearestPlace(at, [&](int other) { return covers(other) && FindActiveItemAtSlot(other); });
    const int guest = guestPlace();
    // The guest wins only when it is covered and strictly nearer than the best occupied place.
    overGuest_ = guest != -1 && covers(guest) &&
                 (place == -1 || distance(at, GetSlotPosition(guest)) < distance(at, GetSlotPosition(place)));

    MergeCard* target = overGuest_ ? nullptr : FindActiveItemAtSlot(place);
    const bool merges = target && canMerge(card, *target);
    // A target goes to one of the two setters and null to the other, so a fusion and a swap are
    // never both pending.
    setFusionTarget(card, merges ? target : nullptr);
    setSwapTarget(card, merges ? nullptr : target);
}

void MergeGrid::setFusionTarget(MergeCard& dragged, MergeCard* target) {
    // carry runs on each pointer move, so without this the buzz would repeat over the same target.
    if (target == _fusionTarget) return;
    if (_fusionTarget) _fusionTarget->SetFusionAimed(false);
    _fusionTarget = target;
    dragged.SetFusionAimed(target != nullptr);
    if (!target) return;
    target->SetFusionAimed(true);
    buzzForAim();
}

void MergeGrid::setSwapTarget(const MergeCard& dragged, MergeCard* target) {
    if (target == _swapTarget) return;
    // The card moved aside by the last preview goes home before another is moved.
    if (_swapTarget) _swapTarget->node().setPosition(GetSlotPosition(_swapTarget->ListIndex()));
    _swapTarget = target;
    _swapTargetDestSlot = dragged.ListIndex();
    // Under Exchange the target stays put, and its destination is the place that the dragged card
    // left. Otherwise it is moved aside to the nearest free place, and the dragged card's own
    // counts as free.
    if (!target || swapRule_ == SwapRule::Exchange) return;
    _swapTargetDestSlot = nearestFreePlace(GetSlotPosition(target->ListIndex()), dragged.ListIndex());
    target->node().setPosition(GetSlotPosition(_swapTargetDestSlot));
}

void MergeGrid::drop(MergeCard& card, Vec2) {
    // endDrag clears these members, so they are copied first.
    const Ref<MergeCard> fusionTarget = _fusionTarget, swapTarget = _swapTarget;
    const int start = card.ListIndex(), destination = _swapTargetDestSlot;
    const bool overGuest = overGuest_;
    endDrag();

    if (fusionTarget) {
        if (matchesSave(card) && matchesSave(*fusionTarget)) return FuseItems(card, *fusionTarget);
        warn("OnEndDrag: 합성 대상이 이미 무효화됨. 합성 취소.");
    } else if (swapTarget) {
        // Dragged from 2 onto 5 with destination 7, the calls are exchange(2, 5) and exchange(2,
        // 7): the other card goes by way of 2 to the place that the preview showed. If the
        // destination is 2, the second call names the same place twice.
        exchange(start, swapTarget->ListIndex());
        exchange(start, destination);
    } else if (overGuest) {
        swapWithGuest(start);
    } else {
        // endDrag does not move the dragged card, so its position is still where it was let go.
        // Near its start it goes back there.
        exchange(start, nearestFreePlace(card.node().position(), start));
    }
    // Also reached after a refused fusion, and puts the dragged card back on its slot.
    ReloadList();
}

void MergeGrid::endDrag() {
    if (_swapTarget) _swapTarget->node().setPosition(GetSlotPosition(_swapTarget->ListIndex()));
    _fusionTarget = _swapTarget = nullptr;
    overGuest_ = false;
    for (MergeCard* card : activeItems_) card->ClearFusionOutline();
}

} // namespace qv
