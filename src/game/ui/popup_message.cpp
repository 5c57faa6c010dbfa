/*
 * Fills the popup's texts and keeps two callbacks until a button answers; the one-button form is
 * the two-button form with its No button switched off.
 */
#include "game/ui/popup_message.h"

#include "engine/ui/text.h"

namespace qv {

REGISTER_COMPONENT(PopupMessage)

void PopupMessage::Show(std::string_view message, Callback onYes, std::string_view yesText) {
    ShowTwoButton(message, std::move(onYes), {}, yesText, {});
    // This must follow ShowTwoButton, which switches the No button on.
    setActive(NoBtn, false);
}

void PopupMessage::ShowTwoButton(std::string_view message, Callback onYes, Callback onNo,
                                 std::string_view yesText, std::string_view noText) {
    textMessage->setText(message);
    textYesBtn->setText(yesText);
    textNoBtn->setText(noText);
    OnYes = std::move(onYes);
    OnNo = std::move(onNo);
    setActive(NoBtn, true);
}

void PopupMessage::answer(Callback callback) {
    if (callback) callback();
    Hide();
}

} // namespace qv
