/*
 * Connects the exit button to quitting, and both the cancel button and the backdrop to hiding; a
 * button that is not set is skipped.
 */
#include "game/ui/popup_game_exit.h"

#include "game/ui/back_button_handler.h"

namespace qv {

REGISTER_COMPONENT(PopupGameExit)

void PopupGameExit::OnClickExit() {
    BackButtonHandler::QuitGame();
}

void PopupGameExit::onCreate() {
    CommonUIBase::onCreate();
    if (exitBtn) keep(exitBtn->clicked.subscribe([this] { OnClickExit(); }));
    for (Button* button : {cancelBtn, backgroundBtn})
        if (button) keep(button->clicked.subscribe([this] { Hide(); }));
}

} // namespace qv
