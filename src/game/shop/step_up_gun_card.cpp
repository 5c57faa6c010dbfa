/*
 * Shows the step-up offer as a card that can be dragged about the gun grid, and keeps a grid slot
 * reserved for it. Refresh decides what is visible and reserves or releases the slot to match, so
 * SlotIndex and GunSystem's reserved slot have to change together. Purchase marks that slot as the
 * pending grant slot until the result arrives. Events trigger Refresh, and a one-second loop
 * updates the clock and notices expiry.
 */
#include "game/shop/step_up_gun_card.h"

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/project_utility.h"
#include "game/guns/gun_item_list.h"
#include "game/guns/gun_look.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/step_up_system.h"
#include "game/sound/sound_manager.h"

namespace qv {

REGISTER_COMPONENT(StepUpGunCard)

void StepUpGunCard::onCreate() {
    DragHandle::onCreate();
    node().getOrAdd<CanvasGroup>();
}

void StepUpGunCard::onEnable() {
    whileEnabled(StepUpSystem::OnChanged.subscribe([this] { Refresh(); }));
    whileEnabled(GunSystem::OnCollectionChanged.subscribe([this](int) { Refresh(); }));
    whileEnabled(InAppPurchaseManager::OnProductsReady.subscribe([this] { RefreshPrice(); }));
    Refresh();
    start(ticking());
}

void StepUpGunCard::onDisable() {
    DragHandle::onDisable();
}

// The slot is only a proposal: if Refresh finds no card to show, it sets SlotIndex back to -1.
void StepUpGunCard::ApplySlot(int slotIndex) {
    SlotIndex = slotIndex;
    Refresh();
}

void StepUpGunCard::Refresh() {
    if (!card || !GameRoot::LoadComplete()) return;
    if (StepUpSystem::ShouldShowIntro() || StepUpSystem::IsIntroOpen()) {
        // A drag must end before the card is hidden, or it would go on with an invisible card.
        ForceEndDrag();
        setActive(card, false);
        setActive(hudButton, false);
        _cardShown = false;
        // The slot stays held, so the introduction's gun has somewhere to land.
        GunSystem::SetReservedSlot(SlotIndex);
        StepUpSystem::OpenIntroPopup();
        return;
    }
    int step = -1;
    bool showCard = false, showButton = false;
    if (StepUpSystem::ShouldShow()) {
        step = StepUpSystem::CurrentPurchasableStep();
        if (step >= 0) {
            showButton = true;
            // The grid offers only the first step; the buttons and the popup offer the rest.
            showCard = step == 0 && SlotIndex >= 0;
        }
    }
    if (!showCard) ForceEndDrag();
    setActive(card, showCard);
    setActive(hudButton, showButton);
    if (!showCard) {
        GunSystem::SetReservedSlot(-1);
        // With the slot given up, the card cannot return by itself, even at step 0, until
        // ApplySlot supplies a new one.
        SlotIndex = -1;
        _cardShown = false;
        return;
    }
    GunSystem::SetReservedSlot(SlotIndex);
    // Other events, such as a change in the collection, also lead here. Comparing steps keeps them
    // from rebuilding the gun and replaying the bounce.
    const bool changed = step != _shownStep;
    if (changed) {
        _shownStep = step;
        ReloadGun(StepUpSystem::GunOf(step));
    }
    RefreshPrice();
    RefreshTime();
    if (changed || !_cardShown) PlaySpawnBounce();
    _cardShown = true;
}

void StepUpGunCard::ReloadGun(int gun) {
    if (gun >= 0 && card) showItem(*card, gunLook(gun));
}

void StepUpGunCard::RefreshPrice() {
    if (!GameRoot::LoadComplete() || !Price_txt) return;
    // Before any step has been shown, the price is that of the step on sale now.
    const int step = _shownStep >= 0 ? _shownStep : StepUpSystem::CurrentPurchasableStep();
    const int productIdx = StepUpSystem::ProductIdxOf(step);
    if (productIdx < 0) return;
    if (!_price) _price.emplace(node(), std::vector<Ref<Text>>{Price_txt});
    _price->Refresh(productIdx);
}

void StepUpGunCard::RefreshTime() {
    if (Time_txt) Time_txt->setText(ProjectUtility::GetRemainTimeStringHud(StepUpSystem::RemainDuration()));
}

Step StepUpGunCard::ticking() {
    while (true) {
        co_await realSeconds(1);
        // Expiry needs the full Refresh to hide the offer and free the slot; otherwise only the
        // time text changes.
        if (StepUpSystem::IsExpired())
            Refresh();
        else if (IsCardShown())
            RefreshTime();
    }
}

void StepUpGunCard::Purchase() {
    if (!GameRoot::LoadComplete()) return;
    const int step = StepUpSystem::CurrentPurchasableStep();
    if (step < 0) return;
    Sound_manager::PlaySfx(SfxType::Button);
    // Must precede the purchase: the card's slot is reserved, and ShopSystem counts a reserved
    // slot as usable only while it is pending. Both callbacks clear it again.
    GunSystem::SetPendingGrantSlot(SlotIndex);
    StepUpSystem::Purchase(
        step, InAppPurchaseLocation::StepUpBanner,
        [self = Ref<StepUpGunCard>(this)] {
            // Done before the check of self, so the slot is released even if the card was
            // destroyed in the meantime.
            GunSystem::SetPendingGrantSlot(-1);
            if (!self) return;
            // Forgetting the step makes Refresh treat whatever it shows next as new.
            self->_shownStep = -1;
            self->Refresh();
        },
        [] { GunSystem::SetPendingGrantSlot(-1); });
}

void StepUpGunCard::pickedUp() {
    node().moveToFront();
}

// The card takes the nearest slot; a gun standing there moves to the card's old slot.
void StepUpGunCard::dropped(Vec2 pointer) {
    (void)pointer;
    Gun_Item_List* grid = Gun_Item_List::Instance.get();
    if (!grid) return;
    // The offer may have ended while the card was carried: then there is no slot to give.
    if (SlotIndex < 0 || !IsCardShown()) return grid->ReloadList();
    SavedArray<int>& owned = GameRoot::Instance().gunSystem().Owned_Gun_list();
    // The grid and the saved list may differ in length, so only slots present in both are
    // considered.
    const int count = std::min(grid->SlotCount(), owned.count());
    const Vec2 at = node().position();
    int found = -1;
    float best = 0;
    for (int slot = 0; slot < count; ++slot) {
        const float gap = distance(grid->GetSlotPosition(slot), at);
        // The strict comparison leaves a tie with the lower slot.
        if (found < 0 || gap < best) found = slot, best = gap;
    }
    if (found >= 0 && found != SlotIndex) {
        const int old = SlotIndex;
        // With the card in slot 2 and gun 7 in slot 5, a drop on 5 puts gun 7 into slot 2, empties
        // slot 5 and gives it to the card. MoveAdGunSlot is told of the same move.
        if (owned[found] != -1) {
            owned[old] = owned[found];
            owned[found] = -1;
            GameRoot::Instance().gunSystem().MoveAdGunSlot(found, old);
        }
        SlotIndex = found;
        GunSystem::SetReservedSlot(found);
    }
    grid->ReloadList();
}

void StepUpGunCard::dragCancelled() {
    if (Gun_Item_List* grid = Gun_Item_List::Instance.get()) grid->ReloadList();
}

} // namespace qv
