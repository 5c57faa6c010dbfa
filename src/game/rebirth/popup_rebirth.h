#pragma once

#include "game/rebirth/rebirth_fx.h"
#include "game/rebirth/rebirth_panel_ui.h"
#include "game/ui/ui_base.h"

namespace qv {

class PopupRebirth final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupRebirth";

    // The rewarded ad has paid.
    static void UpgradeRebirth_Start_By_Ad();
    // The boost has been bought. Opens the popup if it was closed meanwhile.
    static void startPaidRebirth();

    Rebirth_Panel_UI& Panel() const { return *_panel; }
    Rebirth_FX& FX() const { return *_fx; }

    void OnShowBefore() override;
    // Refused during the animation, which has stopped the battle and must get to restart it.
    void Hide() override;

private:
    Ref<Rebirth_Panel_UI> _panel;
    Ref<Rebirth_FX> _fx;
    FIELDS_WITH(CommonUIBase, _panel, _fx)
};

} // namespace qv
