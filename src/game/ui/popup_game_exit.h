/*
 * Declares a popup whose three button references may each be unset: onCreate tests every one
 * before subscribing to it.
 */
#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class PopupGameExit final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupGameExit";

    void OnClickExit();

private:
    void onCreate() override;

    Ref<Button> exitBtn, cancelBtn, backgroundBtn;
    FIELDS_WITH(CommonUIBase, exitBtn, cancelBtn, backgroundBtn)
};

} // namespace qv
