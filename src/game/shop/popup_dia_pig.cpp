/*
 * Shows the gems stored in the piggy bank and lets the player collect them, or shows the locked
 * view when no ad removal opens it. UI_Reload redraws everything from ShopSystem on enabling and
 * after purchases, while onUpdate refreshes only count, timer and button each frame. Collecting
 * goes through ShopSystem::DiaPig_Get, which itself calls back into UI_Reload while the popup is
 * active.
 */
#include "game/shop/popup_dia_pig.h"

#include "base/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/economy/reward_system.h"
#include "game/shop/page_shop.h"
#include "game/shop/shop_system.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupDiaPig)

std::string PopupDiaPig::Description(int amountPerTick) {
    const std::string text = localize("DiaPig_Description");
    // A missing translation falls back to icon and amount: 2 gives "<sprite=icon_dia> +2".
    if (text.empty() || text.starts_with("empty!!"))
        return fmt::format("<sprite=icon_dia> +{}", amountPerTick);
    return formatText(text, amountPerTick);
}

void PopupDiaPig::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { UI_Reload(); }));
    UI_Reload();
}

void PopupDiaPig::UI_Reload() {
    is_unlock = ShopSystem::is_DiaPig_Unlock();
    // -1 matches neither 0 nor 1, so the next call redraws the button whatever it showed before.
    _getAbleState = -1;
    redrawCollectButton();
    setActive(Locked_obj, !is_unlock);
    setActive(Unlock_obj, is_unlock);
    redrawCount();
    if (DiaValue_txt) DiaValue_txt->setText(Description(ShopSystem::DiaPig_TickAmount()));
    // The owner of every ad removal but the forced one is offered that one; everyone else the full removal.
    const bool offerForced = ShopSystem::Is_Remove_AD_All() && !ShopSystem::Is_Remove_AD_forced();
    setActive(Remove_Ads_All_obj, !offerForced);
    setActive(Remove_Ads_Forced_obj, offerForced);
}

void PopupDiaPig::redrawCount() {
    if (Count_txt)
        Count_txt->setText(
            fmt::format("{}<size=30>/{}", ShopSystem::DiaPig_DiaNow(), ShopSystem::DiaPig_Max()));
}

void PopupDiaPig::onUpdate() {
    // The locked view has no running count or timer; UI_Reload has already drawn it.
    if (!is_unlock) return;
    redrawCount();
    redrawCollectButton();
    if (!CoolTime_txt) return;
    // DiaPig_SecondsUntilNextTick returns 0 for a full pig, so "Max" is chosen here instead of
    // "0s".
    const bool full = ShopSystem::DiaPig_DiaNow() >= ShopSystem::DiaPig_Max();
    CoolTime_txt->setText(full ? std::string("Max")
                               : fmt::format("{}s", ShopSystem::DiaPig_SecondsUntilNextTick()));
}

void PopupDiaPig::redrawCollectButton() {
    const int gettable = is_unlock && ShopSystem::DiaPig_DiaNow() > 0;
    // Runs every frame, so the image is touched only when the state flips.
    if (gettable == _getAbleState) return;
    _getAbleState = gettable;
    if (!_diaGetBtnImg) return;
    const Sprite& sprite = gettable ? _getAbleSprite : _getDisableSprite;
    if (sprite) _diaGetBtnImg->sprite = sprite;
    _diaGetBtnImg->color = gettable ? _getAbleColor : _getDisableColor;
}

void PopupDiaPig::Collect() {
    std::optional<Vec2> from;
    // Without a button `from` stays empty, and the gems are still collected.
    if (_diaGetBtn) from = RewardSystem::RectCenter(&_diaGetBtn->node());
    if (GameRoot::Instance().shopSystem().DiaPig_Get(from)) {
        Sound_manager::PlaySfx(SfxType::Fusion);
        redrawCollectButton();
    } else {
        Sound_manager::PlaySfx(SfxType::Dont);
    }
}

void PopupDiaPig::OpenShop() {
    Hide();
    ui().OpenUI<PageShop>();
}

} // namespace qv
