#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Upgrade_Ingame;

// Keeps the tray's buttons current and, with auto-upgrade on, spends the money itself.
class Upgrade_list final : public Component {
public:
    std::vector<Ref<Upgrade_Ingame>> upgrade_list;

    void Reload();
    void Refresh();
    // Buys the lowest affordable level until nothing is affordable.
    void AutoUpgrade();

private:
    void onCreate() override;
    void onEnable() override;
    void onEndOfFrame() override;

    bool refreshDue_ = false;
};

// The upgrade tray under the road.
class IngameHud_UI final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Background/IngameHud";

    static void SetShown(bool show);
};

} // namespace qv
