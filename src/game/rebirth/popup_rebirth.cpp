/*
 * Starts ad-boosted and paid rebirths through the open popup, resets its panel before each
 * showing, and stays open while the effect plays.
 */
#include "game/rebirth/popup_rebirth.h"

#include "game/boot/game_root.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

PopupRebirth* shownPopup() {
    auto* popup = ui().GetUI<PopupRebirth>();
    return popup && popup->live() && ui().isOpen<PopupRebirth>() ? popup : nullptr;
}

} // namespace

REGISTER_COMPONENT(PopupRebirth)

void PopupRebirth::UpgradeRebirth_Start_By_Ad() {
    // With the popup closed, this call does nothing, unlike the paid start below, which opens it.
    if (PopupRebirth* popup = shownPopup()) popup->FX().Rebirth_Start_By_Ad();
}

void PopupRebirth::startPaidRebirth() {
    if (PopupRebirth* popup = shownPopup()) return popup->FX().Rebirth_Start();
    // The start waits until the popup has been shown.
    ui().OpenUI<PopupRebirth>(
        [](PopupRebirth& popup) { popup.OnUIShowAfter = [&popup] { popup.FX().Rebirth_Start(); }; });
}

void PopupRebirth::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    _panel->closeConfirmation();
    _panel->Reload();
    GameRoot::Instance().rebirthSystem().MarkAlertSeen();
}

void PopupRebirth::Hide() {
    if (!Rebirth_FX::IsPlaying()) CommonUIBase::Hide();
}

} // namespace qv
