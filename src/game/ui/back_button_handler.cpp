/*
 * Turns each back press into one action: close the quit dialog, open it, or hide the top popup.
 * Presses are ignored during loading, while touches are locked or while an ad is awaited.
 */
#include "game/ui/back_button_handler.h"

#include "engine/host/application.h"
#include "game/ads/admob.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/ui/popup_game_exit.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(BackButtonHandler)

void BackButtonHandler::QuitGame() {
    Gamemanager::SaveGameNow();
    Application::quit();
}

void BackButtonHandler::onEnable() {
    whileEnabled(Application::backPressed().subscribe([this] { OnBack(); }));
}

void BackButtonHandler::OnBack() {
    if (!GameRoot::LoadComplete() || !UISystem::exists() || ui().touchLockFlag() > 0) return;
    // The screen that asked for an ad must still be there to take its reward.
    if (Admob::isWaiting()) return;
    // The reference is emptied before hiding, so the next press is judged by whatever is on top.
    if (_quitDialog && _quitDialog->node().activeSelf()) return std::exchange(_quitDialog, nullptr)->Hide();

    UIBase* top = ui().GetLastOpenedUI();
    if (!top || top->uiType == UIBaseType::Page)
        ui().OpenUI<PopupGameExit>([this](PopupGameExit& popup) { _quitDialog = &popup; });
    else if (!dynamic_cast<IBackBlocked*>(top))
        top->Hide();
}

} // namespace qv
