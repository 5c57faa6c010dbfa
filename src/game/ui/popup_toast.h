#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Text;

// A short message that hides itself.
class PopupToast final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupToast";

    // Replaces a message that is showing.
    static void Alert(std::string value);

    using CommonUIBase::Show;
    void Show(std::string_view message);
    bool UseDefaultPopupTransition() const override { return false; }

private:
    Ref<Text> desc;
    Ref<Node> boxRoot;
    float autoHideSeconds = 2;
    FIELDS_WITH(CommonUIBase, desc, boxRoot, autoHideSeconds)

    StepHandle autoHideCor;
};

} // namespace qv
