#pragma once

#include "game/tables/localize.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// A message with one or two buttons, filled in by the OnLoad of its open. The back key closes it without
// running either callback.
class PopupMessage final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupMessage";

    using CommonUIBase::Show;
    void Show(std::string_view message, Callback onYes, std::string_view yesText);
    void ShowTwoButton(std::string_view message, Callback onYes, Callback onNo, std::string_view yesText,
                       std::string_view noText);

    // T is the table of texts: Localize.
    template <class T>
    void ShowWithKey(std::string_view messageKey, Callback onYes, std::string_view yesKey) {
        Show(textOf<T>(messageKey), std::move(onYes), textOf<T>(yesKey));
    }
    template <class T>
    void ShowTwoButtonWithKey(std::string_view messageKey, Callback onYes, Callback onNo,
                              std::string_view yesKey, std::string_view noKey) {
        ShowTwoButton(textOf<T>(messageKey), std::move(onYes), std::move(onNo), textOf<T>(yesKey),
                      textOf<T>(noKey));
    }

    void OnClickYes() { answer(OnYes); }
    void OnClickNo() { answer(OnNo); }

private:
    template <class T>
    static std::string textOf(std::string_view key) {
        return LocalizeExtention::GetString(T::Resolve(), key);
    }
    void answer(Callback callback);

    Ref<Text> textMessage, textYesBtn, textNoBtn;
    Ref<Button> NoBtn;
    FIELDS_WITH(CommonUIBase, textMessage, textYesBtn, textNoBtn, NoBtn, OnClickYes, OnClickNo)

    Callback OnYes, OnNo;
};

} // namespace qv
