#pragma once

#include "game/ui/ui_base.h"

namespace qv {

// The auto-upgrade switch for owners of the pack, and what the pack does for everyone else.
class PopupAutoUpgrade final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupAutoUpgrade";

    void AutoUpgrade_Disable() { switchTo(false); }
    void AutoUpgrade_Able() { switchTo(true); }
    void OnClick_OpenShop();

private:
    void onEnable() override;
    void switchTo(bool on);
    void Reload();

    Ref<Node> NonPurchase_obj, Purchase_obj, On_obj, Off_obj;
    FIELDS_WITH(CommonUIBase, NonPurchase_obj, Purchase_obj, On_obj, Off_obj, AutoUpgrade_Disable,
                OnClick_OpenShop, AutoUpgrade_Able)
};

} // namespace qv
