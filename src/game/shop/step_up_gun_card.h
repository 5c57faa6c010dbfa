#pragma once

#include "game/merge/drag_handle.h"
#include "game/shop/product_price_binder.h"

namespace qv {

class Text;

// The step-up offer's card in the gun grid: it stands on an empty slot while the first step is on sale, is
// bought by a tap and moved like a gun. Its slot is reserved, so no merge or new gun takes it.
class StepUpGunCard final : public DragHandle {
public:
    Ref<Node> card, hudButton;
    Ref<Text> Time_txt, Price_txt;
    int SlotIndex = -1;

    bool IsCardShown() const { return card && card->activeSelf(); }
    void ApplySlot(int slotIndex);
    void Refresh();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    bool holdsItem() const override { return SlotIndex >= 0 && IsCardShown(); }
    void tapped() override { Purchase(); }
    void pickedUp() override;
    void carried(Vec2) override {}
    void dropped(Vec2 pointer) override;
    void dragCancelled() override;

    void ReloadGun(int gun);
    void RefreshPrice();
    void RefreshTime();
    void Purchase();
    Step ticking();

    int _shownStep = -1;
    bool _cardShown = false;
    std::optional<ProductPriceBinder> _price;
    FIELDS_WITH(DragHandle, card, hudButton, Time_txt, Price_txt)
};

} // namespace qv
