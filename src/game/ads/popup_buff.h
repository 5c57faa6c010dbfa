/*
 * Gives the popup its UI path; its behaviour comes from CommonUIBase.
 */
#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class PopupBuff final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupBuff";
};

} // namespace qv
