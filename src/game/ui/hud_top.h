#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class HudTop final : public UIBase {
public:
    static constexpr std::string_view UIPath = "UI/HudTop";

    void SetHUDCurrency(ShowFlag) {}
};

} // namespace qv
