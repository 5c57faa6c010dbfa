/*
 * Declares the widget that plugs money upgrades into UpgradeButton's hold loop and redraws itself
 * from cached state. Its owner calls Reload to refresh the numbers, while purchase feedback
 * arrives through the UpgradeSystem event.
 */
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/upgrade_button.h"
#include "game/economy/upgrade_system.h"
#include "game/ui/stroke_rings.h"

namespace qv {

// One money upgrade on the tray: its level, value and price, and how near the wallet is to that price.
class Upgrade_Ingame final : public UpgradeButton {
public:
    static constexpr double FillUpdateInterval = 0.1;

    Upgrade_type type = Upgrade_type::Power;

    Upgrade_Ingame() { holdIntervalMin = 0.035f; }
    void Touch() { UpgradeSystem::Upgrade(type); }
    void Reload();

private:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    // Upgrade returns false at the maximum level or when money runs short, and that ends the hold.
    bool buyWhileHeld() override { return UpgradeSystem::Upgrade(type); }

    void Reload_Level(int lv);
    void Reload_Money();
    void RecalcFill();
    void SetFill(float value, bool immediate);
    void SetUpgradeAble(bool able);
    void showValue();
    void OnUpgraded(int num);

    Ref<ProgressBar> Fill;
    Ref<Node> UpgradeAble_obj, Upgrade_Anim_obj, Upgrade_Press_obj;
    std::vector<Ref<Node>> hideOnUpgradeAble;
    Ref<UIStrokeRipple> Upgrade_Ripple;
    Ref<Text> Lv_txt, Price_txt, Value_txt;
    // The "%" after the value, which a large value drops for a factor.
    Ref<Text> Sign_txt;
    Color Color_Disable;
    float upgradeAnimMinInterval = 0.25f, fillSmoothTime = 0.15f;
    bool heavyHitWhileHold = false;
    FIELDS_WITH(UpgradeButton, type, Fill, UpgradeAble_obj, hideOnUpgradeAble, Upgrade_Anim_obj,
                Upgrade_Press_obj, Upgrade_Ripple, Lv_txt, Price_txt, Value_txt, Sign_txt, Color_Disable,
                upgradeAnimMinInterval, fillSmoothTime, heavyHitWhileHold, Touch)

    Vexnum Price;
    bool is_MaxLv = false;
    std::optional<int> _cachedLv;
    // Empty means that the look for the current price has not been applied yet.
    std::optional<bool> _ableState;
    // Both start in the past, so the first fill and the first animation are not held back by their
    // intervals.
    double _lastFillTime = -1, _lastUpgradeAnimTime = -99;
    float _targetFill = 0, _fillVel = 0;
    // _fillPending marks a fill that still has to be computed; _fillInitialized turns true once
    // the bar has been set directly.
    bool _fillPending = false, _fillInitialized = false;
};

} // namespace qv
